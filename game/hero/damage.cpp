/*
 * Applies hits to the hero and their side effects. DamageHero filters a hit through Ignored and
 * the game modes and sets invulnerability. It then either books the amount to a shield tally while
 * the bubble runs, or takes it off health, plays a cry, may clear the bonus and records statistics
 * by kind. Cries come from pools chosen by source, with the heroine's pools on difficulties 0 and
 * 3, and DrawChoice avoids repeating the previous cry code. AnnounceHealth speaks crossings of
 * health bands, and ResetDamageState restores the start values.
 */
#include "game/hero/damage.h"

#include <cmath>

#include "framework/audio.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "game/game_state.h"
#include "game/hero/bonus_meter.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_frame.h"
#include "game/scenes/award_stars.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"

// These hold fractional remainders between hits, so that only whole points reach the award stars.
double DamageAccumulator;
double ShieldAccumulator;
int32_t LastCry;
// The last band spoken and the health value at that moment; AnnounceHealth measures crossings from
// these.
int32_t HealthBandState = 100;
int32_t LastAnnouncedHealth = 30;

namespace {

constexpr int kDamageCategory = 10;
constexpr int kShieldCategory = 25;
constexpr double kHurtFaceTime = 8.0;
constexpr double kCeilingTime = 25.0;

// Only the first count entries of samples are used.
struct CryPool {
    int count;
    int samples[9];
};

// Cry pools by source 1..15, for the hero and for the heroine.
const CryPool kHeroCries[16] = {
    {0, {}},
    {3, {129, 137, 145}},
    {6, {126, 140, 141, 143, 144, 146}},
    {4, {128, 129, 137, 142}},
    {6, {128, 131, 134, 136, 138, 144}},
    {9, {126, 133, 135, 138, 140, 141, 143, 144, 146}},
    {6, {128, 132, 135, 141, 142, 146}},
    {8, {128, 129, 132, 134, 139, 141, 143, 145}},
    {9, {128, 130, 132, 133, 134, 135, 136, 138, 139}},
    {7, {127, 132, 138, 141, 144, 145, 147}},
    {5, {127, 136, 140, 141, 146}},
    {5, {129, 134, 137, 142, 144}},
    {7, {130, 131, 135, 138, 140, 143, 145}},
    {5, {127, 138, 139, 145, 147}},
    {6, {126, 140, 141, 143, 144, 146}},
    {0, {}},
};
const CryPool kHeroineCries[16] = {
    {0, {}},
    {4, {158, 161, 176, 177}},
    {3, {161, 169, 173}},
    {6, {153, 156, 166, 168, 170, 172}},
    {3, {163, 171, 174}},
    {7, {153, 159, 160, 162, 168, 169, 173}},
    {4, {157, 159, 162, 173}},
    {3, {172, 176, 177}},
    {4, {160, 163, 171, 174}},
    {6, {158, 160, 167, 168, 170, 175}},
    {9, {157, 158, 160, 161, 169, 172, 173, 174, 179}},
    {4, {154, 164, 167, 168}},
    {3, {157, 178, 179}},
    {6, {155, 156, 162, 165, 167, 175}},
    {3, {161, 169, 173}},
    {7, {153, 159, 160, 162, 168, 169, 173}},
};
// Last-cry codes: pool base (source x 16) plus the choice; deaths have
// their own bases.
constexpr int kHeroDeathBase = 1000;
// Both death bases lie above every pool code, which is at most 15 × 16 + 8 = 248, so death and
// pool codes never collide.
constexpr int kHeroineDeathBase = 1100;

bool Heroine() { return DifficultyIndex == 0 || DifficultyIndex == 3; }

bool EndlessVoid() { return InBonusStage(BONUS_VOID) && TutorialRun; }

// Draws one of count choices, never the one the last code recorded.
int DrawChoice(int base, int count) {
    // The draw is repeated while it equals the last code. For example, with base 32, count 6 and
    // LastCry 35, a draw of 3 is redrawn. With one choice no redraw happens, so the same code may
    // repeat.
    int choice = static_cast<int>(Rand15() % count);
    if (count > 1)
        while (base + choice == LastCry) choice = static_cast<int>(Rand15() % count);
    LastCry = base + choice;
    return choice;
}

// The cry sample for this hit, 0 for none.
int ChooseCry(bool dead, int source) {
    // The Chaos surprise hero uses fixed samples regardless of the pools.
    if (ChaosMode && ChaosSurpriseHero) {
        if (dead) return 319;
        if (source == 1) return 289;
        if (source == 7 || source == 10 || source == 12) return 318;
        return Rand15() % 2 ? 317 : 316;
    }
    if (dead) {
        static constexpr int kHeroDeaths[3] = {129, 130, 137};
        static constexpr int kHeroineDeaths[2] = {180, 181};
        if (Heroine()) return kHeroineDeaths[DrawChoice(kHeroineDeathBase, 2)];
        return kHeroDeaths[DrawChoice(kHeroDeathBase, 3)];
    }
    // Sources outside 1..15 and empty pools, such as source 15 for the hero, stay silent.
    if (source < 1 || source > 15) return 0;
    const CryPool& pool = Heroine() ? kHeroineCries[source] : kHeroCries[source];
    if (pool.count == 0) return 0;
    return pool.samples[DrawChoice(source * 16, pool.count)];
}

// Books whole points of an accumulator in an award category.
void BookAccumulated(double& accumulator, double amount, int category) {
    // For example, an accumulator of 0.6 plus 1.7 makes 2.3: 2 is booked and 0.3 carried over.
    // Only positive whole points are booked, and demos book nothing.
    accumulator += amount;
    double whole = std::trunc(accumulator);
    if (whole != 0.0 && !DemoRunActive && whole > 0.0) AwardStarStep(category, static_cast<uint32_t>(whole));
    accumulator -= whole;
}

bool Ignored(int kind) {
    if (CinematicActive || StageScroll.viewDepth < 0.0 || ScriptedSceneActive) return true;
    if (InBonusStage(BONUS_GAME) && !DemoRunActive) return true;
    if (kind == DAMAGE_TRAP_X666 && GameModeValue(MODE_DAMAGE) == 4) return true;
    if (EndlessVoid() && !DemoRunActive) return true;
    // These kinds still hurt during invulnerability.
    bool pierces = kind == DAMAGE_TOXIN || kind == DAMAGE_DEBRIS || kind == DAMAGE_ARROW || kind == DAMAGE_LASER;
    if (HeroState.invulnerable != 0.0 && !pierces) return true;
    return false;
}

void ResetBonusAfterHit() {
    // This runs after health is reduced, so "below 15" means the health left after the hit. Level
    // 20 is never lost, and hits taken on the shield never get here.
    bool resets = DifficultyIndex == 0 || DifficultyIndex == 1 || HeroState.health < 15.0 || DemoRunActive;
    if (!resets || BonusLevel >= 20) return;
    int before = BonusLevel;
    ClearBonusProgress();
    if (before > 0 && SpeechOn() && GameSettings.speechDetailScore && SpeechVoice.hasVoice && !DemoRunActive &&
        StageIndex < kBonusStage)
        SpeakText("bonus lost");
}

void BookStatistics(int kind, double amount, bool dead) {
    StageStatisticsRecord* stats = CurrentStageStatistics();
    if (!stats) return;
    // Other kinds outside 1..15 are not booked. The amount is truncated when stored per kind.
    if (kind == DAMAGE_PLAIN) {
        stats->groupADouble += amount;
        if (dead) stats->groupBDouble += 1.0;
    } else if (kind >= 1 && kind <= 15) {
        stats->groupA[kind - 1] += static_cast<uint32_t>(amount);
        if (dead) stats->groupB[kind - 1]++;
    }
}

}  // namespace

void ResetDamageState() {
    HealthBandState = 100;
    LastAnnouncedHealth = 30;
    // A run's cries depend on nothing from the run before: the same seed
    // gives the same run.
    LastCry = 0;
}

void DamageHero(bool longInvulnerability, int kind, int source, double amount) {
    if (Ignored(kind)) return;
    // A long invulnerability is three times the base period.
    double period = InvulnerabilityPeriod * (longInvulnerability ? 3.0 : 1.0);
    if (kind == DAMAGE_MONSTER) {
        // When monster mode is on in a regular stage, the hit is dropped before invulnerability is
        // set.
        if (GameModeValue(MODE_MONSTERS) != 0 && StageIndex < kBonusStage && !DemoRunActive) return;
        HeroState.invulnerable = period;
    } else if (kind == DAMAGE_DEBRIS) {
        int debris = GameModeValue(MODE_DEBRIS);
        if (debris != 0 && debris != 3 && !DemoRunActive) return;
    } else if (kind != DAMAGE_TOXIN && kind != DAMAGE_ARROW && kind != DAMAGE_LASER) {
        HeroState.invulnerable = period;
    }
    // Invulnerability has already been set by the time this source is dropped.
    if (ChaosMode && ChaosSurpriseHero && source == 9) return;
    if (HeroState.health == 0.0) return;

    if (!DemoRunActive) {
        // Demos always use the unscaled amount.
        switch (GameModeValue(MODE_DAMAGE)) {
            case 1: amount *= 0.5; break;
            case 2: return;
            case 3: amount *= 2.0; break;
            case 4: amount *= 666.0; break;
            default: break;
        }
    }
    double pitch = 1.0;
    if (ChaosMode && HeroScale < 0.7) {
        amount *= 1.5;
        pitch = 1.5;
    }

    // On the shield, health, cries, ceilingTimer, the bonus and statistics are all left as they
    // are.
    if (HeroState.bubbleTimer != 0.0) {
        BookAccumulated(ShieldAccumulator, amount, kShieldCategory);
        return;
    }

    // The clamp means the tally and statistics count only the health actually lost.
    if (amount > HeroState.health) amount = HeroState.health;
    HeroState.health -= amount;
    BookAccumulated(DamageAccumulator, amount, kDamageCategory);

    bool dead = HeroState.health <= 0.0;
    // For example, x 400 pans to 0 and x 650 pans to 100.
    int pan = static_cast<int>((HeroState.x - 400.0) * 0.4);
    if (dead) {
        HeroState.health = 0.0;
        // The previous cry is cut so that the death cry always plays.
        if (DamageSoundChannel) StopChannel(DamageSoundChannel);
        int cry = ChooseCry(true, source);
        double volume = ChaosMode && ChaosSurpriseHero ? 1.0 : 0.5;
        DamageSoundChannel = PlaySamplePitched(cry, pan, volume, pitch);
    } else {
        // A hit stays silent while ceilingTimer runs (except debris and arrows), during game over,
        // for toxin, or while the last cry still plays. The hurt face is shown only with a cry.
        bool quiet = (HeroState.ceilingTimer != 0.0 && kind != DAMAGE_DEBRIS && kind != DAMAGE_ARROW) ||
                     GameOverFlag || kind == DAMAGE_TOXIN ||
                     (DamageSoundChannel != 0 && IsChannelPlaying(DamageSoundChannel));
        if (!quiet) {
            int cry = ChooseCry(false, source);
            double volume = ChaosMode && ChaosSurpriseHero ? 1.0 : 0.5;
            DamageSoundChannel = cry ? PlaySamplePitched(cry, pan, volume, pitch) : 0;
            HurtPoseTimer = kHurtFaceTime;
        }
    }
    HeroState.ceilingTimer = kCeilingTime;

    ResetBonusAfterHit();
    BookStatistics(kind, amount, dead);
}

// The first matching band wins, and each band needs a crossing from the last spoken value. For
// example, from 30 a drop to 20 says "health at 75". A later 14 then says "half-dead", since 20 is
// above 15.
void AnnounceHealth() {
    if (GameOverFlag || PausedFlag || DemoRunActive || CinematicActive) return;
    int h = static_cast<int>(HeroState.health);
    int last = LastAnnouncedHealth;
    const char* text = nullptr;
    int state = HealthBandState;
    if (HealthBandState != 100 && h >= 30 && last < 30) {
        text = "health full";
        state = 100;
    } else if (HealthBandState != 75 && ((h >= 22 && last < 22) || (h <= 22 && last > 22))) {
        text = "health at 75";
        state = 75;
    } else if (HealthBandState != 50 && h >= 15 && last < 15) {
        text = "health back to 50";
        state = 50;
    } else if (HealthBandState != 50 && h <= 15 && last > 15) {
        text = "half-dead";
        state = 50;
    } else if (HealthBandState != 25 && h < 7 && last > 7) {
        text = "health critical";
        state = 25;
    }
    if (!text) return;
    SpeakText(text);
    HealthBandState = state;
    LastAnnouncedHealth = h;
}

// The cry of a hero falling out of the view: the death cry (a small Chaos
// hero cries higher, a tutorial hero put back lower).
void PlayHeroCry(bool tutorialReturn) {
    double pitch = ChaosMode && HeroScale < 0.7 ? 1.5 : 1.0;
    if (tutorialReturn) pitch = 0.8;
    // The source is ignored on the death path, but LastCry is still updated, so the next cry
    // avoids this one.
    int cry = ChooseCry(true, 1);
    int pan = static_cast<int>((HeroState.x - 400.0) * 0.4);
    if (cry) DamageSoundChannel = PlaySamplePitched(cry, pan, 0.5, pitch);
}
