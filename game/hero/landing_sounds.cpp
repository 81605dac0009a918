/*
 * Picks and plays the sound of a hero landing or step, or of a creature landing, on a platform.
 * PlayLandingSound handles tar first, then chooses a Voice from a belt's sound class, the bonus
 * stage's rules or the platform kind, and finally scales pitch and volume and plays it either
 * positioned at the platform or panned by x. LastTarSound makes successive tar steps alternate,
 * QuarterBonusGiven limits the quarter-score bonus to once per run, and a Void landing clears
 * VoidLoopPlaying. ResetLandingSounds clears the first two of these.
 */
#include "game/hero/landing_sounds.h"

#include <algorithm>
#include <cmath>

#include "framework/audio.h"
#include "framework/positional_sound.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"

int32_t LastTarSound;
uint8_t VoidLoopPlaying;
uint8_t QuarterBonusGiven;

namespace {

constexpr int kTarStep = 279;     // and 280
constexpr int kTarLanding = 276;  // to 278
constexpr int kSizzle = 104;
constexpr int kVoidLoop = 66;
constexpr int kBeltSoundClass = 4;
constexpr int kVoidCrystalClass = 9;
constexpr int kMallFloorClass = 10;
constexpr double kPositionalRange = 400.0;

// What a platform kind sounds like. A pitch of 0 leaves the sample as it is.
struct Voice {
    int sample = 0;
    double pitch = 0.0;
    bool sizzle = false;          // sample 104 plays with it
    bool sizzleCentred = false;   // the sizzle stays centred even at the platform
    bool quarterBonus = false;
};

Voice V(int sample, double pitch = 0.0) { return Voice{sample, pitch, false, false, false}; }
Voice Sizzling(int sample, double pitch = 0.0) { return Voice{sample, pitch, true, false, false}; }

// FrozenState chooses between samples 106 and 107, and the pitch is kept for either.
Voice HellVoice(double pitch) { return V(FrozenState ? 106 : 107, pitch); }

// Kind 32 speaks by what the platform carries.
Voice CarrierVoice(int contents) {
    switch (contents) {
    case 1: return V(93);
    case 3: return V(101);
    // Contents 4 sizzles like contents 3 but keeps the sizzle centred even when the sound is
    // placed at the platform.
    case 4: return Voice{101, 0.0, true, true, false};
    case 5: return V(101, 0.9);
    // Contents 6 is the only voice that pays the quarter-score bonus.
    case 6: return Voice{88, 0.0, false, false, true};
    default: return V(0);
    }
}

Voice RegularVoice(const PlatformRecord* p) {
    // The platform's stage field is what decides the variant for kinds 29, 31 and 32.
    int contents = p->stage;
    switch (p->kind) {
    case 1: case 2: case 3: return V(86);
    case 4: return V(95);
    case 5: return V(98);
    case 6: return V(93, 1.1);
    case 7: return V(93, 0.9);
    case 8: return V(93, 1.2);
    case 9: return V(91, 1.2);
    case 10: case 11: return V(88);
    case 12: return V(99);
    case 13: return V(99, 0.9);
    case 14: return V(91);
    case 15: return V(93);
    case 16: return V(89, 0.8);
    case 17: case 18: return V(89, 1.1);
    case 19: return V(92);
    case 20: return V(90);
    case 21: case 22: return V(89);
    case 23: return V(94, 1.2);
    case 24: return V(94, 1.1);
    case 25: return V(94);
    case 26: return V(94, 0.9);
    case 27: return V(94, 0.8);
    case 28: return V(97, 1.3);
    case 29: return V(contents == 2 ? 100 : 97, 1.2);
    case 30: return V(97, 1.1);
    case 31: return contents == 2 ? V(100, 1.1) : V(97);
    case 32: return CarrierVoice(contents);
    case 33: case 35: case 115: case 116: return V(88, 1.1);
    case 34: case 36: case 117: case 118: return V(88);
    case 37: case 38: case 39: case 41: case 42: case 119: case 120: return V(101);
    case 40: case 43: case 44: case 121: case 122: return V(101, 0.9);
    case 45: case 46: case 123: case 124: return V(101, 0.7);
    case 54: case 126: return Sizzling(88, 1.1);
    case 55: case 59: return Sizzling(88);
    case 56: case 57: case 58: case 60: case 61: return Sizzling(101);
    case 62: case 63: return Sizzling(101, 0.9);
    case 64: case 65: return Sizzling(101, 0.7);
    case 72: return V(105);
    case 73: return V(103, 1.2);
    case 74: return V(102, 1.3);
    case 75: return V(103, 1.0);
    case 76: return V(259, 1.0);
    case 77: return V(102);
    case 78: return V(100);
    case 79: case 80: return HellVoice(1.2);
    case 81: case 82: case 83: return HellVoice(1.1);
    case 84: case 85: return HellVoice(0.0);
    case 86: case 87: return HellVoice(0.9);
    case 88: return HellVoice(0.8);
    case 89: return V(225);
    case 100: case 101: case 102: case 103: return V(60);
    default: return V(0);
    }
}

// Speed class 3 and any unlisted class return 0, so the belt sample keeps its own pitch.
double BeltPitch(int speedClass) {
    switch (speedClass) {
    case 1: return 1.2;
    case 2: return 1.1;
    case 4: return 0.9;
    case 5: return 0.8;
    default: return 0.0;
    }
}

Voice BonusStageVoice(const PlatformRecord* p, bool step) {
    switch (DifficultyIndex) {
    case BONUS_MALL:
        // Rand15() % 2 picks sample 41 or 42 at random.
        if (p->soundClass == kMallFloorClass) return Voice{41 + Rand15() % 2, 0.0, false, false, false};
        return V(0);
    case BONUS_HEAVEN:
        return V(60);
    case BONUS_VOID: {
        Voice v = V(0);
        // The pitch ranges from 1.2 to 2.19: Rand15() % 100 gives 0..99, plus 50 and divided by
        // 100 gives 0.5..1.49, and adding 0.7 gives the final range.
        if (p->soundClass == kVoidCrystalClass) v = V(49, (Rand15() % 100 + 50) / 100.0 + 0.7);
        // Only a landing stops the looping sample 66; steps leave it playing.
        if (!step && VoidLoopPlaying) {
            VoidLoopPlaying = 0;
            StopSample(kVoidLoop);
        }
        return v;
    }
    default:  // the Game
        return V(0);
    }
}

}  // namespace

uint32_t PlayLandingSound(PlatformRecord* p, bool step, bool quiet, bool atPlatform) {
    // Steps are silent in the Mall bonus stage, and the return value 0 means nothing played.
    if (InBonusStage(BONUS_MALL) && step) return 0;
    double sourceX = atPlatform ? p->x + p->monsterOffset : HeroState.x;
    // Pan is centred at x 400, so x 650 gives 100 and x 150 gives -100.
    int32_t pan = static_cast<int32_t>(std::trunc((sourceX - 400.0) * 0.4));
    double screenY = p->depth - StageScroll.viewDepth;

    if (p->flags & PlatformTar) {
        if (step) {
            int r = Rand15() & 1;
            // If the random pick repeats the last step sample, it flips to the other one.
            // Consecutive tar steps therefore alternate between 279 and 280, and after a landing
            // resets LastTarSound to 0 the first step is random.
            if (kTarStep + r == LastTarSound) r ^= 1;
            LastTarSound = kTarStep + r;
            return PlaySample(kTarStep + r, pan, 0.2);
        }
        LastTarSound = 0;
        return PlaySample(kTarLanding + Rand15() % 3, pan, 0.8);
    }

    Voice voice;
    double volume = 1.0;
    // The belt class is tested before the stage, so belts sound sample 27 even in the bonus stage.
    if (p->soundClass == kBeltSoundClass) {
        voice = V(27, BeltPitch(p->cells));
        volume = 0.6;
    } else if (StageIndex == kBonusStage) {
        voice = BonusStageVoice(p, step);
        if (voice.sample == 41 || voice.sample == 42) volume = 0.75;
        if (voice.sample == 49) volume = 0.3;
    } else if (!ScriptedSceneActive) {
        voice = RegularVoice(p);
        if (voice.sizzle) {
            // The sizzle is positional only at a platform without sizzleCentred. Otherwise it is
            // panned, with the pan clamped to ±100, and it is quieter on a step.
            if (atPlatform && !voice.sizzleCentred)
                PlayPositionalSound(kSizzle, sourceX, screenY, 0.15, kPositionalRange, 0.0, 1.0);
            else
                PlaySample(kSizzle, std::clamp(pan, -100, 100), step ? 0.15 : 0.25);
        }
        // The bonus pays once per run. For example, a score of 8000 asks AddScore for 2000 points,
        // which AddScore may then scale.
        if (voice.quarterBonus && !QuarterBonusGiven) {
            QuarterBonusGiven = 1;
            AddScore(false, 3, false, GameScore / 4.0);
        }
    }
    if (voice.sample == 0) return 0;

    double pitch = voice.pitch;
    if (step) {
        // A step raises the pitch by half: 0.9 becomes 1.35, and an unchanged pitch of 0 becomes
        // 1.5.
        pitch = pitch != 0.0 ? pitch * 1.5 : 1.5;
        volume *= 0.4;
    }
    // Quiet takes precedence over atPlatform. For example, a belt at a platform gives 0.6 × 1.5 =
    // 0.9.
    if (quiet)
        volume *= 0.5;
    else if (atPlatform)
        volume *= 1.5;
    // A creature's landing at full volume would ask for 1.5: keep it in range.
    volume = std::clamp(volume, 0.0, 1.0);

    if (atPlatform) {
        uint32_t channel = PlayPositionalSound(voice.sample, sourceX, screenY, volume, kPositionalRange, 0.0, 1.0);
        // The frequency is scaled only when a channel was returned.
        if (channel != 0 && pitch != 0.0) ScaleChannelFrequency(channel, pitch);
        return channel;
    }
    if (pitch != 0.0) return PlaySamplePitched(voice.sample, pan, volume, pitch);
    return PlaySample(voice.sample, pan, volume);
}

// VoidLoopPlaying is left as it is here.
void ResetLandingSounds() {
    LastTarSound = 0;
    QuarterBonusGiven = 0;
}
