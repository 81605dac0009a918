/*
 * Runs one step of a single platform as a fixed sequence of phases: content and collapse checks,
 * trap speech, frame updates, the hit box, hop targets, motion and attached objects, breaking,
 * hero contact, traps, monsters and the shifter, then landing or standing. Each phase reads the
 * fields the earlier ones wrote, so the order matters. The hero's contact band is taken from the
 * geometry before the frame update, while the hit box uses the geometry after it. In the Mall,
 * SolidBoxes gathers each platform's rectangle alongside its hit box.
 */
#include "game/world/platform_update.h"

#include <cmath>

#include "framework/audio.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "game/bonus/game_players.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hazards/falling_debris.h"
#include "game/hazards/platform_monsters.h"
#include "game/hazards/roaming_creatures.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/landing.h"
#include "game/run/game_step.h"
#include "game/run/stage_bottom.h"
#include "game/world/collision_boxes.h"
#include "game/world/moving_pieces.h"
#include "game/world/platform_breaking.h"
#include "game/world/platform_contents.h"
#include "game/world/platform_generation.h"
#include "game/world/platform_record.h"
#include "game/world/world_step.h"
#include "platform/rand15.h"

// Filled only in the Mall, and only up to kSolidBoxCapacity; rectangles past the capacity are
// dropped.
HitBox SolidBoxes[kSolidBoxCapacity];
int32_t SolidBoxCount;
PlatformRecord* CoffinPlatform;

namespace {

// The collapse at the end of the fall starts once the stage bottom is within this distance of the
// wall depth.
constexpr double kEndingGap = 344.0;
constexpr int kLocatorPing = 109;
constexpr int kHellStage = 6;

// Compares the whole flag word, so a floor that carries any other bit does not count as a floor
// here.
bool Exactly(const PlatformRecord* p, uint32_t flags) { return p->flags == flags; }
bool FloorOrGoal(const PlatformRecord* p) { return Exactly(p, PlatformFloor) || Exactly(p, PlatformGoal); }

bool InRange(int kind, int first, int last) { return kind >= first && kind <= last; }

// Phase 2: a belt or launcher picture that lost its feature gets new content
// well below the view.
void RepickContent(PlatformRecord* p, double viewDepth) {
    // Only content more than 650 below the view is changed, so the swap happens out of sight:
    // depth 1400 with the view at 700 gives 700, so the content is repicked.
    if (p->depth - viewDepth <= 650.0) return;
    int k = p->kind;
    bool beltPicture = InRange(k, 23, 27) || InRange(k, 66, 70);
    bool launcherPicture = InRange(k, 28, 31) || k == 78;
    if ((beltPicture && !(p->flags & PlatformBelt)) || (launcherPicture && !(p->flags & PlatformLauncher)))
        ChoosePlatformContent(p);
}

// Ten pieces of debris fall from a monster's place above the platform.
void DropMonsterDebris(const PlatformRecord* p) {
    // Two rounds of five heights (100, 80, 60, 40, 20 above) make ten pieces, each shifted
    // sideways by Rand15() % 30 - 15.
    for (int round = 0; round < 2; round++)
        for (double above = 100.0; above >= 20.0; above -= 20.0)
            SpawnFallDebris(p->x + p->monsterOffset + (Rand15() % 30 - 15), p->depth - above);
}

// Replaces every flag with PlatformCrumbles, so the platform loses its other features;
// RunDownBreak counts the 1.0 down.
void StartBreaking(PlatformRecord* p) {
    p->flags = PlatformCrumbles;
    p->breakTimer = 1.0;
    SpawnPlatformDebris(p, 1.0);
}

// Phase 3: once the stage's bottom has come up, the platforms fall apart.
void CollapseAtEndOfFall(PlatformRecord* p) {
    if (!StageGoalReached || StageIndex == kBonusStage || StageBottom == 0) return;
    if (StageBottomDepth - StageScroll.wallDepth > kEndingGap) return;
    // A crumble-only platform whose timer is at most 1.0 has already started breaking, or has not
    // yet been stood on at 0.0; either way it is skipped.
    bool alreadyBreaking = Exactly(p, PlatformCrumbles) && p->breakTimer <= 1.0;
    if (alreadyBreaking || FloorOrGoal(p)) return;
    if (p->flags & PlatformMonster) DropMonsterDebris(p);
    StartBreaking(p);
    PlayPlatformBreak(p, false);
    // Only the first collapsing platform moves the ending walk from 0 to 1.
    if (EndingWalkState == 0) EndingWalkState = 1;
}

// Phase 5: the traps of a platform coming into view are spoken once.
void AnnounceTraps(PlatformRecord* p, double screenY) {
    if (!SpeechOn() || !GameSettings.speechDetailTraps || p->announced || !SpeechVoiceReady() || DemoRunActive) return;
    if (!(StageIndex < kBonusStage || DifficultyIndex == 0 || DifficultyIndex == 1)) return;
    // The narrow screen band, together with the announced flag, means each platform is spoken at
    // most once, as it nears the view.
    if (!(600.0 < screenY && screenY < 700.0)) return;

    uint32_t f = p->flags;
    bool spoken = false;
    auto say = [&spoken](const char* text) {
        SpeakText(text);
        spoken = true;
    };
    if (f & PlatformActor) say(p->kind == 94 ? "runner" : (p->kind == 96 ? "grabber" : "player"));
    if (f & PlatformDoor) say(p->variant == 1 || p->variant == 3 ? "door" : "locked door");
    // In the hell stage, movement is spoken only while FrozenState is zero.
    bool movesShown = p->stage < kHellStage || !FrozenState;
    bool sideways = f & PlatformMovesSideways, upDown = f & PlatformMovesUpDown;
    if (movesShown && sideways && upDown) say("moving");
    else if (movesShown && sideways) say("horizontal");
    else if (movesShown && upDown) say("vertical");
    if (f & PlatformBelt) say(p->variant == 0 ? "belt left" : "belt right");
    if (f & PlatformSpikes) say("spikes");
    if (f & PlatformLauncher) say("launcher");
    if (f & PlatformLaser) {
        static const char* const kLaser[4] = {"laser down", "laser up", "laser right", "laser left"};
        say(kLaser[p->direction & 3]);
    }
    if (f & PlatformTar) say("tar");
    if (f & PlatformCoffin) say("coffin");
    // The announced flag is set only when something was spoken, so a platform with no traps is
    // checked again on every step.
    if (!spoken) return;
    p->announced = 1;
    if (GameSettings.speechDetailPing) {
        // Pans by the solid centre's offset from canvas centre 400: x 600 and width 80 give (640 -
        // 400) × 0.4 = 96.
        int32_t pan = static_cast<int32_t>((p->x + p->solidWidth / 2 - 400.0) * 0.4);
        PlaySample(kLocatorPing, pan, 0.5);
    }
}

// Phase 6: the platform's hit box of the step.
void EnterHitBox(PlatformRecord* p, const KindGeometry& g, double viewDepth) {
    p->work0 = p->depth - g.standOffset;
    p->baseLevel = g.height;
    p->solidWidth = g.width;
    double sy = p->depth - viewDepth;
    // Edges are truncated to whole pixels, and y is taken relative to the view.
    double x0 = std::trunc(p->x), x1 = std::trunc(p->x) + g.width;
    double y0 = std::trunc(sy), y1 = std::trunc(sy + g.height - g.standOffset);
    p->hitLeft = x0;
    p->hitRight = x1;
    p->hitTop = y0;
    p->hitBottom = y1;
    if (InBonusStage(BONUS_MALL)) {
        // Mall hit boxes reach 8 past each side, and a solid rectangle is stored as well; Heaven's
        // boxes are drawn in by 8 at the sides, 5 at the top and 10 at the bottom.
        AddHitBox(x0 - 8.0, x1 + 8.0, y0, y1, HITBOX_PLATFORM, p, 0);
        if (SolidBoxCount < kSolidBoxCapacity) SetRect(&SolidBoxes[SolidBoxCount++], x0, y0, x1, y1);
    } else if (InBonusStage(BONUS_HEAVEN)) {
        AddHitBox(x0 + 8.0, x1 - 8.0, y0 + 5.0, y1 - 10.0, HITBOX_PLATFORM, p, 0);
    } else {
        AddHitBox(x0, x1, y0, y1, HITBOX_PLATFORM, p, 0);
    }
}

// Phase 7: plain platforms where creatures roam are their hop targets.
void OfferHopTarget(PlatformRecord* p, double screenY) {
    bool roaming = p->stage == 3 || GameModeValue(MODE_MONSTERS) == 3 || ChaosMode;
    if (!roaming || !Exactly(p, PlatformPlain) || p->soundClass == 3 || p->stage == 5) return;
    // With width = cells × 40, the 110 limit excludes one- and two-cell platforms (40, 80) and
    // admits three cells (120).
    if (!(100.0 < screenY && screenY < 600.0) || p->width < 110) return;
    if (StageIndex < kBonusStage && !DemoRunActive) AddCreatureHopTarget(p);
}

// Phase 9: after a lost fall on easy and hard the platforms above the
// collapse line fall apart (the game step moves GameOverSweep down the
// screen after the fall).
void CollapseAfterLostFall(PlatformRecord* p, double screenY) {
    bool tobbin = DifficultyIndex == 1 || DifficultyIndex == 2;
    if (!tobbin || StageIndex == kBonusStage || !GameOverFlag) return;
    double line = GameOverSweep;
    // The check needs a non-zero direction, and the block sets it to 0, so each hell monster drops
    // debris only once; clearing depthLink lets its loop sound stop.
    if (StageIndex == kHellStage && (p->flags & PlatformMonster) && p->direction != 0 && p->breakTimer == 0.0 &&
        screenY <= line + 100.0 && !ChaosMode && GameModeValue(MODE_MONSTERS) != 3) {
        DropMonsterDebris(p);
        p->direction = 0;
        p->depthLink = nullptr;
    }
    // Only platforms at or above the sweep line that are not already breaking start to break.
    if (screenY > line || p->breakTimer != 0.0 || FloorOrGoal(p)) return;
    StartBreaking(p);
    // BreakSoundPlayed lets the whole sweep play a single break sound.
    if (!BreakSoundPlayed) {
        BreakSoundPlayed = 1;
        PlayPlatformBreak(p, false);
    }
    if (CoffinPlatform == p) HeroMoveState = 1;
}

// Phase 10: a breaking platform leaves play when its time runs out.
void RunDownBreak(PlatformRecord* p, double dt) {
    if (FloorOrGoal(p) || p->breakTimer <= 0.0) return;
    p->breakTimer -= dt;
    if (p->breakTimer > 0.0) return;
    p->breakTimer = 0.0;
    // Depth -500 and the removed flag take the platform out of play once its timer has run past
    // zero.
    p->depth = -500.0;
    p->removed = 1;
    ReleasePlatformLoopSound(p);
    if (p->work9 != 0) {
        StopChannel(static_cast<uint32_t>(p->work9));
        p->work9 = 0;
    }
    if (InBonusStage(BONUS_MALL)) {
        MallFloorRecord* floor = MallFloor(p->variant);
        // In the Mall, monsterOffset holds the goods slot; slots outside 0..31 leave the mask
        // unchanged.
        int slot = static_cast<int>(p->monsterOffset);
        if (floor && slot >= 0 && slot < 32) floor->goodsMask &= ~(1u << slot);
    }
}

}  // namespace

bool UpdatePlatform(PlatformRecord* p, uint8_t wasStanding, double viewDepth, double dt) {
    // Cleared at the start of every platform's update, before any phase that may set it.
    HeroPlatformShift = 0.0;
    UpdateChaosPushBlock(p, dt);
    RepickContent(p, viewDepth);
    CollapseAtEndOfFall(p);

    KindGeometry geometry = PlatformKindGeometry(p);
    ContactBand band = HeroContactBand(p, geometry.width);
    AnnounceTraps(p, p->depth - viewDepth);
    UpdateContentFrames(p, dt);
    // Fetched again because UpdateContentFrames ran in between, so the hit box follows the current
    // frame.
    geometry = PlatformKindGeometry(p);
    EnterHitBox(p, geometry, viewDepth);
    OfferHopTarget(p, p->depth - viewDepth);

    UpdateDriftingPlatform(p, dt);
    UpdateAttachedObjects(p, dt);
    CollapseAfterLostFall(p, p->depth - viewDepth);
    RunDownBreak(p, dt);
    UpdateGridSlider(p, dt);

    TestHeroContact(p, band, p->depth - viewDepth);
    UpdateContentTraps(p, dt);
    if (InBonusStage(BONUS_GAME)) UpdateGamePlayerPiece(p, dt);
    UpdateMonsterContact(p, dt);
    UpdateShifter(p, dt);

    // The landing cooldown counts down by dt and stops at zero.
    if (p->work2 > 0.0) {
        p->work2 -= dt;
        if (p->work2 < 0.0) p->work2 = 0.0;
    }
    // The result comes from LandOrStand, using the contact band taken before the frame update.
    return LandOrStand(p, band, wasStanding != 0, p->depth - viewDepth, dt);
}
