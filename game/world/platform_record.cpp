// The platform record and the creation of a platform.
#include "game/world/platform_record.h"

#include <cstddef>
#include <cstring>

#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "game/world/platform_generation.h"
#include "platform/rand15.h"

// Records are reached by slot index, and also through raw addresses such as depthLink, which the
// two functions below map back to slots.
PlatformRecord PlatformTable[kPlatformTableSize];
int32_t PlatformCount;
// For each old slot, the slot its record moved to when the table was compacted, or a negative
// value when the record was dropped.
int16_t PlatformRelocation[kPlatformTableSize];

// Any address inside the table, even one pointing at a field within a record, maps to that
// record's slot by dividing its byte offset by the record size. Null or outside addresses give -1.
int PlatformSlot(const void* address) {
    const char* p = static_cast<const char*>(address);
    const char* base = reinterpret_cast<const char*>(PlatformTable);
    if (!p || p < base || p >= base + sizeof PlatformTable) return -1;
    return static_cast<int>((p - base) / sizeof(PlatformRecord));
}

// The pointer moves by whole records, so its offset within the record is kept. A pointer to slot
// 5's depth, with slot 5 moved to slot 2, comes back pointing at slot 2's depth. Addresses outside
// the table pass through unchanged, and a dropped record gives null.
const void* RelocatedPlatformAddress(const void* address) {
    int slot = PlatformSlot(address);
    if (slot < 0) return address;
    int to = PlatformRelocation[slot];
    if (to < 0) return nullptr;
    const char* p = static_cast<const char*>(address);
    return p + (to - slot) * static_cast<std::ptrdiff_t>(sizeof(PlatformRecord));
}

namespace {

// Content kinds that can carry an attached object, with their hit widths.
struct Carrier {
    int kind, width;
};
// Each carrier's width sets the right end of its object range (width minus 25). For example, kind
// 7 at 162 px lets the object come out between 20 and 137 px.
constexpr Carrier kObjectCarriers[] = {
    {1, 81},   {2, 82},   {3, 80},   {5, 122},  {6, 80},   {7, 162},  {14, 119}, {15, 120}, {16, 201}, {17, 81},
    {18, 80},  {22, 122}, {36, 78},  {37, 127}, {40, 163}, {41, 128}, {42, 125}, {43, 164}, {44, 169}, {45, 199},
    {46, 202}, {47, 207}, {48, 165}, {49, 87},  {50, 47},  {51, 126}, {52, 47},  {53, 127}, {55, 77},  {56, 126},
    {57, 127}, {58, 163}, {59, 82},  {60, 127}, {61, 124}, {62, 162}, {63, 169}, {64, 201}, {65, 198}, {71, 85},
    {79, 52},  {80, 52},  {82, 92},  {83, 94},  {85, 133}, {86, 173}, {87, 173}, {88, 212}};

// The rows are wrapped in a struct so a constexpr function can build and return them whole; the
// index is the content kind, 0 to 126.
struct AnchorTable {
    ObjectAnchor rows[127];
};

// A carrier's hidden object comes out between 20 px from its left edge and
// 25 px short of its right edge (the first two bytes), and its shards fly
// from 10 px above the surface (the signed fourth byte). The class picks the
// object's animation: the Belfry's and the Crypt's objects cycle six frames
// (class 0); the others come out for a while and go back, the snapping
// plants of Bedrock and the Mantle in frames 0..7, all their sheet holds
// (class 1), the Core's jets and the loaded platforms' in frames 0..9
// (class 2). Every other kind carries nothing (all zero).
constexpr AnchorTable MakeAnchorTable() {
    AnchorTable t{};
    for (const Carrier& c : kObjectCarriers) {
        const bool plant = (c.kind >= 36 && c.kind <= 46) || (c.kind >= 55 && c.kind <= 65);
        // The class follows from the kind alone. Kind 17 gets class 0, kind 40 gets class 1 (a
        // plant), and kind 47 or 85 gets class 2.
        uint8_t cls = c.kind <= 22 ? 0 : (plant ? 1 : 2);
        t.rows[c.kind] = ObjectAnchor{20, static_cast<uint8_t>(c.width - 25), cls, static_cast<uint8_t>(-10)};
    }
    return t;
}
constexpr AnchorTable kAnchors = MakeAnchorTable();

// Bits added on top of a platform's type.
constexpr uint32_t kExtraBits = PlatformCrumbles | PlatformMovesSideways | PlatformMovesUpDown | PlatformFirst |
                                PlatformArrowFired;

// The result lies in 0 to n-1, so Chance(n) == 0 is a one-in-n event; n must not be zero.
int Chance(int n) { return Rand15() % n; }
int RandomSign() { return Rand15() % 2 ? 1 : -1; }

bool PointerScheme() { return ControlScheme == 2; }
bool OneSwitchScheme() { return ControlScheme >= 7 && ControlScheme <= 9; }

// Clamped to 0 to 3 so placement row indices stay inside the table whatever DifficultyIndex holds.
int ClampedDifficulty() {
    int d = DifficultyIndex;
    return d < 0 ? 0 : (d > 3 ? 3 : d);
}

// The placement type whose flag the platform carries (plain when none).
int PlacementTypeOf(uint32_t flags) {
    // The first match in table order wins, and plain comes first. A record that carries
    // PlatformPlain next to a feature bit, such as a monster added by the monsters option,
    // therefore counts as plain.
    for (int t = 0; t < PLACE_TYPE_COUNT; t++)
        if (flags & PlacementFlags[t]) return t;
    return PLACE_PLAIN;
}

// The stage is clamped to 0 to 7 for the same reason as the difficulty.
const PlacementRow& RowOf(const PlatformRecord* p, int type) {
    int stage = p->stage < 0 ? 0 : (p->stage > 7 ? 7 : p->stage);
    return PlacementTable[PlacementRowIndex(ClampedDifficulty(), stage, type)];
}

void SetMoverTiming(PlatformRecord* p) {
    // The timer runs 25 to 224 scaled by 1.25 and truncated (25 gives 31, 224 gives 280); the
    // period keeps the starting value.
    p->moveTimer = static_cast<int>((25 + Rand15() % 200) * 1.25);
    p->movePeriod = p->moveTimer;
}

void MakeHorizontalMover(PlatformRecord* p, double speed) {
    p->flags |= PlatformMovesSideways;
    p->direction = RandomSign();
    p->moveSpeed = speed;
}

void MakeVerticalMover(PlatformRecord* p, double speed) {
    p->flags |= PlatformMovesUpDown;
    p->direction = 1;
    p->moveSpeed = speed;
}

// A platform whose features were all taken stays as a plain one.
void KeepAType(PlatformRecord* p) {
    // The extra bits are masked out first, so a record left with only crumbling, movement, first
    // or arrow-fired bits gets PlatformPlain back.
    if ((p->flags & ~kExtraBits) == 0) p->flags |= PlatformPlain;
}

// Gates cells sit on a 40 px grid from 158, so column 3 lies at x 278. Ordinals 0 to 4 give fixed
// roles, and ordinal 5 is a timed cell whose featureTimer starts at 120. The opening cell is
// turned into a plain one at x 380.
PlatformRecord* InitGatesCell(int ordinal, int column, PlatformRecord* p, bool opening) {
    p->cells = 1;
    p->width = 40;
    p->kind = 72;
    p->x = column * 40 + 158;
    p->variant = Rand15() % 10;
    p->gridColumn = column;
    switch (ordinal) {
        case 0:
            p->flags = PlatformGateStart;
            if (opening) {
                p->x = 380;
                p->flags = PlatformPlain;
            }
            break;
        case 1: p->flags = PlatformPlain; break;
        case 2: p->flags = PlatformBoulderTrigger; break;
        case 3: p->flags = PlatformPlain | PlatformCrumbles; break;
        case 4: p->flags = PlatformArrowTrigger; break;
        default:
            p->flags = PlatformPlain | PlatformTimed;
            p->featureTimer = 120.0;
            break;
    }
    return ApplyGameModesToPlatform(p);
}

PlatformRecord* InitBonusPlatform(PlatformRecord* p, bool opening) {
    // This switches on DifficultyIndex itself, which names the bonus kind here. Mall and Heaven
    // records return without going through ApplyGameModesToPlatform; Void records pass through it.
    switch (DifficultyIndex) {
        case BONUS_MALL:
            p->baseLevel = 24.0;
            p->kind = 32;
            p->flags = PlatformPlain;
            p->soundClass = 10;
            return p;
        case BONUS_GAME:
            p->cells = 2;
            p->width = 80;
            p->flags = PlatformActor;
            p->soundClass = 8;
            // x runs 170 to 549, and the actor's monsterOffset is the middle of its 80 px width.
            p->x = 170 + Rand15() % 380;
            p->monsterOffset = p->x + 40;
            p->frameCount = Rand15() % 7;
            p->spikeTimer = 1.0 + (Rand15() % 10) / 10.0;
            if (opening) {
                p->flags = PlatformPlain;
                p->kind = 93;
                p->x = 357;
            } else if (Chance(3) == 0 || (SelectedStageRun && Chance(3) == 0)) {
                p->kind = 94;  // runner
                p->variant = 1;
            } else if (Chance(4) == 0 || (SelectedStageRun && Chance(3) == 0)) {
                p->kind = 96;  // grabber
                p->variant = 2;
            } else {
                p->kind = 95;  // player
            }
            return p;
        case BONUS_VOID:
            p->cells = 1;
            p->width = 40;
            p->kind = 97 + Rand15() % 3;
            p->x = 150 + Rand15() % 460;
            p->moveTimer = 40 + Rand15() % 50;
            p->movePeriod = p->moveTimer;
            p->soundClass = 9;
            p->flags = PlatformPlain;
            if (opening) {
                p->x = 380;
            } else {
                if (Chance(2) == 0)
                    MakeVerticalMover(p, 0.0);
                else
                    MakeHorizontalMover(p, 0.0);
                // The speed of 0.0 passed above is only a placeholder; the real speed is 1.00 to
                // 2.99.
                p->moveSpeed = (100 + Rand15() % 200) / 100.0;
                if (!TutorialRun && Chance(20) == 0) p->flags |= PlatformCrumbles;
            }
            return ApplyGameModesToPlatform(p);
        default:  // Heaven
            p->cells = 2;
            p->width = 80;
            p->kind = 100 + Rand15() % 4;
            p->flags = PlatformCloud;
            p->soundClass = 7;
            p->variant = Rand15() % 2;
            p->x = 150 + Rand15() % 420;
            if (opening) p->x = 360;
            p->frameCount = Rand15() % 8;
            p->direction = 0;
            return p;
    }
}

// The monster's kind decides its pace and frames.
void PlaceMonster(PlatformRecord* p) {
    // The monster kind starts as the stage. The monsters option 3 (up to stage 6) and the chaos
    // marker column 69 force kind 3, while demo, Alps and the listed chaos content kinds force -1.
    // Each kind sets its pace and, for some, its frame count. featureTimer then copies frameCount,
    // which stays as cleared where no branch sets it.
    p->monsterPhase = -20;
    p->direction = RandomSign();
    p->moveTimer = 0;
    p->movePeriod = 0;
    int monsters = GameModeValue(MODE_MONSTERS);
    if (ChaosMode && Chance(8) == 0) p->gridColumn = 69;
    int kind = p->stage;
    if ((monsters == 3 && p->stage <= 6) || p->gridColumn == 69) kind = 3;
    if (DemoRunActive || AlpsMode || (ChaosMode && p->kind >= 121 && p->kind <= 124)) kind = -1;
    if (kind == 1 && p->variant == 0) {
        p->frameCount = 9;
        p->monsterPace = 0.8;
    } else if (kind == 3) {
        // Under kind 3, variant 0 becomes a random 0 to 3 unless the monsters option is 3;
        // otherwise the variant is 4. With option 1, a 4 is drawn again as 0 to 3.
        p->variant = (p->variant == 0 && monsters != 3) ? Rand15() % 4 : 4;
        if (p->variant == 4 && monsters == 1) p->variant = Rand15() % 4;
        p->monsterPace = 1.0;
    } else if (kind == 4) {
        p->monsterPace = (p->variant != 0 && DifficultyIndex == 0) ? 0.5 : 1.0;
    } else if (kind == 6) {
        p->monsterPace = 0.0;
        if (p->variant != 0) p->frameCount = 6;
    } else if (kind == -1 || kind == 1) {
        p->frameCount = 7;
        p->monsterPace = 0.7;
    } else {
        p->monsterPace = 1.0;
    }
    p->featureTimer = p->frameCount;
}

void AimSidewaysLaser(PlatformRecord* p) {
    // Only sideways lasers (directions 2 and 3) are re-aimed. The side is chosen by the platform's
    // centre against x 400. Difficulty 0 always aims toward, 1 aims away one time in four, 2 aims
    // toward one time in four, and 3 always aims away.
    if (p->direction != 2 && p->direction != 3) return;
    bool right = p->x + p->width / 2.0 >= 400.0;
    int toward = right ? 2 : 3;  // the usual aim on the easier side
    int away = right ? 3 : 2;
    switch (DifficultyIndex) {
        case 0: p->direction = toward; break;
        case 1: p->direction = Chance(4) == 0 ? away : toward; break;
        case 2: p->direction = Chance(4) == 0 ? toward : away; break;
        default: p->direction = away; break;
    }
}

void ApplyChaosChanges(PlatformRecord* p) {
    // With r in 0 to 11, r 0 makes a shifter and r 1 an arrow trigger, each only when its mode
    // option allows, and each returns. For r 2 to 7 a two-cell platform becomes a cloud. Any other
    // case, and r 2 to 7 on other widths, falls through to the one-cell check.
    int r = Rand15() % 12;
    int moving = GameModeValue(MODE_MOVING);
    if (r == 0) {
        if (moving == 0 || moving == 1 || moving == 4) p->flags = (p->flags & ~PlatformPlain) | PlatformShifter;
        return;
    }
    if (r == 1) {
        if (GameModeValue(MODE_TRAPS) != 1) p->flags = (p->flags & ~PlatformPlain) | PlatformArrowTrigger;
        return;
    }
    if (r <= 7 && p->cells == 2) {
        p->flags = (p->flags & ~PlatformPlain) | PlatformCloud;
        p->kind = 100 + Rand15() % 4;
        p->soundClass = 7;
        return;
    }
    if (p->cells == 1 && (moving == 0 || moving == 4)) {
        p->kind = 72;
        p->soundClass = 2;
        p->variant = Rand15() % 10;
        p->moveTimer = 40 + Rand15() % 50;
        p->movePeriod = p->moveTimer;
        if (Chance(2) == 0)
            MakeVerticalMover(p, 0.0);
        else
            MakeHorizontalMover(p, 0.0);
        // The speed is 1.33 to 3.99, halved under the contrast setting.
        p->moveSpeed = (100 + Rand15() % 200) / 75.0;
        if (GameSettings.contrastMode != 0) p->moveSpeed *= 0.5;
    }
}

}  // namespace

const ObjectAnchor (&ObjectAnchorTable)[127] = kAnchors.rows;

// Out-of-range kinds are refused before the table is indexed. Every built carrier row has anchorX
// 20, so a nonzero anchorX marks a carrier.
bool KindCanCarryObject(int kind) {
    if (kind < 0 || kind > 126) return false;
    const ObjectAnchor& a = ObjectAnchorTable[kind];
    return a.anchorX != 0 || a.attachClass == 3;
}

int32_t GameModeValue(GameModeOption option) { return GameSettings.gameModeOptions[option]; }

PlatformRecord* InitPlatform(int ordinal, int column, PlatformRecord* p, double depth, int stage, bool opening) {
    if (ChaosMode) {
        // Chaos re-rolls the stage among 0 to 6 until it is not 5, so chaos never lays Gates cells
        // or bonus platforms.
        do {
            stage = Rand15() % 7;
        } while (stage == 5);
    }
    // Clearing the whole record makes every field not set below start at zero, including kind.
    std::memset(p, 0, sizeof(*p));
    p->depth = depth;
    p->stage = stage;
    p->soundClass = 2;
    // The record points at its own depth; RelocatedPlatformAddress keeps such links valid after
    // compaction.
    p->depthLink = &p->depth;

    if (DemoRunActive) {
        const int row = ordinal >= 0 && ordinal < kTutorialLayoutRows ? ordinal : 0;
        const TutorialLayoutRow& r = CurrentTutorialLayout().rows[row];
        p->flags = PlatformPlain;
        // Cell 4 gives x 302; a three-cell row is 120 px wide. An ordinal outside the layout falls
        // back to row 0.
        p->x = r.cellX * 40 + 142;
        p->cells = r.cells;
        p->width = r.cells * 40;
        ChoosePlatformContent(p);
        return p;
    }
    // Only ordinals 0 to 5 are fixed Gates cells. Later Gates ordinals are placed from stage 5's
    // rows like any other platform.
    if (stage == 5 && ordinal >= 0 && ordinal <= 5) return InitGatesCell(ordinal, column, p, opening);
    if (stage == kBonusStage) return InitBonusPlatform(p, opening);

    int difficulty = ClampedDifficulty();
    int rowBase = PlacementRowIndex(difficulty, stage < 0 ? 0 : (stage > 7 ? 7 : stage), 0);
    int type = PLACE_PLAIN;
    int cells = 1;
    bool monsterAdded = false;  // the monsters option put a monster on a plain platform
    if (!opening) {
        // The first running sum above r picks the type. With very easy Belfry sums of 90, 97, 97
        // and 100, r = 95 gives a monster and r = 97 gives spikes, because the belt's running sum
        // of 97 is not above 97.
        int r = Rand15() % 100;
        type = PLACE_COFFIN;
        for (int t = 0; t < PLACE_TYPE_COUNT; t++) {
            if (PlacementTable[rowBase + t].typeWeight > r) {
                type = t;
                break;
            }
        }
        // No shifters before ordinal 10 and no coffins before ordinal 5.
        if ((type == PLACE_SHIFTER && ordinal < 10) || (type == PLACE_COFFIN && ordinal < 5)) type = PLACE_PLAIN;
        if (ChaosMode && Chance(3) == 0) type = PLACE_PLAIN;
        if (AlpsMode) type = Chance(6) == 0 ? PLACE_MONSTER : PLACE_PLAIN;
        // Widths are drawn the same way. Very easy sums of 5, 20, 70, 90 and 100 turn w = 60 into
        // three cells.
        int w = Rand15() % 100;
        cells = 5;
        for (int i = 0; i < 5; i++) {
            if (PlacementTable[rowBase + type].widths[i] > w) {
                cells = i + 1;
                break;
            }
        }
        if (GameModeValue(MODE_MONSTERS) == 3 && stage != 5 && stage != kBonusStage && !AlpsMode && !ChaosMode &&
            !DemoRunActive && type == PLACE_PLAIN && cells > 2 && Chance(5) == 0) {
            type = PLACE_MONSTER;
            monsterAdded = true;
        }
    } else {
        // An opening platform is three cells wide for the pointer and one-switch schemes, and a
        // single cell otherwise.
        cells = (PointerScheme() || OneSwitchScheme()) ? 3 : 1;
    }
    p->flags = PlacementFlags[type];
    // Keeping the plain bit makes later row lookups for an added monster use the plain row.
    if (monsterAdded) p->flags |= PlatformPlain;
    const PlacementRow& row = PlacementTable[rowBase + type];

    // Timed spikes.
    if ((p->flags & PlatformSpikes) && stage <= 1 && difficulty >= 2 &&
        !(GameModeValue(MODE_TRAPS) == 2 && !DemoRunActive) && Chance(2) == 0) {
        p->spikeTimer = 1.0;
        p->spikeState = 4;
        // Timed spikes get a first delay of 1 to 50.
        p->featureTimer = 1 + Rand15() % 50;
    }

    // A variant of 1 comes when the draw reaches the threshold. With the default of 50 that is an
    // even split; the very easy Mantle monster's threshold of 100 never gives it.
    p->variant = (Rand15() % 100 >= row.variantThreshold) ? 1 : 0;

    if (!opening) {
        int monsters = GameModeValue(MODE_MONSTERS);
        bool monsterStaysPut = (p->flags & PlatformMonster) && monsters == 3;
        if (GameModeValue(MODE_MOVING) == 4 && stage != 5) {
            bool free = !(p->flags & PlatformMonster) && !(stage == 6 && (p->flags & PlatformObject)) &&
                        !(p->flags & PlatformLaser);
            if (free) {
                // Under the moving option 4, each free platform gets a fast horizontal mover (3 to
                // 6), a vertical mover (1 to 2) or a shifter.
                switch (Rand15() % 3) {
                    case 0: MakeHorizontalMover(p, 3 + Rand15() % 4); break;
                    case 1: MakeVerticalMover(p, 1 + Rand15() % 2); break;
                    default: p->flags |= PlatformShifter; break;
                }
            }
        } else if (!monsterStaysPut) {
            // One draw decides both movers. For a hard plain platform (18 and 6), m 0 to 17 moves
            // it sideways at speed 1 to 3, and m 18 to 23 moves it up and down.
            int m = Rand15() % 100;
            if (m < row.horizontalChance)
                MakeHorizontalMover(p, 1 + Rand15() % (difficulty + 2));
            else if (m < row.moverChance)
                MakeVerticalMover(p, 1.0);
        }
        // Crumbling is a separate draw, so a platform can both move and crumble.
        if (Rand15() % 100 < row.crumbleChance && !monsterStaysPut) p->flags |= PlatformCrumbles;
        if (AlpsMode && ordinal > 8 && !(p->flags & PlatformMonster) && Chance(4) == 0) p->flags |= PlatformCrumbles;
    }

    // Feature timing.
    if (p->flags & PlatformBelt) {
        p->frameCount = 6;
        p->featureTimer = p->frameCount;
    } else if (p->flags & (PlatformMonster | PlatformLauncher)) {
        p->frameCount = 5;
        p->featureTimer = p->frameCount;
    } else if (p->flags & PlatformLaser) {
        p->frameCount = 5;
        p->featureTimer = p->frameCount;
        p->direction = Rand15() % 4;
        // Lasers among the first ten ordinals never get direction 1.
        if (ordinal < 10 && p->direction == 1) p->direction = 0;
    } else if (p->flags & PlatformCoffin) {
        // The coffin delay is 5 to 99, plus 0 to 49 one time in three. Very hard halves any delay
        // above 30, so 80 becomes 40.
        int delay = 5 + Rand15() % 95;
        if (Chance(3) == 0) delay += Rand15() % 50;
        if (difficulty == 3 && delay > 30) delay /= 2;
        p->featureTimer = delay;
        p->direction = 0;
        p->moveSpeed = 0.0;
    }

    // This runs for every platform, moving or not, and so draws a random number each time.
    SetMoverTiming(p);

    if (p->flags & PlatformMonster) PlaceMonster(p);

    // cells must be set before content is chosen, since the style tables pick kinds by width.
    p->cells = cells;
    ChoosePlatformContent(p);
    if (p->flags & PlatformObject) {
        // A kind that cannot carry an object drops the object feature and gets a fresh content
        // draw as a plain platform.
        if (!KindCanCarryObject(p->kind)) {
            p->flags = (p->flags & ~PlatformObject) | PlatformPlain;
            ChoosePlatformContent(p);
        } else {
            int cls = ObjectAnchorTable[p->kind].attachClass;
            // The frame count follows the anchor class: class 2 gives 3, class 1 gives 2 and class
            // 0 gives 6.
            p->frameCount = cls == 2 ? 3 : (cls == 1 ? 2 : 6);
            p->featureTimer = p->frameCount;
        }
    }

    p->width = cells * 40;
    // On front-end screen 0, a three-cell platform (120 px) gets x 150 to 529; otherwise x runs
    // 180 to 499.
    if (FrontEndScreen == 0)
        p->x = 150 + Rand15() % (500 - p->width);
    else
        p->x = 180 + Rand15() % (440 - p->width);
    if (opening) p->x = PointerScheme() ? 340 : 380;

    // A platform 60 px wide or less puts its monster at 30; an 80 px one gets 30 to 49.
    if (p->flags & PlatformMonster) p->monsterOffset = p->width <= 60 ? 30 : 30 + Rand15() % (p->width - 60);

    if (p->flags & PlatformLaser) AimSidewaysLaser(p);

    if (ChaosMode && !opening && (p->flags & PlatformPlain) && !(p->flags & PlatformMonster)) ApplyChaosChanges(p);

    // Game modes are applied last, after every feature has been set.
    return ApplyGameModesToPlatform(p);
}

void ResetPlatformContent(PlatformRecord* p) {
    // Setting flags to plain drops every other bit, movers and crumbling included, before content
    // is chosen again.
    p->flags = PlatformPlain;
    ChoosePlatformContent(p);
}

PlatformRecord* ApplyGameModesToPlatform(PlatformRecord* p) {
    // Records that are plain only, bonus stage records and demo records pass unchanged.
    if (p->flags == PlatformPlain || StageIndex == kBonusStage || DemoRunActive) return p;
    int traps = GameModeValue(MODE_TRAPS);
    int moving = GameModeValue(MODE_MOVING);
    int monsters = GameModeValue(MODE_MONSTERS);
    int difficulty = ClampedDifficulty();

    if (traps != 0) {
        p->flags &= ~PlatformCrumbles;
        if (traps >= 2) p->flags &= ~(PlatformObject | PlatformBoulderTrigger | PlatformArrowTrigger);
        if (traps >= 3) {
            // A launcher or belt first gets fresh plain content, so its kind no longer shows the
            // removed feature.
            if (p->flags & (PlatformLauncher | PlatformBelt)) ResetPlatformContent(p);
            p->flags &= ~(PlatformSpikes | PlatformLaser | PlatformTar | PlatformCoffin);
        }
    }
    // The row is looked up after the traps changes. Its mover chances are nonzero only for plain
    // rows of regular stages, so only those records get a replacement mover below.
    const PlacementRow& row = RowOf(p, PlacementTypeOf(p->flags));
    if ((moving == 1 || moving == 3) && (p->flags & PlatformMovesUpDown)) {
        p->flags &= ~PlatformMovesUpDown;
        // Moving option 1 turns a vertical mover into a horizontal one with new timing; option 3
        // only stops it.
        if (moving == 1 && row.horizontalChance > 0) {
            MakeHorizontalMover(p, 1 + Rand15() % (difficulty + 2));
            SetMoverTiming(p);
        }
    }
    if (moving == 2 || moving == 3) {
        bool wasHorizontal = p->flags & PlatformMovesSideways;
        p->flags &= ~(PlatformMovesSideways | PlatformShifter);
        // Option 2 turns a former horizontal mover into a vertical one; option 3 stops both movers
        // and shifters.
        if (moving == 2 && wasHorizontal && row.moverChance > 0) {
            MakeVerticalMover(p, 1.0);
            SetMoverTiming(p);
        }
    }
    if (monsters == 2) p->flags &= ~PlatformMonster;
    // Run after every removal, so a record stripped of all its features still counts as plain.
    KeepAType(p);
    return p;
}
