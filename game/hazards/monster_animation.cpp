/*
 * Animates the monster that sits on a platform and plays its voices and warnings.
 * UpdatePlatformMonster picks the kind through MonsterKind and speaks the monster's name once as
 * it nears the screen. It then steps the frame with Tick, using featureTimer as the clock,
 * frameCount as the period and spikeState as the frame. The goat and hell voices are drawn so that
 * no sample plays twice in a row; the last ones heard live in file state that ResetMonsterVoices
 * clears. PlayHitBoxSound plays a crash at a hit box and scatters fragments over it.
 */
#include "game/hazards/monster_animation.h"

#include "framework/audio.h"
#include "framework/positional_sound.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "game/game_state.h"
#include "game/hazards/debris_particles.h"
#include "game/hazards/roaming_creatures.h"
#include "game/hero/camera.h"
#include "game/hero/landing_sounds.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"

namespace {

constexpr int kLocatorPing = 109;
constexpr int kVampire = 3;
constexpr int kHell = 6;
constexpr int32_t kChaosCreatureTag = 69;

int32_t LastGoatVoice;
int32_t LastHellVoice;

// A pitch factor of 0.90..1.09.
double RandomPitch() { return 0.9 + (Rand15() % 20) / 100.0; }

double MonsterX(const PlatformRecord* p) { return p->x + p->monsterOffset; }
double ScreenY(const PlatformRecord* p) { return p->depth - StageScroll.viewDepth; }

// A voice at the monster, scaled by pitch when one is given (0: none).
void PlayVoice(const PlatformRecord* p, int32_t sound, double volume, double pitch) {
    // Channel 0 means no sound started, so nothing is scaled.
    uint32_t channel = PlayPositionalSound(sound, MonsterX(p), ScreenY(p), 0.0, 500.0, 0.0, volume);
    if (channel != 0 && pitch != 0.0) ScaleChannelFrequency(channel, pitch);
}

// A random voice among count samples from first, never the last one heard.
int32_t FreshVoice(int32_t first, int count, int32_t* last) {
    // Redraws until the sample differs from *last, then records it. Both hell voice sets share one
    // record.
    int32_t sound = first + Rand15() % count;
    while (sound == *last) sound = first + Rand15() % count;
    *last = sound;
    return sound;
}

bool IsGoat(const PlatformRecord* p) {
    // Demo runs and Alps mode make every platform monster a goat. Chaos mode does so for kinds
    // 121..124 unless the column holds the creature tag.
    return DemoRunActive || AlpsMode ||
           (ChaosMode && p->kind >= 121 && p->kind <= 124 && p->gridColumn != kChaosCreatureTag);
}

// Kinds without a name return null, and nothing is spoken.
const char* SpokenName(int kind, const PlatformRecord* p) {
    switch (kind) {
    case kGoatMonster: return "Goat.";
    case 1: return p->variant != 0 ? "Mummy." : "Bones.";
    case 2: return "Dino.";
    case 3: return p->variant == 4 ? "Vicky." : "Vampire.";
    case 4: return p->variant != 0 ? "Roller." : "Walker.";
    case 6: return p->variant != 0 ? "Satyr." : "Succubus.";
    default: return nullptr;
    }
}

// The monster is spoken once, the first step its platform lies strictly
// inside the band 600..700 below the view top.
void WarnOfMonster(PlatformRecord* p, int kind) {
    if (!SpeechOn() || !GameSettings.speechDetailMonsters || p->announced || !SpeechVoiceReady() || GameOverFlag)
        return;
    double sy = ScreenY(p);
    // The bounds are strict. The announced flag set next keeps the warning to one.
    if (!(600.0 < sy && sy < 700.0)) return;
    p->announced = 1;
    bool pinged = kind == kGoatMonster || (kind >= 1 && kind <= 6);
    if (pinged && GameSettings.speechDetailPing) {
        // The pan follows x from the field centre. For example, x 650 gives (650-400)*0.4 = 100.
        int32_t pan = static_cast<int32_t>((p->x + p->monsterOffset - 400.0) * 0.4);
        PlaySample(kLocatorPing, pan, 0.5);
    }
    if (const char* name = SpokenName(kind, p)) SpeakText(name);
}

// Counts the frame timer down; true when the frame advanced.
bool Tick(PlatformRecord* p, double dt, int cycle) {
    // Adding the period instead of resetting keeps the overshoot. The frame wraps over cycle
    // frames, for example 0..7 for 8.
    p->featureTimer -= dt;
    if (p->featureTimer > 0.0) return false;
    p->featureTimer += p->frameCount;
    p->spikeState = cycle > 0 ? (p->spikeState + 1) % cycle : 0;
    return true;
}

void AnimateGoat(PlatformRecord* p, double dt) {
    if (Tick(p, dt, 8)) {
        int f = p->spikeState;
        // The goat bleats on frames 0, 3 and 6 while its direction is below 2.
        if ((f == 0 || f == 3 || f == 6) && p->direction < 2)
            PlayVoice(p, FreshVoice(249, 3, &LastGoatVoice), 0.7, RandomPitch());
    }
    // Goats warn here, because the caller returns before its own warning.
    if (!DemoRunActive) WarnOfMonster(p, kGoatMonster);
}

void AnimateVampire(PlatformRecord* p, double dt) {
    if (!Tick(p, dt, 7)) return;
    int f = p->spikeState;
    if (p->spikeTimer == 0.0 && (f == 3 || f == 6)) PlayLandingSound(p, true, false, true);
    // The move timer drops by one per frame advance, not by dt.
    p->moveTimer -= 1.0;
    if (p->moveTimer > 0.0) return;
    p->moveTimer = 0.0;
    RoamingCreature* creature = p->creatureLink;
    // When the count ends with movePeriod 0 and a linked active creature not yet released, the
    // creature is set free and the platform loses its monster.
    if (p->movePeriod == 0.0 && creature && creature->active && !creature->released) {
        // The vampire takes off: the platform is left plain.
        p->flags = PlatformPlain;
        creature->released = 1;
        p->creatureLink = nullptr;
        ReleaseLoopSound(&p->monsterLoop);
    }
}

void AnimateHell(PlatformRecord* p, double dt) {
    bool satyr = p->variant != 0;
    // An idle hell monster cycles 6 (satyr) or 7 frames and calls on frames 0 and 3. Otherwise its
    // move timer runs down and it cycles 4 frames.
    if (p->monsterPace == 0.0 && p->moveTimer == 0.0) {
        if (!Tick(p, dt, satyr ? 6 : 7)) return;
        if (p->spikeState == 0 || p->spikeState == 3) {
            int32_t sound = satyr ? FreshVoice(239, 4, &LastHellVoice) : FreshVoice(245, 3, &LastHellVoice);
            PlayVoice(p, sound, satyr ? 0.5 : 0.8, RandomPitch());
        }
        return;
    }
    if (p->moveTimer != 0.0) {
        p->moveTimer -= dt;
        if (p->moveTimer < 0.0) p->moveTimer = 0.0;
    }
    Tick(p, dt, 4);
    // Runs every step while the frame number is odd, not only when the frame advances.
    if (p->spikeState % 2 == 1) PlayVoice(p, satyr ? 241 : 245, satyr ? 0.5 : 0.8, 0.0);
}

void AnimateMummy(PlatformRecord* p, double dt) {
    // With movePeriod 0, a frame above 5 returns to 0. A movePeriod of 1 holds frame 6, and any
    // other non-zero value holds frame 7.
    if (p->movePeriod == 0.0 && p->spikeState > 5)
        p->spikeState = 0;
    else
        Tick(p, dt, 6);
    if (p->movePeriod == 1.0)
        p->spikeState = 6;
    else if (p->movePeriod != 0.0)
        p->spikeState = 7;
}

}  // namespace

int MonsterKind(const PlatformRecord* p) {
    if (IsGoat(p)) return kGoatMonster;
    // Monster mode 3 turns every monster before the bonus stage into a vampire; otherwise the
    // platform's stage picks the kind.
    bool vampires = GameModeValue(MODE_MONSTERS) == 3 && StageIndex < kBonusStage;
    if (vampires || (ChaosMode && p->gridColumn == kChaosCreatureTag)) return kVampire;
    return p->stage;
}

void UpdatePlatformMonster(PlatformRecord* p, double dt) {
    if (!(p->flags & PlatformMonster)) return;
    int kind = MonsterKind(p);
    if (kind == kGoatMonster) {
        AnimateGoat(p, dt);
        return;
    }
    WarnOfMonster(p, kind);
    switch (kind) {
    case 0: Tick(p, dt, 5); break;
    case 1:
        if (p->variant != 0)
            AnimateMummy(p, dt);
        else
            Tick(p, dt, p->spikeTimer == 0.0 ? 7 : 2);
        break;
    case 2: Tick(p, dt, 6); break;
    case kVampire: AnimateVampire(p, dt); break;
    case 4: Tick(p, dt, p->variant != 0 ? 6 : 10); break;
    case kHell: AnimateHell(p, dt); break;
    default: break;
    }
}

void PlayHitBoxSound(int index, bool quiet) {
    if (index < 0 || index >= HitBoxCount || index >= kHitBoxCapacity) return;
    const HitBox& b = HitBoxes[index];
    double cx = (b.x0 + b.x1) / 2.0, cy = (b.y0 + b.y1) / 2.0;
    if (!quiet) {
        // The loud crash plays sample 124 at 1.7 times its speed; the quiet one plays sample 54.
        uint32_t channel = PlayPositionalSound(124, cx, cy, 0.0, 500.0, 0.0, 0.8);
        if (channel != 0) ScaleChannelFrequency(channel, 1.7);
    } else {
        PlayPositionalSound(54, cx, cy, 0.0, 500.0, 0.0, 0.8);
    }
    double v = StageScroll.viewDepth;
    // A 3 by 3 grid of corners, edge midpoints and the centre, each a SpawnFallDebris burst of up
    // to four fragments.
    const double xs[3] = {b.x0, cx, b.x1};
    const double ys[3] = {b.y0, cy, b.y1};
    for (double y : ys)
        for (double x : xs) SpawnFallDebris(x, y + v);
}

void ResetMonsterVoices() {
    LastGoatVoice = 0;
    LastHellVoice = 0;
}
