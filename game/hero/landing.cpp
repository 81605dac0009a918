/*
 * Decides when the hero stands on a platform and what a landing earns. HeroContactBand builds the
 * horizontal span over a platform in which the hero's x counts as on it, from per-kind margins,
 * the figure's trims and Chaos size. TestHeroContact and LandOrStand compare the feet, 85 px below
 * y, with the platform's screen top. A fresh landing sets the latch and the landing counter, and
 * FreshLandingEffects raises health and pays awards and points by stage. CarryHero moves the hero
 * with the platform, and ResetLanding clears the per-stage landing state.
 */
#include "game/hero/landing.h"

#include <cmath>

#include "framework/audio.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "frontend/front_end_services.h"
#include "frontend/tickets/ticket_queue.h"
#include "game/bonus/game_players.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hazards/platform_monsters.h"
#include "game/hero/bonus_meter.h"
#include "game/hero/hero.h"
#include "game/hero/landing_sounds.h"
#include "game/hero/score.h"
#include "game/hero/score_multiplier.h"
#include "game/run/game_over.h"
#include "game/run/game_step.h"
#include "game/scenes/awards.h"
#include "game/world/lane_grid.h"
#include "game/world/platform_contents.h"
#include "game/world/platform_record.h"
#include "render/effects/crumbs.h"

uint8_t LandingLatch;
uint8_t FirstLandingScored;
double MoverDistance;
int32_t VoidLandingCount;
double HeroPlatformShift;

namespace {

// Contact margins, by family of content kinds: how far the walkable top of
// the kind's picture stops short of its hit box at each end (positive: the
// hero must stand further in; negative: the hero may stand further out).
// Rock ledges have rounded ends, launcher plates are narrower than their
// springs, Hell's slabs taper, the Game's pieces let the figure stand over
// their left edge when it faces left.
constexpr int8_t FamilyMargin(int kind) {
    // Kinds outside every family get 0; margins are the same at both ends and for both facings
    // except kinds 93..96.
    if (kind >= 1 && kind <= 22) return 4;                    // rock ledges
    if ((kind >= 23 && kind <= 27) || (kind >= 66 && kind <= 70)) return 2;  // belts
    if ((kind >= 28 && kind <= 31) || kind == 78) return 6;   // launchers
    if (kind >= 90 && kind <= 92) return 6;                   // the Core's steam launchers
    if (kind >= 33 && kind <= 65) return 3;                   // bone, wood and iron
    if (kind == 71 || (kind >= 72 && kind <= 77)) return 2;   // the Gates
    if (kind >= 79 && kind <= 88) return 5;                   // Hell's slabs
    if (kind == 89) return 10;                                // the tall block
    if (kind >= 97 && kind <= 103) return 3;                  // Heaven's clouds and the Void's crystals
    if (kind >= 115 && kind <= 124) return 4;
    if (kind == 126) return 4;
    return 0;                                                 // Mall pieces, the Game's pieces, kinds 104..114
}

constexpr ContactMarginTables BuildMargins() {
    ContactMarginTables t{};
    for (int kind = 0; kind < 127; kind++) {
        for (int facing = 0; facing < 2; facing++) {
            t.left[facing][kind] = FamilyMargin(kind);
            t.right[facing][kind] = FamilyMargin(kind);
        }
        // Kinds 93..96 let a left-facing hero stand 47 px beyond the right end of the hit box.
        if (kind >= 93 && kind <= 96) t.right[0][kind] = -47;
    }
    return t;
}

constexpr int kIceStyle = 6;
constexpr int kHellStage = 6;
constexpr double kFeetBelowTop = 85.0;

enum AwardCategory {
    AWARD_STAGES_COMPLETED = 8,
    AWARD_PLATFORM_LANDINGS = 15,
    AWARD_DISTANCE_ON_MOVERS = 20,
    AWARD_TINY_LANDINGS = 21,
    AWARD_MIRACULOUS_SAVES = 29,
};

// Difficulties 0 and 3 show the heroine, which changes the trims and the landing cry's sample.
bool Heroine() { return DifficultyIndex == 0 || DifficultyIndex == 3; }

bool Mirrored(const PlatformRecord* p) {
    if (p->variant == 0) return false;
    // A mirrored platform swaps the left and right margins and reads them for the opposite facing.
    if (InBonusStage(BONUS_HEAVEN) || p->kind == 89) return true;
    if (p->stage != 2) return false;
    switch (p->kind) {
    case 29: case 31: case 73: case 75: case 76: case 77: case 78: return true;
    default: return false;
    }
}

// In Chaos with a freeze the figure counts as moving only while steered on an ice platform;
// otherwise any speed counts, or steering while frozen in a normal run.
bool FigureMoving() {
    if (ChaosMode && FrozenState)
        return HeroSteering && HeroStanding && HeroPlatform && HeroPlatform->stage == kIceStyle;
    return HeroState.speedX != 0.0 || (!ChaosMode && FrozenState && HeroSteering);
}

// Trims of the band to the figure shown: [heroine][moving][facing right] = {left, right}.
void FigureTrims(double* trimL, double* trimR) {
    static constexpr double kTrims[2][2][2][2] = {
        {{{0, 0}, {0, 0}}, {{3, 0}, {1, 7}}},      // hero: still, moving
        {{{-5, -5}, {-6, -3}}, {{-2, 0}, {2, 0}}},  // heroine: still, moving
    };
    // E.g. the hero moving right gets trims 1 and 7, widening the band by 1 px at the left and 7
    // px at the right.
    const double* t = kTrims[Heroine() ? 1 : 0][FigureMoving() ? 1 : 0][HeroFacing > 0 ? 1 : 0];
    *trimL = t[0];
    *trimR = t[1];
}

// Exact flag equality: a floor that carries any other flag does not count as a floor here.
bool Exactly(const PlatformRecord* p, uint32_t flags) { return p->flags == flags; }
bool FloorOrGoal(const PlatformRecord* p) { return Exactly(p, PlatformFloor) || Exactly(p, PlatformGoal); }
bool HellFloor(const PlatformRecord* p) { return p->stage == kHellStage && Exactly(p, PlatformFloor); }

void RaiseHealthAndBonus() {
    HeroStateRecord& h = HeroState;
    if (h.health < kFullHealth) {
        h.health += 1.0;
        if (h.health > kFullHealth) h.health = kFullHealth;
    }
    bool counts = !DemoRunActive || TutorialAllowsBonus();
    // Full-health landings count toward the bonus only while no blink runs and below level 20;
    // more than BonusLevel + 2 of them start a 6-unit blink, e.g. the fourth at level 1.
    if (counts && h.health == kFullHealth && BonusBlink == 0.0 && BonusLevel < 20) {
        BonusLandings++;
        if (BonusLandings > BonusLevel + 2) BonusBlink = 6.0;
    }
}

StageStatisticsRecord* PlatformStageStatistics(const PlatformRecord* p) {
    // Statistics exist for difficulties 0..3 and stages 0..8; anything else records nothing.
    if (DifficultyIndex < 0 || DifficultyIndex > 3 || p->stage < 0 || p->stage > 8) return nullptr;
    return &ProgressBlock.stageStatistics[DifficultyIndex][p->stage];
}

void CountLanding(const PlatformRecord* p) {
    StageStatisticsRecord* stats = PlatformStageStatistics(p);
    if (!stats) return;
    stats->closing[kStatLandings]++;
    if (Exactly(p, PlatformFloor)) return;
    // Width in 40 px cells, e.g. a 120 px platform adds 3.
    stats->closing[kStatLandedCells] += static_cast<uint32_t>(p->width / 40);
    stats->closing[kStatLandingBonusSum] += static_cast<uint32_t>(BonusLevel + 1);
    if (Exactly(p, PlatformPlain)) stats->pairs[kStatPlainSeenPair][1]++;
    for (int i = 0; i < 20; i++)
        if (p->flags & kStatFeatureFlags[i]) stats->pairs[kStatFirstFeatureSeenPair + i][1]++;
}

void ScoreRegularLanding(const PlatformRecord* p) {
    if (p->flags & PlatformFirst) {
        // The first platform pays 666 only after some other landing has been scored.
        if (FirstLandingScored) AddScore(false, SCORE_KEEPS_666, false, 666.0);
        return;
    }
    if (HellFloor(p)) return;
    FirstLandingScored = 1;
    bool mover = p->flags & (PlatformMovesSideways | PlatformMovesUpDown | PlatformGateStart);
    // Movers pay half as much again, except Hell's while frozen; e.g. an 80 px mover on stage 2
    // pays 20 × 1.5 × 3 = 90, and a 40 px platform on stage 5 pays a flat 45 × f.
    double f = mover && !(p->stage == kHellStage && FrozenState) ? 1.5 : 1.0;
    double n = p->stage + 1;
    double points;
    switch (p->width) {
    case 40: points = p->stage == 5 ? 45.0 * f : 40.0 * f * n; break;
    case 80: points = 20.0 * f * n; break;
    case 120: points = 15.0 * f * n; break;
    default: points = 10.0 * f * n; break;
    }
    int32_t paid = AddScore(true, SCORE_REFUSED_AFTER_FALL, false, points);
    // Only points actually paid, never negative, go into the stage statistics.
    if (StageStatisticsRecord* stats = PlatformStageStatistics(p))
        stats->groupA[kStatLandingPoints] += static_cast<uint32_t>(paid > 0 ? paid : 0);
}

void ScoreMallLanding(PlatformRecord* p) {
    if (!(p->flags & PlatformDoor)) return;
    // soundClass holds the door's floor; only a floor above the highest reached pays floor + 99
    // (floor 12 pays 111), and 199 or more ends the stage with 50000 points.
    int floor = p->soundClass;
    if (floor > MallFloorCount && floor < 199) AddScore(false, SCORE_REFUSED_AFTER_FALL, false, floor + 99.0);
    MallFloorCount = floor;
    if (floor >= 199) {
        HandleGameOver();
        HeroMoveState = 4;
        StageGoalReached = 1;
        AddScore(false, SCORE_REFUSED_AFTER_FALL, false, 50000.0);
        AddAwardProgress(AWARD_STAGES_COMPLETED, 1, false);
    }
}

void ScoreVoidLanding() {
    static constexpr double kVoidSteps[25] = {5,    10,   20,   40,    60,    100,   150,   200,   250,
                                              300,  400,  500,  700,   1000,  1500,  2000,  2500,  5000,
                                              8000, 10000, 15000, 20000, 25000, 30000, 50000};
    constexpr int kVoidMarker = 1;
    constexpr uint8_t kVoidOpened = '7';
    constexpr int kEndlessVoidMarker = 12;
    constexpr uint8_t kEndlessVoidOpened = 0x66;
    // The count stops at 24, so the index stays inside the 25-entry table and every landing after
    // the 25th pays 50000; contrast mode 2 scales points by scene brightness clamped to 0.01..1.
    double points = kVoidSteps[VoidLandingCount];
    if (VoidLandingCount < 24) VoidLandingCount++;
    if (GameSettings.contrastMode == 2) {
        double brightness = SceneBrightness;
        points *= brightness < 0.01 ? 0.01 : (brightness > 1.0 ? 1.0 : brightness);
    }
    int32_t paid = AddScore(false, SCORE_REFUSED_AFTER_FALL, false, points);
    ProgressBlockRecord& b = ProgressBlock;
    // A payment of 5000 or more opens the endless Void once: it needs the Void marker set, the
    // endless marker not yet set and a stage maximum of 8, and raising that maximum to 9 stops it
    // repeating.
    if (paid >= 5000 && b.unlockMarkers[kVoidMarker] == kVoidOpened &&
        b.unlockMarkers[kEndlessVoidMarker] != kEndlessVoidOpened && b.stageMaxByDifficulty[BONUS_VOID] == 8) {
        b.unlockMarkers[kEndlessVoidMarker] = kEndlessVoidOpened;
        b.stageMaxByDifficulty[BONUS_VOID] = 9;
        QueueTicket(106, false);
        QueueTicket(112, false);
    }
}

void ScoreLanding(PlatformRecord* p) {
    if (p->stage < kBonusStage) {
        ScoreRegularLanding(p);
        return;
    }
    // In the bonus stage DifficultyIndex selects the bonus; Game kinds 94 and 96 pay 250 and other
    // pieces 100, and any bonus without its own case pays 1000.
    switch (DifficultyIndex) {
    case BONUS_MALL: ScoreMallLanding(p); break;
    case BONUS_GAME:
        AddScore(false, SCORE_REFUSED_AFTER_FALL, false, p->kind == 94 || p->kind == 96 ? 250.0 : 100.0);
        break;
    case BONUS_VOID: ScoreVoidLanding(); break;
    default: AddScore(false, SCORE_REFUSED_AFTER_FALL, false, 1000.0); break;
    }
}

void FirstTouchAwards(const PlatformRecord* p) {
    bool regularStage = StageIndex < kBonusStage;
    // A landing whose hero bottom (y + 80) is below 600 in a regular stage counts as a miraculous
    // save, unless it is Hell's floor.
    if (regularStage && HeroState.y + 80.0 > 600.0 && !HellFloor(p)) {
        AddAwardProgress(AWARD_MIRACULOUS_SAVES, 1, false);
        if (!(ChaosMode && ChaosSurpriseHero)) PlaySample(Heroine() ? 283 : 313, 0, 0.7);
    }
    if (p->width == 40 && !Exactly(p, PlatformFloor) && (regularStage || InBonusStage(BONUS_VOID)))
        AddAwardProgress(AWARD_TINY_LANDINGS, 1, false);
}

void FreshLandingEffects(PlatformRecord* p) {
    bool goal = Exactly(p, PlatformGoal);
    if (goal && !FallCompleted) ReachGoal();
    // landed 0 marks an untouched platform and 2 a launcher already landed on; so launchers raise
    // health on every landing, while first-touch awards and points need landed 0.
    bool firstLanding = p->landed == 0 || p->landed == 2;
    if (firstLanding && !goal && !HellFloor(p)) {
        if (!InBonusStage(BONUS_GAME)) AddAwardProgress(AWARD_PLATFORM_LANDINGS, 1, false);
        RaiseHealthAndBonus();
    }
    if (p->landed == 0 && !ScriptedSceneActive && !goal) {
        FirstTouchAwards(p);
        CountLanding(p);
        ScoreLanding(p);
    }
    if (!InBonusStage(BONUS_GAME)) p->landed = (p->flags & PlatformLauncher) ? 2 : 1;
    // Kind 72 marks every platform in its grid row as landed, so none of them scores later.
    if (p->kind == 72) {
        for (int column = 0; column < kGridColumns; column++)
            if (PlatformRecord* q = GridPlatform(column, p->gridRow)) q->landed = 1;
    }
}

// The sideways carry of the platform moves the hero; movers count it.
void CarryHero() {
    // Rounded so the hero's x stays whole while carried.
    HeroState.x = std::round(HeroState.x + HeroPlatformShift);
    if (StageIndex >= kBonusStage || DemoRunActive || HeroPlatformShift == 0.0) return;
    // In regular stages every 44 px carried adds one award step; e.g. going from 40 to 100 px
    // crosses 44 and 88 and adds 2.
    double before = std::floor(MoverDistance / 44.0);
    MoverDistance += std::fabs(HeroPlatformShift);
    double steps = std::floor(MoverDistance / 44.0) - before;
    if (steps > 0.0) AddAwardProgress(AWARD_DISTANCE_ON_MOVERS, static_cast<int32_t>(steps), false);
}

}  // namespace

void ReachGoal() {
    AddAwardProgress(AWARD_STAGES_COMPLETED, 1, false);
    int d = DifficultyIndex;
    // Difficulties 2 and 3 outside Chaos and Alps record stage 6 as cleared (unless FreestyleFlags
    // is set) and set a progress byte; both callers test FallCompleted first, so this runs once
    // per fall.
    if ((d == 2 || d == 3) && !ChaosMode && !AlpsMode) {
        if (!FreestyleFlags) ProgressBlock.stageClearedFlags[d - 2][6] = 1;
        ProgressBlock.progressBytes[15 + d] = 1;
    }
    FallCompleted = 1;
}

const ContactMarginTables ContactMargins = BuildMargins();

void HeroFigureTrims(double* trimL, double* trimR) { FigureTrims(trimL, trimR); }

ContactBand HeroContactBand(const PlatformRecord* p, int hitWidth) {
    double marginL, marginR;
    int facing = HeroFacing > 0 ? 1 : 0;
    // Kinds outside 0..126 read kind 0's margins.
    int kind = p->kind < 0 || p->kind > 126 ? 0 : p->kind;
    if (InBonusStage(BONUS_MALL)) {
        // The Mall ignores the table and uses fixed negative margins, which widen the band.
        marginL = facing ? -7.0 : -2.0;
        marginR = facing ? 0.0 : -6.0;
    } else if (Mirrored(p)) {
        marginL = ContactMargins.right[1 - facing][kind];
        marginR = ContactMargins.left[1 - facing][kind];
    } else {
        marginL = ContactMargins.left[facing][kind];
        marginR = ContactMargins.right[facing][kind];
    }
    double trimL, trimR;
    FigureTrims(&trimL, &trimR);
    // E.g. an 80 px platform at x 200 with margins of 3 and no trims spans 170..265.
    ContactBand band{p->x + marginL - trimL - 33.0, p->x + hitWidth - marginR + trimR - 12.0};
    // A small Chaos hero's band moves right by 16 or 18 at the left and by 4 to 8 at the right, so
    // it narrows.
    if (ChaosMode && HeroScale < 0.7) {
        if (Heroine()) {
            band.left += 16.0;
            band.right += 8.0;
        } else if (HeroFacing < 0) {
            band.left += 16.0;
            band.right += 4.0;
        } else {
            band.left += 18.0;
            band.right += 7.0;
        }
    }
    return band;
}

void TestHeroContact(PlatformRecord* p, const ContactBand& band, double screenY) {
    p->heroOn = 0;
    double feet = HeroState.y + kFeetBelowTop;
    bool within = band.left < HeroState.x && HeroState.x < band.right;
    // Contact counts feet from 5 px above to 20 px below the top while not rising; LandOrStand
    // allows only 15 px below.
    if (within && screenY - 5.0 < feet && feet < screenY + 20.0 && HeroState.fallSpeed >= 0.0) {
        p->heroOn = 1;
        if (!(p->flags & PlatformCrumbles)) ResetSpareCounter();
    }
}

bool LandOrStand(PlatformRecord* p, const ContactBand& band, bool wasStanding, double screenY, double dt) {
    double feet = HeroState.y + kFeetBelowTop;
    bool fresh = !wasStanding;
    bool lands = band.left < HeroState.x && HeroState.x < band.right && screenY - 5.0 < feet &&
                 feet < screenY + 15.0 && HeroState.fallSpeed >= 0.0 && !LandingLatch && (!fresh || p->work2 <= 0.0);
    if (!lands) {
        DisarmHellPusher(p);
        EndContentStand(p, dt);
        return false;
    }

    LandingLatch = 1;
    HeroPlatform = p;
    CatchHeroInCoffin(p, fresh, dt);
    // A platform reached below 620 px that is no monster, floor or goal is removed instead of
    // holding the hero, unless a scripted scene runs, which then gets state 2.
    if (screenY > 620.0 && !(p->flags & PlatformMonster) && !FloorOrGoal(p)) {
        if (!ScriptedSceneActive) {
            p->depth = -100.0;
            p->heroOn = 0;
            p->removed = 1;
            return false;
        }
        ScriptedSceneActive = 2;
    }
    bool thrownByPusher = ApplyHellHazards(p, fresh);
    if (fresh) {
        // Counter 5 makes the animation show the five landing frames.
        HeroLandingCounter = 5;
        p->work2 = 10.0;
        if (p->kind == 5) SpawnCrumbs(0, *p);
        // Once the run is over or the bonus goal is reached, a fresh landing skips scoring and
        // awards but still plays its sound and carries the hero.
        bool goalOfBonusStage = StageGoalReached && StageIndex == kBonusStage;
        if (!GameOverFlag && !goalOfBonusStage) FreshLandingEffects(p);
        PlayLandingSound(p, false, false, false);
    }
    CarryHero();
    if (InBonusStage(BONUS_GAME) && (p->flags & PlatformActor)) {
        // A landing on a player piece is a tackle: the hero bounces off.
        TacklePlayerPiece(p, screenY);
        return false;
    }
    if (!ActOnStandingHero(p, fresh, dt)) return false;
    // Sets the feet 85 px below y on the platform top; a throw by a Hell pusher makes the call
    // report the hero as not standing.
    HeroState.y = screenY - kFeetBelowTop;
    return !thrownByPusher;
}

void ResetLanding() {
    LandingLatch = 0;
    FirstLandingScored = 0;
    MoverDistance = 0.0;
    VoidLandingCount = 0;
    HeroPlatformShift = 0.0;
}
