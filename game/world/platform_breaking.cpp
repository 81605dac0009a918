/*
 * Handles broken platforms. It plays the break sound picked by a platform's landing-sound class,
 * counts each break towards the broken-platforms award, and throws up to eight flying pieces into
 * BreakPieces. Once per frame, BreakCollidingPlatforms finds platform boxes that overlap each
 * other, hazards that hit the ridden platform, and ridden platforms that leave the arena in
 * stage-selection runs. Each of these is broken by Shatter, which sets the depth to -600 so later
 * checks skip the platform.
 */
#include "game/world/platform_breaking.h"

#include "framework/audio.h"
#include "framework/positional_sound.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/scenes/awards.h"
#include "game/world/background_objects.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"

namespace {

constexpr int kBrokenPlatformsCategory = 9;
constexpr int kGenericBreakSound = 62;
constexpr int kGatesStage = 5;
constexpr double kOutOfPlay = -600.0;

// While any of these holds, breaks still show but are not counted.
bool CountingSuspended() { return GameOverFlag || DemoRunActive || CinematicActive || ScriptedSceneActive; }

void CountBreak() {
    if (!CountingSuspended()) AddAwardProgress(kBrokenPlatformsCategory, 1, false);
}

// The break sound of a landing-sound class and its pitch by width; 0 none.
int BreakSound(const PlatformRecord* p, double* pitch) {
    *pitch = 1.4 - 0.1 * p->cells;
    switch (p->soundClass) {
    case 1: return 124;
    case 2:
    case 5:
        // Classes 2 and 5 use a fixed sound at pitch 1.0 when the highest stage is the Gates.
        // Otherwise their pitch is at least 1.0.
        if (HighestStage == kGatesStage) {
            *pitch = 1.0;
            return 200;
        }
        if (*pitch < 1.0) *pitch = 1.0;
        return 12;
    case 3: *pitch -= 0.1; return 7;
    case 4: return 8;
    case 9: return 6;
    case 10: return 262;
    case 11: *pitch -= 0.2; return 260;
    // Other classes return 0: PlayPlatformBreak plays nothing but still counts the break.
    default: return 0;
    }
}

bool Overlap(const HitBox& a, const HitBox& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

bool HeroStandsOn(const PlatformRecord* p) { return p->heroOn || HeroPlatform == p; }

// Breaks a platform into pieces at (pieceX, its screen y - 20) and takes it
// out of play; a hero standing on it is let go with its sideways speed.
void Shatter(PlatformRecord* p, double pieceX) {
    // The hero is let go with the platform's steering speed as its sideways speed.
    if (HeroStandsOn(p)) {
        HeroPlatform = nullptr;
        HeroLean = 0.0;
        HeroStanding = 0;
        HeroState.speedX = p->monsterOffset;
    }
    CountBrokenPlatform(pieceX, p->depth - 20.0 - StageScroll.viewDepth);
    p->heroOn = 0;
    p->placed = 1;
    p->depth = kOutOfPlay;
}

}  // namespace

void PlayPlatformBreak(PlatformRecord* p, bool fromHero) {
    double screenY = p->depth - StageScroll.viewDepth;
    // Outside 50..600 on screen there is no sound and no count.
    if (!(screenY > 50.0 && screenY < 600.0)) return;
    double pitch;
    int sound = BreakSound(p, &pitch);
    if (sound != 0) {
        if (fromHero) {
            // A hero-caused break sounds from the platform; the pitch is applied only if a channel
            // was returned.
            uint32_t channel = PlayPositionalSound(sound, p->x, screenY, 0.0, 500.0, 0.0, 1.0);
            if (channel != 0) ScaleChannelFrequency(channel, pitch);
        } else {
            // Other breaks play unplaced, at 0.5 volume after game over and 0.8 before.
            PlaySamplePitched(sound, 0, GameOverFlag ? 0.5 : 0.8, pitch);
        }
    }
    CountBreak();
}

void CountBrokenPlatform(double x, double y) {
    PlayPositionalSound(kGenericBreakSound, x, y, 0.0, 500.0, 0.0, 1.0);
    CountBreak();
    int started = 0;
    for (BreakPiece& piece : BreakPieces) {
        // At most eight inactive pieces start; active ones are skipped, so fewer start when the
        // pool is busy.
        if (started == 8) break;
        if (piece.active != 0.0) continue;
        // Pieces start up to 15 px to either side and 10 px above or below. The speed follows the
        // offset: 8 px right gives speedX 1.0. They are drawn 80 px right and 30 px down of that
        // point.
        double px = x - 15 + Rand15() % 31;
        double py = y - 10 + Rand15() % 21;
        piece.speedX = (px - x) * 0.125;
        piece.speedY = (py - y) / 10.0;
        piece.x = px + 80.0;
        piece.y = py + 30.0;
        piece.kind = 100 + Rand15() % 4;
        piece.randomBits[0] = Rand15() % 2;
        piece.randomBits[1] = Rand15() % 2;
        piece.fadeSpeed = (5 + Rand15() % 10) / 100.0;
        piece.alpha = 1.0;
        piece.active = 1.0;
        started++;
    }
}

void BreakCollidingPlatforms(double dt) {
    // After game over nothing breaks.
    if (GameOverFlag) return;
    auto isPlatformBox = [](int i) {
        return HitBoxKinds[i] == HITBOX_PLATFORM && HitBoxOwnerPlatform[i] != nullptr &&
               HitBoxOwnerPlatform[i]->depth != kOutOfPlay;
    };
    // Colliding pairs: both owners break, each once however many boxes it
    // meets. The pairs are found first, so that every box still counts.
    static PlatformRecord* colliding[kHitBoxCapacity];
    int collidingCount = 0;
    auto mark = [&collidingCount](PlatformRecord* p) {
        for (int k = 0; k < collidingCount; k++)
            if (colliding[k] == p) return;
        colliding[collidingCount++] = p;
    };
    for (int i = 0; i < HitBoxCount; i++) {
        if (!isPlatformBox(i)) continue;
        for (int j = i + 1; j < HitBoxCount; j++) {
            // A platform's own boxes never collide with each other.
            if (!isPlatformBox(j) || HitBoxOwnerPlatform[j] == HitBoxOwnerPlatform[i]) continue;
            if (!Overlap(HitBoxes[i], HitBoxes[j])) continue;
            mark(HitBoxOwnerPlatform[i]);
            mark(HitBoxOwnerPlatform[j]);
        }
    }
    // Shattered platforms sit at -600, so the checks below pass over them.
    for (int k = 0; k < collidingCount; k++) Shatter(colliding[k], colliding[k]->x - 40.0);
    // A hazard that meets the platform under the hero breaks it.
    for (int i = 0; i < HitBoxCount; i++) {
        if (HitBoxKinds[i] != HITBOX_HAZARD) continue;
        for (int j = 0; j < HitBoxCount; j++) {
            if (!isPlatformBox(j) || !HeroStandsOn(HitBoxOwnerPlatform[j])) continue;
            if (Overlap(HitBoxes[i], HitBoxes[j])) Shatter(HitBoxOwnerPlatform[j], HitBoxOwnerPlatform[j]->x - 40.0);
        }
    }
    // In a run from the stage selection the ridden platform may not leave
    // the arena.
    PlatformRecord* ridden = HeroPlatform;
    if (SelectedStageRun && ridden && ridden->depth != kOutOfPlay) {
        // The next x uses the ridden platform's steering speed.
        double next = ridden->x + ridden->monsterOffset * dt;
        // The pieces start 30 px left of the point in the right half and 50 px left in the left
        // half.
        if (next > 575.0 || next < 147.0) Shatter(ridden, next - (next >= 400.0 ? 30.0 : 50.0));
    }
}
