/*
 * Runs the Game's pieces, platform records whose kind and variant give their role: runner 1,
 * player 0 or grabber 2. A landing calls TacklePlayerPiece, which bounces the hero, stuns the
 * piece through monsterPace, switches its role and moves the home score kept in BalloonCount.
 * UpdateGameOpponent moves each piece every step: it retargets monsterOffset through
 * FindOpponentOpening, steers towards it, lets its stun drive it down and pass on to pieces it
 * hits, and nudges it out of overlaps. Unstunned pieces climb, and a runner passing the top raises
 * GuestScore.
 */
#include "game/bonus/game_players.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/audio.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "game/bonus/balloons.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/run/stage_progress.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"

namespace {

constexpr int32_t kGrabSound = 188;
constexpr int32_t kFirstTackleSound = 183;
constexpr int32_t kCheerSound = 117;
constexpr int32_t kHeroCries[5] = {144, 146, 128, 132, 133};
constexpr double kMaxStun = 10.0;

// A hero at x 400 gives pan 0, at 650 gives 100 and at 150 gives -100.
int32_t HeroPan() { return static_cast<int32_t>((HeroState.x - 400.0) * 0.4); }

void SetRole(PlatformRecord* p, int kind) {
    p->kind = kind;
    // The variant follows the role: runner 1, grabber 2, anything else 0.
    p->variant = kind == kRunnerKind ? 1 : (kind == kGrabberKind ? 2 : 0);
}

void Announce(const char* format, int value) {
    // Speaks only with speech on, the score detail setting on and a voice ready; text longer than
    // 31 characters is cut off.
    if (!SpeechOn() || !GameSettings.speechDetailScore || !SpeechVoiceReady()) return;
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    SpeakText(text);
}

// The home score after a tackle, spoken; none once the fall has ended.
void ChangeHomeScore(int delta) {
    if (GameOverFlag) return;
    BalloonCount += delta;
    Announce("home %d", BalloonCount);
}

// rand % n for a span that may have shrunk to nothing.
int RandBelow(int n) { return n < 1 ? 0 : Rand15() % n; }

double HeroCentre() { return HeroState.x + 20.0; }
double Centre(const PlatformRecord* p) { return p->x + p->width / 2.0; }

// Climbing speeds up with progress: depth 5000 doubles it.
double RiseFactor() { return 1.0 + StageProgressDepth / 5000.0; }

}  // namespace

void PlayTackleSounds(int kind, double volume) {
    if (kind < 0 || kind > 4) return;
    int32_t pan = HeroPan();
    // Kinds 0..4 play the five samples from kFirstTackleSound; for Rand15() % 50 from 0 to 49 the
    // pitch runs from 0.9 to 1.145.
    PlaySamplePitched(kFirstTackleSound + kind, pan, volume, 1.0 + (Rand15() % 50 - 20) / 200.0);
    if (kind >= 3 && Rand15() % 3 == 0) PlaySample(kHeroCries[Rand15() % 5], pan, 0.4);
}

void TacklePlayerPiece(PlatformRecord* p, double screenY) {
    // The hero's y is set 85 px above the piece's surface before the bounce.
    HeroState.y = screenY - 85.0;
    int extra = SelectedStageRun ? 3 : 0;
    int kind = Rand15() % 5;
    // A player is only stunned: it keeps at most 4 of its old stun and adds 5 + Rand15() % 5 (plus
    // 3 in a selected stage run), so an old 7 becomes 4 + 5 + Rand15() % 5. There is no role or
    // score change and no grab sound.
    if (p->variant == 0) {
        HeroState.fallSpeed = -8.0;
        p->monsterPace = std::min(p->monsterPace, 4.0) + 5 + Rand15() % 5 + extra;
        PlayTackleSounds(kind, 0.8);
        return;
    }
    // A caught runner becomes a grabber (a player in other runs) and gives home a point.
    if (p->variant == 1) {
        HeroState.fallSpeed = -6.0;
        SetRole(p, SelectedStageRun ? kGrabberKind : kPlayerKind);
        p->monsterPace = 6 + Rand15() % 5 + extra;
        ChangeHomeScore(+1);
    } else if (BalloonCount <= 0) {
        HeroState.fallSpeed = -6.0;
        SetRole(p, kPlayerKind);
        p->monsterPace = 6 + Rand15() % 5;
    } else {
        // The grabber loses the ball and runs for the far side.
        HeroState.fallSpeed = -7.0;
        SetRole(p, kRunnerKind);
        // The new target mirrors the hero across x 320: a hero at 200 sends it towards 440.
        p->monsterOffset = 640.0 - HeroState.x;
        p->monsterPace = 7 + Rand15() % 5;
        ChangeHomeScore(-1);
    }
    PlaySamplePitched(kGrabSound, HeroPan(), 1.0, 1.0 + (Rand15() % 5 - 2) / 20.0);
    PlayTackleSounds(kind, 0.4);
}

void UpdateGamePlayerPiece(PlatformRecord* p, double) {
    // Only pieces flagged PlatformActor are changed.
    if (p->flags == PlatformActor && p->variant == 2 && BalloonCount == 0) SetRole(p, kPlayerKind);
}

// Tries up to 11 random candidates and measures distances from candidate plus half the width.
// Players take the first that is no farther from the hero than the old target. Runners and
// grabbers take the first that is at least as far and whose way from the piece's centre does not
// cross the hero. Without one, the old target is restored. A piece 60 px wide draws from 220 +
// RandBelow(360).
void FindOpponentOpening(PlatformRecord* p) {
    double old = p->monsterOffset;
    double half = p->width / 2.0;
    double hero = HeroCentre(), centre = Centre(p);
    double oldDistance = std::fabs(hero - (old + half));
    for (int tries = 0; tries < 11; tries++) {
        double candidate = 220 + RandBelow(420 - p->width);
        p->monsterOffset = candidate;
        double distance = std::fabs(hero - (candidate + half));
        if (p->variant == 0) {
            if (distance <= oldDistance) return;
        } else {
            double lo = std::min(centre, candidate + half), hi = std::max(centre, candidate + half);
            bool beyondHero = lo < hero && hero < hi;
            if (!beyondHero && distance >= oldDistance) return;
        }
    }
    p->monsterOffset = old;
}

void UpdateGameOpponent(PlatformRecord* p, double dt) {
    double sy = p->depth - StageScroll.viewDepth;
    // Stun pushes and the spikeTimer climb happen only while the screen y is between -500 and 650.
    bool inPlay = -500.0 < sy && sy < 650.0;
    // Moves made in this call: the platform's own box (the queries' base) is
    // where the platform update left it.
    double mx = 0.0, my = 0.0, travelled = 0.0;
    // Each test adds the moves already made in this call, so it asks about the piece's present
    // place.
    auto clear = [&](double dx, double dy) { return PlatformMoveIsClear(p, mx + dx, my + dy); };
    auto move = [&](double dx, double dy) {
        MovePlatform(p, dx, dy);
        mx += dx;
        my += dy;
    };

    // Within 20 px of its target, the piece picks a new one.
    if (std::fabs(Centre(p) - p->monsterOffset) < 20.0) FindOpponentOpening(p);

    double target = p->monsterOffset, centre = Centre(p), step = 0.3 * dt;
    // Outside a 20 px band around the target, the speed eases towards ±2 by 0.3 per unit; inside
    // the band it eases towards 0.
    if (centre < target - 20.0)
        p->moveSpeed = std::min(2.0, p->moveSpeed + step);
    else if (centre > target + 20.0)
        p->moveSpeed = std::max(-2.0, p->moveSpeed - step);
    else if (p->moveSpeed > 0.0)
        p->moveSpeed = std::max(0.0, p->moveSpeed - step);
    else
        p->moveSpeed = std::min(0.0, p->moveSpeed + step);

    // A stunned piece is driven down the screen by its stun. When that would overlap another
    // piece, the other takes 80 % of the stun (up to kMaxStun) and a new target, and this piece
    // keeps 30 % without moving.
    if (p->monsterPace != 0.0 && inPlay) {
        double d = p->monsterPace * dt;
        PlatformRecord* other = FindOverlappingPlatform(p, mx, my + d);
        if (!other) {
            move(0.0, d);
        } else {
            // Pushed into another piece: part of the stun passes on.
            other->monsterPace = std::min(kMaxStun, other->monsterPace + 0.8 * p->monsterPace);
            other->monsterOffset = 170 + RandBelow(460 - other->width);
            p->monsterPace *= 0.3;
        }
    }

    static constexpr int kNudges[8] = {1, -1, 2, -2, 3, -3, 4, -4};
    // To get out of an overlap it tries sideways nudges of 1 to 4 px each way within x 159..651,
    // then vertical ones; a piece still stuck below the screen drops 5 px.
    if (!clear(0.0, 0.0)) {
        for (int n : kNudges) {
            bool room = n > 0 ? p->x < 651 - n - p->width : p->x > 159 - n;
            if (room && clear(n, 0.0)) {
                move(n, 0.0);
                break;
            }
        }
    }
    if (!clear(0.0, 0.0)) {
        for (int n : kNudges) {
            if (clear(0.0, n)) {
                move(0.0, n);
                break;
            }
        }
    }
    if (!clear(0.0, 0.0) && sy > 650.0) move(0.0, 5.0);

    // The stun decays by 0.3 per unit down to 0, and a piece counts as stunned while any stun is
    // left.
    if (p->monsterPace > 0.0) p->monsterPace = std::max(0.0, p->monsterPace - 0.3 * dt);

    bool stunned = p->monsterPace != 0.0;
    double rise = RiseFactor();
    if (!stunned && inPlay) {
        // An unstunned piece in play climbs by its spikeTimer value per unit, scaled by
        // RiseFactor.
        double up = dt * p->spikeTimer * rise;
        if (clear(0.0, -up)) {
            move(0.0, -up);
            travelled += up;
        }
    }
    // Runners climb further, checked with a shorter probe: 0.6 per unit, or 1.1 in a selected
    // stage run, times RiseFactor.
    if (!stunned && p->variant == 1 && clear(0.0, -0.5 * dt)) {
        double up = (SelectedStageRun ? 1.1 : 0.6) * dt * rise;
        move(0.0, -up);
        travelled += up;
    }
    double run = p->moveSpeed * dt;
    // The bounds test uses one unit of speed, while the clearance test uses the dt-scaled move.
    double next = p->x + p->moveSpeed;
    if (159.0 < next && next < 641.0 - p->width && clear(run, 0.0)) {
        move(run, 0.0);
        travelled += std::fabs(run);
    }

    // A runner more than 30 px above the screen top scores for the guests only once, because it
    // turns into a player; every second goal also adds score.
    if (p->kind == kRunnerKind && p->depth - StageScroll.viewDepth < -30.0 && !GameOverFlag) {
        GuestScore++;
        PlaySamplePitched(kCheerSound, 0, 1.0, 0.9 + (Rand15() % 21) / 100.0);
        if (GuestScore % 2 == 0) AddScore(false, SCORE_PER_STEP, false, -500.0);
        SetRole(p, kPlayerKind);
        Announce("guests %d", GuestScore);
    }

    p->spikeState = 1;
    // The ball's roll follows the distance moved, and frameCount wraps within 0..15.
    p->work1 += 0.1 * travelled;
    p->frameCount = (std::max(p->frameCount, 0) + 1) % kBallSpinSteps;
}

void AdvanceHeroRunPhase(double dt) {
    // With speeds of 3 and 2 at dt 1, the clock gains 0.5.
    GameStageClock += 0.1 * (std::fabs(HeroState.speedX) + std::fabs(HeroState.fallSpeed)) * dt;
}
