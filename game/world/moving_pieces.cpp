/*
 * Moves the platforms that move themselves, once per platform per frame. Gates sliders choose a
 * slide with StartSlide, carry it out with Slide and then snap into the next lane-grid cell. Other
 * sliders read a platform's shiftState through the grid, so that two slides do not meet. Shifters
 * wait for a hero falling onto them, then run to a random x. Clouds rise, sink and are steered
 * under the hero, and Chaos blocks follow the hero's push. SlideTimer, CloudCentred,
 * CloudSteeringArmed and HeroLean are shared by all these updates, and ResetMovingPieces sets them
 * back at a stage start.
 */
#include "game/world/moving_pieces.h"

#include <cmath>

#include "framework/audio.h"
#include "game/bonus/balloons.h"
#include "game/game_state.h"
#include "game/hazards/boulders_arrows.h"
#include "game/hazards/cherubs.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/landing.h"
#include "game/world/background_objects.h"
#include "game/world/collision_boxes.h"
#include "game/world/lane_grid.h"
#include "game/world/moving_platforms.h"
#include "game/world/platform_breaking.h"
#include "game/world/platform_contents.h"
#include "game/world/platform_record.h"
#include "game/world/world_step.h"
#include "platform/rand15.h"

// Each UpdateGridSlider call takes dt off this timer and adds 1 once it drops below zero, so every
// random slide draw in StartSlide happens only on calls where it is at or below zero.
double SlideTimer;
// StartSlide draws one in chance/2 for a vertical slide into a cell without a lane, one in chance
// for a sideways slide, and one in 3*chance as a fallback; at difficulty 0 these are 150, 300 and
// 900.
const int32_t GateSlideChance[4] = {300, 200, 100, 50};
uint8_t CloudCentred;

namespace {

// Values 3 and 4 are also the side argument of CanPlaceInGridColumn, so a shiftState can be passed
// to it as it stands.
enum SlideState { SLIDE_NONE = 0, SLIDE_UP = 1, SLIDE_DOWN = 2, SLIDE_LEFT = 3, SLIDE_RIGHT = 4 };
// LEFT and RIGHT are also the sign of the step in UpdateShifter; only WAITING can start a run, so
// STOPPED is final.
enum ShifterState { SHIFTER_LEFT = -1, SHIFTER_WAITING = 0, SHIFTER_RIGHT = 1, SHIFTER_STOPPED = 3 };

constexpr int kSlideLoop = 55;
constexpr int kShifterLoop = 24;
constexpr int kCherubOuch = 316;
constexpr int kHellStyle = 6;
constexpr double kCloudLeft = 147.0;
constexpr double kCloudRight = 575.0;
constexpr double kOutOfPlay = -600.0;

// Steering of clouds counts once the player has steered in this stage.
uint8_t CloudSteeringArmed;

// Masks to 0..3, the index of the four-entry difficulty tables.
int Difficulty() { return DifficultyIndex & 3; }
double ScreenY(const PlatformRecord* p) { return p->depth - StageScroll.viewDepth; }
bool ChaosBlock(const PlatformRecord* p) { return ChaosMode && p->kind >= 100 && p->kind <= 103; }

// With a null depthLink, KeepPlatformLoopSound leaves the loop untouched, so the slide or shift
// sound is no longer moved.
void StopLoop(PlatformRecord* p) {
    p->depthLink = nullptr;
    p->loop.depth = nullptr;
}

// Links the loop to the platform's depth and places it at the platform's horizontal middle.
void KeepLoop(PlatformRecord* p, int sound) {
    p->depthLink = &p->depth;
    KeepPlatformLoopSound(p, sound, p->x + p->width / 2, 500.0, 0.0, 0.0, 1.0);
}

// ---- the Gates' sliders ----------------------------------------------------

bool LaneAt(int column, int row) {
    // Cells off the grid read as no lane, so callers may test c±1 or r±1 without their own bounds
    // check. The index is column*200+row, so column 2, row 5 is 405.
    if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) return false;
    return PlatformLanes[column * kGridRows + row] != 0;
}

// A slide sideways into the next column of the row is open: the slide stays
// inside the grid, the lane there takes it, the neighbour is empty or moving
// the same way, and nothing two columns on comes the other way.
bool CanSlide(const PlatformRecord* p, int side) {
    int dir = side == SLIDE_RIGHT ? 1 : -1;
    int c = p->gridColumn, r = p->gridRow;
    // The target column must lie in 0..11.
    if (c + dir < 0 || c + dir >= kGridColumns) return false;
    if (!CanPlaceInGridColumn(side, c, r)) return false;
    const PlatformRecord* next = GridPlatform(c + dir, r);
    // A neighbour already sliding the same way is leaving that cell, so it does not block.
    if (next && next->shiftState != side) return false;
    const PlatformRecord* beyond = GridPlatform(c + 2 * dir, r);
    // A platform two columns on that slides the opposite way would head for the same cell.
    return !(beyond && beyond->shiftState == (side == SLIDE_RIGHT ? SLIDE_LEFT : SLIDE_RIGHT));
}

// Right is tried first, so when both sides are open the slide goes right.
bool TrySideways(PlatformRecord* p) {
    if (CanSlide(p, SLIDE_RIGHT)) {
        p->shiftState = SLIDE_RIGHT;
        return true;
    }
    if (CanSlide(p, SLIDE_LEFT)) {
        p->shiftState = SLIDE_LEFT;
        return true;
    }
    return false;
}

void StartSlide(PlatformRecord* p) {
    int option = GameModeValue(MODE_MOVING);
    int chance = GateSlideChance[Difficulty()];
    // Vertical slides need difficulty 2 or more, or option 4, and are never made under options 1
    // and 3.
    bool vertical = (Difficulty() >= 2 || option == 4) && option != 1 && option != 3;
    int c = p->gridColumn, r = p->gridRow;
    // A lane in the target cell always qualifies. Under option 2, a timed random draw can also
    // qualify a cell that has no lane.
    auto drawn = [option, chance](bool lane) {
        return lane || (option == 2 && SlideTimer <= 0.0 && Rand15() % (chance / 2) == 0);
    };
    // Columns 0..5 slide down; r <= 198 keeps the target row inside the grid.
    if (vertical && r <= 198 && c <= 5 && drawn(LaneAt(c, r + 1)) && IsGridCellFree(c, r + 1)) {
        p->shiftState = SLIDE_DOWN;
        return;
    }
    // Columns 7..11 slide up, so column 6 never slides vertically; r > 1 keeps the target row at 1
    // or more.
    if (vertical && r > 1 && c > 6 && drawn(LaneAt(c, r - 1)) && IsGridCellFree(c, r - 1)) {
        p->shiftState = SLIDE_UP;
        return;
    }
    // Options 2 and 3 allow no sideways slides.
    if (option == 2 || option == 3) return;
    bool sidesEmpty = !GridPlatform(c - 1, r) && !GridPlatform(c + 1, r);
    if (!sidesEmpty) return;
    // A platform that stands off a lane always tries to slide sideways. On a lane it tries only
    // after a one in chance draw.
    bool go = !LaneAt(c, r) || (SlideTimer <= 0.0 && Rand15() % chance == 0);
    if (go && TrySideways(p)) return;
    if (SlideTimer <= 0.0 && Rand15() % (3 * chance) == 0) TrySideways(p);
}

// Clears the old cell only while it still points at this platform, so a cell another platform has
// taken keeps it. PlaceOnGrid then records the new cell.
void MoveToCell(PlatformRecord* p, int column, int row) {
    int old = p->gridColumn * kGridRows + p->gridRow;
    if (GridPlatform(p->gridColumn, p->gridRow) == p) PlatformGridCells[old] = nullptr;
    PlaceOnGrid(p, column, row);
}

void Slide(PlatformRecord* p, double dt) {
    // At the lowest difficulty slides run at half speed.
    double s = Difficulty() == 0 ? 0.5 : 1.0;
    int side = p->shiftState;
    if (side == SLIDE_LEFT || side == SLIDE_RIGHT) {
        double dir = side == SLIDE_RIGHT ? 1.0 : -1.0;
        // The platform moves 10 px for each unit of slideX. At 4 units it has covered 40 px, one
        // column, so x can be snapped to column*40+158. At full speed with dt 1 this takes four
        // frames.
        double dx = dir * 10.0 * s * dt;
        MovePlatform(p, dx, 0.0);
        // The hero standing on it is carried through HeroPlatformShift.
        if (p->heroOn) HeroPlatformShift += dx;
        p->slideX += dir * s * dt;
        if (std::fabs(p->slideX) < 4.0) return;
        MoveToCell(p, p->gridColumn + static_cast<int>(dir), p->gridRow);
        p->x = p->gridColumn * 40 + 158;
        p->slideX = 0.0;
        p->shiftState = SLIDE_NONE;
        // A platform that arrives off a lane goes on sliding the same way while that is still
        // open.
        if (!LaneAt(p->gridColumn, p->gridRow) && CanSlide(p, side)) p->shiftState = side;
        return;
    }
    double dir = side == SLIDE_DOWN ? 1.0 : -1.0;
    MovePlatform(p, 0.0, dir * 10.0 * s * dt);
    p->slideY += dir * s * dt;
    // Twelve units of slideY are 120 px, one row.
    if (std::fabs(p->slideY) < 12.0) return;
    int row = p->gridRow + static_cast<int>(dir);
    // When the row is clamped to the one it started from, the snap below returns the platform to
    // its starting depth.
    if (row < 0) row = 0;
    if (row >= kGridRows) row = kGridRows - 1;
    // Snap to the row: take back the exact distance slid, then one row.
    p->depth += -10.0 * p->slideY + 120.0 * (row - p->gridRow);
    MoveToCell(p, p->gridColumn, row);
    p->slideY = 0.0;
    p->shiftState = SLIDE_NONE;
}

// ---- clouds and Chaos blocks ----------------------------------------------

void LeanBack(double dt) {
    // Moves HeroLean towards zero by dt without passing it.
    if (HeroLean > 0.0) HeroLean = HeroLean > dt ? HeroLean - dt : 0.0;
    if (HeroLean < 0.0) HeroLean = HeroLean < -dt ? HeroLean + dt : 0.0;
}

void Lean(double shift) {
    // Shifting against the present lean counts double, so the lean turns back faster. From -5 with
    // shift 2, the lean becomes -4.6.
    bool against = (shift > 0.0 && HeroLean < 0.0) || (shift < 0.0 && HeroLean > 0.0);
    HeroLean += (against ? 0.2 : 0.1) * shift;
    if (HeroLean > 15.0) HeroLean = 15.0;
    if (HeroLean < -15.0) HeroLean = -15.0;
}

// The steering of a ridden cloud (or a Chaos block, which only keeps the
// speed and the lean: the hero pushes it himself).
void Steer(PlatformRecord* p, double dt, bool movesPlatform) {
    // Once set, the flag stays set until ResetMovingPieces; until then the cloud ignores steering
    // and keeps its speed.
    if (HeroSteering) CloudSteeringArmed = 1;
    if (!CloudSteeringArmed) return;
    // The cloud's steering speed is kept in monsterOffset, where Shatter and
    // BreakCollidingPlatforms also read it.
    double& speed = p->monsterOffset;
    if (!HeroSteering) {
        speed = 0.0;
        LeanBack(dt);
        return;
    }
    double dir = HeroFacing > 0 ? 1.0 : -1.0;
    // The speed grows by 1.2 per unit of dt towards the side the hero faces and is held within ±8;
    // from rest at dt 1 it reaches the limit on the seventh frame.
    speed += dir * 1.2 * dt;
    if (speed > 8.0) speed = 8.0;
    if (speed < -8.0) speed = -8.0;
    double shift = speed * dt;
    bool inside = dir > 0 ? p->x + shift < kCloudRight : p->x + shift > kCloudLeft;
    // A step that would take the cloud past 147 or 575 is refused, and the speed drops to zero.
    if (!inside) {
        speed = 0.0;
        LeanBack(dt);
        return;
    }
    // Chaos blocks pass false: PushBlock already moves them, and here they only gain speed and
    // lean.
    if (movesPlatform) {
        MovePlatform(p, shift, 0.0);
        RaiseBalloons(0, -shift);
        RaiseBalloons(1, -shift);
    }
    Lean(shift);
}

// Cherubs that fly into the hero push the cloud away from them.
void CherubPushes(PlatformRecord* p) {
    const HitBox& h = HeroHitBox;
    for (int i = 0; i < HitBoxCount; i++) {
        if (HitBoxKinds[i] != HITBOX_HAZARD) continue;
        const HitBox& b = HitBoxes[i];
        // Only hazard boxes that overlap the hero's box count; CherubMotion rejects hazards that
        // are not cherubs.
        if (!(b.x0 <= h.x1 && h.x0 <= b.x1 && b.y0 <= h.y1 && h.y0 <= b.y1)) continue;
        int32_t dir;
        double speed;
        if (!CherubMotion(HitBoxItemIndex[i], &dir, &speed)) continue;
        double overlap = dir > 0 ? b.x1 - h.x0 : h.x1 - b.x0;
        // The push is the depth of the overlap, capped at 15 px, in the cherub's direction. The
        // hero turns to face that way, and a faster cherub's speed becomes the cloud's steering
        // speed.
        if (overlap > 15.0) overlap = 15.0;
        if (overlap > 0.0) MovePlatform(p, dir > 0 ? overlap : -overlap, 0.0);
        HeroFacing = dir > 0 ? 1 : -1;
        if (std::fabs(speed) > std::fabs(p->monsterOffset)) p->monsterOffset = dir > 0 ? speed : -speed;
        PlaySample(kCherubOuch, 0, 1.0);
    }
}

void Centre(PlatformRecord* p, double dt) {
    // The hero's x is 23 px left of the cloud's middle when centred.
    double centre = p->x + p->width / 2 - 23.0;
    // Until centred, the hero walks 5*dt towards the middle and counts as centred within 3 px.
    // After that the cloud is held within 147..575 and the hero is pinned to its middle.
    if (!CloudCentred) {
        double step = 5.0 * dt;
        if (std::fabs(HeroState.x - centre) <= step)
            HeroState.x = centre;
        else
            HeroState.x += HeroState.x < centre ? step : -step;
        if (std::fabs(HeroState.x - centre) <= 3.0) CloudCentred = 1;
        return;
    }
    if (p->x < kCloudLeft) MovePlatform(p, kCloudLeft - p->x, 0.0);
    if (p->x > kCloudRight) MovePlatform(p, kCloudRight - p->x, 0.0);
    HeroState.x = p->x + p->width / 2 - 23.0;
}

void UpdateCloud(PlatformRecord* p, double dt) {
    // Leaving the cloud clears the flag, so the next landing centres the hero again.
    if (!WasStanding) CloudCentred = 0;
    if (GameOverFlag && p->heroOn) {
        HeroLean = 0.0;
        CloudCentred = 0;
        HeroPlatform = nullptr;
        p->heroOn = 0;
    }
    double sy = ScreenY(p);
    // The placed flag makes this repositioning happen only once per cloud.
    if (sy > 650.0 && !p->placed) RepositionPlatformClear(p);
    // In stage-selection runs clouds drift at half the background drift. One that leaves 140..580
    // breaks into pieces and goes to depth -100.
    if (SelectedStageRun) {
        MovePlatform(p, BackgroundDrift * dt * 0.5, 0.0);
        if (p->x < 140.0 || p->x > 580.0) {
            CountBrokenPlatform(p->x - 40.0, sy - 20.0);
            p->depth = -100.0;
            p->placed = 1;
            return;
        }
    }
    // The vertical speed is kept in moveSpeed. A positive value moves the cloud down the screen.
    double& rise = p->moveSpeed;
    if (!p->heroOn) {
        // An empty cloud keeps rising faster, up to frameCount per unit of dt. Variant 1 also
        // drifts at 0.7*dt towards the ridden platform's x.
        rise -= 0.5 * dt;
        if (rise < -p->frameCount) rise = -p->frameCount;
        PlatformRecord* ridden = HeroPlatform;
        if (SelectedStageRun && p->variant == 1 && ridden && ridden != p) {
            double gap = ridden->x - p->x;
            double step = 0.7 * dt;
            MovePlatform(p, std::fabs(gap) <= step ? gap : (gap > 0.0 ? step : -step), 0.0);
        }
    } else if (sy > 300.0) {
        rise -= 0.5 * dt;
        if (rise < -4.0) rise = -4.0;
    } else if (sy < 150.0) {
        rise += 0.5 * dt;
        if (rise > 4.0) rise = 4.0;
    }
    MovePlatform(p, 0.0, rise * dt);
    if (!p->heroOn) return;
    CherubPushes(p);
    Steer(p, dt, true);
    // The cloud carries the hero, so the hero's own sideways speed is dropped before Centre pins
    // its x.
    HeroState.speedX = 0.0;
    Centre(p, dt);
}

// A block under the hero goes where the hero pushes it and sinks with the
// view, keeping itself under the hero's feet.
void PushBlock(PlatformRecord* p, double dt) {
    // The horizontal push uses the hero's scale, at least 0.7. The sinking speed is the scroll
    // speed for this difficulty and the highest stage, clamped to column 0..9, less 0.3.
    double scale = HeroScale > 0.7 ? HeroScale : 0.7;
    int row = DifficultyIndex & 3;
    int column = HighestStage < 0 ? 0 : (HighestStage > 9 ? 9 : HighestStage);
    MovePlatform(p, HeroState.speedX * dt * scale, (ScrollSpeedTable[row][column] - 0.3) * dt);
    // The block is nudged 2*dt to keep the hero's x between 14 and 17 px (24 and 27 for a small
    // hero) right of its left edge. Inside that band it snaps the hero to 16 px (26 px).
    double o = HeroScale < 0.7 ? 10.0 : 0.0;
    if (HeroState.x > p->x + 17.0 + o)
        MovePlatform(p, 2.0 * dt, 0.0);
    else if (HeroState.x < p->x + 14.0 + o)
        MovePlatform(p, -2.0 * dt, 0.0);
    else
        MovePlatform(p, HeroState.x - 16.0 - o - p->x, 0.0);
    if (ChaosSurpriseHero) Steer(p, dt, false);
}

void ChaosBoulderTrigger(PlatformRecord* p) {
    // Only a plain platform with no hero qualifies, and only while spikeTimer is still zero;
    // setting it to 1 below keeps it to one boulder.
    if (p->flags != PlatformPlain || p->heroOn || p->spikeTimer != 0.0) return;
    // The platform must reach past 630 or start before 170, be wider than 70 px, lie between 250
    // and 350 on screen, and the traps setting must be at most 1.
    if (!(p->hitRight >= 630.0 || p->hitLeft < 170.0) || p->hitRight - p->hitLeft <= 70.0) return;
    double sy = ScreenY(p);
    if (!(sy > 250.0 && sy < 350.0) || GameModeValue(MODE_TRAPS) > 1) return;
    // A platform reaching the right half launches with 1, others with 0.
    LaunchBoulder(p->hitRight > 400.0 ? 1 : 0, -1, p->depth - 30.0);
    p->spikeTimer = 1.0;
}

}  // namespace

void UpdateChaosPushBlock(PlatformRecord* p, double dt) {
    if (!ChaosMode) return;
    // Runs on every call in Chaos mode, whatever the platform.
    RaiseBalloons(0, -0.3 * HeroState.speedX * dt);
    // The depth test keeps a block from breaking twice. Once it has left 140..580, it is put out
    // of play.
    if (ChaosBlock(p) && p->depth != kOutOfPlay && (p->x < 140.0 || p->x > 580.0)) {
        CountBrokenPlatform(p->x - 40.0, ScreenY(p) - 20.0);
        p->depth = kOutOfPlay;
        p->placed = 1;
        return;
    }
    ChaosBoulderTrigger(p);
}

void UpdateDriftingPlatform(PlatformRecord* p, double dt) {
    if (ChaosBlock(p)) {
        // A block that broke at the side earlier in this update stays out of play.
        if (p->heroOn && p->depth != kOutOfPlay) PushBlock(p, dt);
        return;
    }
    if ((p->flags & PlatformCloud) && !ChaosMode) UpdateCloud(p, dt);
}

void UpdateGridSlider(PlatformRecord* p, double dt) {
    // The timer runs down on every call, even for platforms that are not sliders.
    SlideTimer -= dt;
    if ((p->flags & PlatformGateStart) && !DemoRunActive) {
        // A slide that starts here is also moved in the same call.
        if (p->shiftState == SLIDE_NONE) StartSlide(p);
        if (p->shiftState != SLIDE_NONE) {
            Slide(p, dt);
            KeepLoop(p, kSlideLoop);
        } else {
            StopLoop(p);
        }
    }
    if (SlideTimer < 0.0) SlideTimer += 1.0;
}

void UpdateShifter(PlatformRecord* p, double dt) {
    // Frozen time stops shifters, except in Chaos outside the Hell style.
    if (!(p->flags & PlatformShifter)) return;
    if (FrozenState && !(ChaosMode && p->stage != kHellStyle)) return;
    double sy = ScreenY(p);
    if (p->shiftState == SHIFTER_WAITING) {
        // A waiting shifter starts only when it is above 550 on screen, with the hero's feet
        // 5..200 px above its top and the hero's x inside its contact band.
        if (sy >= 550.0) return;
        double feet = HeroState.y + 85.0;
        if (!(feet < sy - 5.0 && feet >= sy - 200.0)) return;
        ContactBand band = HeroContactBand(p, p->solidWidth);
        if (!(band.left < HeroState.x && HeroState.x < band.right)) return;
        // The target x is 160 plus a draw below 490-solidWidth. For a solidWidth of 90 that is
        // 160..559.
        int room = 490 - p->solidWidth;
        double target = 160 + (room > 0 ? Rand15() % room : 0);
        // A target within 80 px is rejected; the shifter stays waiting and draws again on a later
        // frame.
        if (std::fabs(target - p->x) <= 80.0) return;
        p->work1 = target;
        p->shiftState = target > p->x ? SHIFTER_RIGHT : SHIFTER_LEFT;
    }
    if (p->shiftState != SHIFTER_RIGHT && p->shiftState != SHIFTER_LEFT) return;
    static constexpr double kSpeed[4] = {5.0, 10.0, 10.0, 15.0};
    double dx = p->shiftState * kSpeed[Difficulty()] * dt;
    // A blocked step ends the run for good.
    if (!CanMovePlatform(p, dx, 0.0)) {
        p->shiftState = SHIFTER_STOPPED;
        StopLoop(p);
        return;
    }
    MovePlatform(p, dx, 0.0);
    if (p->heroOn) HeroPlatformShift += dx;
    // Arrival is judged by passing work1, so a step that overshoots still stops the shifter.
    bool arrived = p->shiftState == SHIFTER_RIGHT ? p->x >= p->work1 : p->x <= p->work1;
    if (arrived) {
        p->shiftState = SHIFTER_STOPPED;
        StopLoop(p);
        return;
    }
    KeepLoop(p, kShifterLoop);
}

void RepositionPlatformClear(PlatformRecord* p) {
    // Set first, so UpdateCloud does not reposition this cloud again.
    p->placed = 1;
    // At most 20 passes; a pass in which nothing overlapped ends the loop.
    for (int pass = 0; pass < 20; pass++) {
        bool moved = false;
        for (int i = 0; i < HitBoxCount; i++) {
            PlatformRecord* q = HitBoxOwnerPlatform[i];
            // Platforms the hero rides are never the obstacle, and neither is this cloud.
            if (HitBoxKinds[i] != HITBOX_PLATFORM || !q || q == p || q->heroOn || q == HeroPlatform) continue;
            // Only boxes of platforms whose frameCount is lower than this one's count.
            if (q->frameCount >= p->frameCount) continue;
            const HitBox& b = HitBoxes[i];
            // Overlap here is horizontal only, with 10 px of slack on each side.
            if (!(b.x0 - 10.0 < p->x + p->width && p->x < b.x1 + 10.0)) continue;
            double x;
            // One time in three the cloud goes within ±80 px of the hero's platform, clamped to
            // 150..500-width. Otherwise it goes anywhere in 150..649-width.
            if (HeroPlatform && Rand15() % 3 == 0) {
                x = HeroPlatform->x - 80 + Rand15() % 160;
                if (x > 500 - p->width) x = 500 - p->width;
                if (x < 150.0) x = 150.0;
            } else {
                x = p->width >= 500 ? 150.0 : 150 + Rand15() % (500 - p->width);
            }
            MovePlatform(p, x - p->x, 0.0);
            moved = true;
        }
        if (!moved) break;
    }
}

void ResetMovingPieces() {
    // ChaosSwitchTimer, shared with the movers, is reset here too.
    SlideTimer = 0.0;
    ChaosSwitchTimer = 0.0;
    CloudCentred = 0;
    CloudSteeringArmed = 0;
    HeroLean = 0.0;
}
