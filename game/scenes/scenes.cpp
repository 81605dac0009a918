/*
 * Runs the intro and ending scenes from timed script tables. Each update, RunSceneCommand fetches
 * at most one command once the scene's clock has passed that command's time, and ExecuteCommand
 * turns it into figure moves, animation switches, dialogue bubbles, sounds and effects on one
 * SceneActorRecord. UpdateSceneActors is the per-frame step: it animates and dresses the two
 * figures, moves them, ages moods and bubbles, then advances the intro's cinematic clock or the
 * ending's fade and script clock. The intro uses record 0 with IntroScript, and the ending uses
 * record 1 with the SceneScript row that SetUpEndingScene picks.
 */
#include "game/scenes/scenes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/audio.h"
#include "framework/clock.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/front_end_state.h"
#include "frontend/tutorial/tutorial_state.h"
#include "game/game_state.h"
#include "game/hazards/falling_debris.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/score_multiplier.h"
#include "game/run/game_frame.h"
#include "game/run/game_over.h"
#include "game/run/stage_start.h"
#include "game/scenes/ending_gates.h"
#include "game/scenes/scene_scripts.h"
#include "platform/rand15.h"
#include "render/effects/devils.h"

int32_t CaptionSpeechState;
DialogueBubble DialogueBubbles[kDialogueBubbles];
IntroSceneRecord IntroScene;
SceneActorRecord SceneActors[2];
IntroEffectsRecord IntroEffects;
uint8_t EndingActive;
uint8_t SpecialContinuationFading;
double CinematicCameraOffset;
double SceneScroll;

namespace {

// Script number -1 selects IntroScript and record 0 in ScriptTable and RecordOf; 0 and 1 select an
// ending row and record 1.
constexpr int kIntroScript = -1;
constexpr int kStepSound = 88;
constexpr int kIntroStepSound = 322;
constexpr int kCastleThunder = 287;
constexpr int kResumeSound = 116;
constexpr int kBreathSound = 314;
constexpr int kIntroMusicStream = 12;
// Added to a falling figure's fall speed, and to the intro gate's speed, per unit of dt.
constexpr double kGravity = 0.7;

// The ending script being played: 0 the heroine's, 1 the hero's.
int EndingScript;

// Difficulties 0 and 3 belong to the heroine and 1 and 2 to the hero, the same split
// EndingHeroTrack uses.
bool HeroineDifficulty() { return DifficultyIndex == 0 || DifficultyIndex == 3; }
bool SoundOff() { return NoSoundFlag || GameSettings.soundLevel == 0; }

// Pans around the screen centre 400: x 600 gives (200)*0.4 = 80, and x 150 gives -100.
int32_t PanOf(double x) { return static_cast<int32_t>((x - 400.0) * 0.4); }

// The intro has 153 commands and each ending row has 130 slots; script & 1 keeps any other number
// inside the two rows, so 2 would read row 0.
const SceneCommand* ScriptTable(int script, int& count) {
    if (script == kIntroScript) {
        count = kIntroCommands;
        return IntroScript;
    }
    count = kEndingScriptSlots;
    return SceneScript[script & 1];
}

SceneActorRecord& RecordOf(int script) {
    return SceneActors[script == kIntroScript ? kIntroActor : kEndingActor];
}

// An ending's lastOpcode starts at 0 (kSceneEnd) before any command runs, so callers also check
// commandIndex.
bool IsEndCommand(int32_t opcode) { return opcode == kSceneEnd || opcode == kSceneEndAlternate; }

// The heroine's further part: her ending went on past its end command with
// every very hard stage cleared.
bool ContinuationEarned() { return AllVeryHardStagesCleared(); }

// --- Commands -----------------------------------------------------------

void EndIntro(int32_t argument) {
    bool heroine = HeroineDifficulty();
    // Only the end command whose argument names the difficulty's character ends the intro (0 on
    // heroine difficulties, 1 otherwise); the other is passed over and the script goes on with the
    // next command.
    if (!((argument == 0 && heroine) || (argument == 1 && !heroine))) return;
    CinematicActive = 0;
    StartStage(START_AFTER_INTRO);
}

void StartScreenFade() {
    // UpdateEndingFade does nothing while alpha is exactly 0, so this lifts it just off 0 to start
    // a fade; a fade already under way is not set back.
    if (ScreenFadeAlpha < 0.01) ScreenFadeAlpha = 0.01;
}

void EndEnding(SceneActorRecord& rec, int32_t argument) {
    // Argument 1 with the continuation earned and without very high contrast starts the quick fade
    // into the heroine's further part; any other end runs game over once and starts the slow fade.
    if (argument == 1 && ContinuationEarned() && !VeryHighContrast()) {
        // Fade to black into the further part.
        ScreenFadeAlpha = 0.01;
        FadeToBlack[0] = 1;
        rec.hold = 40;
        SpecialContinuationFading = 1;
        return;
    }
    if (!GameOverFlag) HandleGameOver();
    StartScreenFade();
}

// Some lines show a mood over a figure; it starts over with each such line.
void ShowLineMood(SceneActorRecord& rec, int32_t id) {
    // Every matching row is applied, so one line can set moods on both figures; figure & 1 keeps
    // the index at 0 or 1.
    for (int i = 0; i < kLineMoods; i++) {
        if (LineMoods[i].id != id) continue;
        SceneFigureTrack& t = rec.track[LineMoods[i].figure & 1];
        t.mood = LineMoods[i].mood;
        t.moodTime = 0.0;
        t.moodFrame = 0;
    }
}

// The timer is left as it was; opcode 11 copies it from the intro's second layer and opcode 14
// zeroes it.
void SetLayerAnimation(SceneAnimationLayer& layer, int32_t animation, double period) {
    layer.animation = animation;
    layer.period = period;
    layer.frame = 0;
}

void ExecuteCommand(int script, SceneActorRecord& rec, const SceneCommand& c) {
    bool intro = script == kIntroScript;
    bool heroine = HeroineDifficulty();
    // c.sample picks the figure for moves, falls and jumps: 1 is the second figure, any other
    // value the first.
    SceneFigureTrack& figure = rec.track[c.sample == 1 ? 1 : 0];
    switch (c.opcode) {
    case 0:
    case 28:
        if (intro)
            EndIntro(c.argument);
        else
            EndEnding(rec, c.argument);
        break;
    case 2:
        // In the intro, the horizontal move timed at clock 4670 is skipped.
        if (intro && c.time == 4670) break;
        // Scripts give speeds scaled by 0.8: value 5 moves 4 per unit. A zero timer makes MoveAxis
        // use the speed.
        figure.speedX = c.value * 0.8;
        figure.moveTimerX = 0.0;
        figure.targetX = c.argument;
        break;
    case 3:
        figure.speedY = c.value * 0.8;
        figure.moveTimerY = 0.0;
        figure.targetY = c.argument;
        break;
    case 4:
        // Opcodes 4 and 5 move by timer instead: the figure covers the remaining distance in even
        // steps until the timer runs out.
        figure.speedX = 0.0;
        figure.moveTimerX = c.value;
        figure.targetX = c.argument;
        break;
    case 5:
        figure.speedY = 0.0;
        figure.moveTimerY = c.value;
        figure.targetY = c.argument;
        break;
    case 6: rec.track[0].facing = c.argument; break;
    case 7: rec.track[1].facing = c.argument; break;
    case 8:
    case 9:
    case 26: {
        uint8_t speaker = c.opcode == 8 ? 0 : (c.opcode == 9 ? 1 : 2);
        // The command's value becomes the bubble's drawing key and its argument the bubble's
        // duration.
        AddDialogueBubble(speaker, c.sample, c.argument, static_cast<int32_t>(c.value));
        if (c.text) SpeakText(c.text);
        ShowLineMood(rec, c.sample);
        break;
    }
    case 10:
        // These time stamps leave the first layer's animation unchanged: 4670 and 4690 in the
        // intro, 4700 in the ending.
        if (intro ? (c.time == 4670 || c.time == 4690) : c.time == 4700) break;
        SetLayerAnimation(rec.layer[0], c.argument, c.value);
        rec.track[0].mode = c.argument;
        if (c.argument == 31) rec.layer[0].bounceTimer = 25.0;
        break;
    case 11:
        SetLayerAnimation(rec.layer[1], c.argument, c.value);
        // In the intro record this copies the layer's own timer, leaving it as it was.
        rec.layer[1].timer = SceneActors[kIntroActor].layer[1].timer;
        rec.track[1].mode = c.argument;
        // AnimateLayer counts this down by one each time animation 26 wraps back to frame 0.
        if (c.argument == 26) rec.layer[1].count = c.sample;
        break;
    case 12:
        // Falls and jumps act only in the intro, or in the ending while EndingWalkState is
        // nonzero.
        if (intro || EndingWalkState != 0) {
            figure.speedY = 0.0;
            figure.moveTimerY = 0.0;
            // y grows downwards, so a negative fall speed lifts the figure first: value 7 gives
            // -7, which gravity 0.7 cancels after 10 units before the figure drops back to its
            // floor.
            figure.fallSpeed = -c.value;
        }
        break;
    case 13:
        if (intro || EndingWalkState != 0) {
            // MoveFigure ends the jump after four ticks of 6 units, or of 8 units when jumpState
            // is 2.
            figure.jumpState = c.argument;
            figure.jumpHeight = c.value;
            figure.jumpTimer = 0.0;
            figure.jumpCount = 0;
        }
        break;
    case 14:
        SetLayerAnimation(rec.layer[2], c.argument, c.value);
        rec.layer[2].timer = 0.0;
        rec.layer[2].count = 0;
        break;
    case 15:
        // Any positive effect timer keeps AnimateIntroEffects raising the light and dropping the
        // gate.
        if (intro) rec.effectTimers[0] = 1.0;
        break;
    case 16: rec.arrived = 1; break;
    case 17:
        rec.effectTimers[0] = 1.0;
        SpawnSpark(380.0, 590.0, 1, 0.0);
        SpawnSpark(420.0, 590.0, 1, 0.0);
        SpawnSpark(400.0, 590.0, 1, 0.0);
        break;
    case 18:
        if (!intro) break;
        if (c.argument == 1) {
            rec.effectTimers[0] = 1.0;
            SpawnSpark(440.0, 590.0, 1, 0.0);
        } else {
            rec.effectTimers[1] = 1.0;
            SpawnSpark(360.0, 590.0, 1, 0.0);
        }
        break;
    case 19:
        // Only the argument matching the difficulty's character (0 heroine, 1 hero) marks the
        // record and fades out the intro music.
        if ((c.argument == 0 && heroine) || (c.argument == 1 && !heroine)) {
            rec.ownCharacter = 1;
            FadeOutStream(kIntroMusicStream, 2000);
        }
        break;
    case 20: {
        int32_t a = c.argument;
        if (a == 1) {
            PlaySamplePitched(203, 120, 0.5, 1.5);
            PlaySamplePitched(248, 120, 0.3, 1.5);
            rec.sceneState = 0;
            rec.demonPose = 0;
        } else if (a == 2 || a == 11) {
            rec.sceneState = 1;
        } else if (a >= 3 && a <= 7) {
            // Arguments 3..7 map in order to demon poses 1, 0, 10, 11 and 14.
            static constexpr int32_t kDemonPoses[5] = {1, 0, 10, 11, 14};
            rec.demonPose = kDemonPoses[a - 3];
        } else if (a == 10) {
            rec.demonPose = 0;
            rec.poseFlags = 0;
            rec.pose = 0;
            rec.poseTimer = 0.0;
        } else if (a >= 12 && a <= 17) {
            // Arguments 12..17 set flag bits 0..5, so 14 adds 4; the flags build up until argument
            // 10 clears them.
            rec.poseFlags |= 1u << (a - 12);
            if (a == 16) PlaySamplePitched(256, 4, 1.0, 1.3);
        } else if (a >= 20 && a <= 30) {
            // Our scripts also choose the hero's ending pose cycle here.
            rec.poseMode = a;
        }
        break;
    }
    case 21: {
        // A value of 0 or less takes the default volume: 0.6 in the intro, 0.8 in the ending.
        double volume = c.value > 0.0 ? c.value : (intro ? 0.6 : 0.8);
        PlaySample(c.argument, PanOf(rec.track[1].x), volume);
        break;
    }
    case 22:
        // Sample 273 is not played on heroine difficulties.
        if (c.argument == 273 && heroine) break;
        PlaySample(c.argument, PanOf(rec.track[0].x), 1.0);
        break;
    case 23:
        // Debris falls at x 210, 230, ..., 590: twenty pieces at the view depth plus 320.
        for (int x = 210; x <= 590; x += 20) SpawnFallDebris(x, StageScroll.viewDepth + 320.0);
        break;
    case 27:
        rec.layer3Alternate = c.argument;
        rec.layer3AlternatePeriod = c.value;
        if (c.argument == 22) PlaySamplePitched(203, -8, 0.3, 2.0);
        break;
    case 29:
        if (!SoundOff()) StopSample(c.argument);
        break;
    case 30: {
        double volume = c.value > 0.0 ? c.value : 1.0;
        // On hero difficulties the sound is panned to -8 rather than following the first figure.
        int32_t pan = heroine ? PanOf(rec.track[0].x) : -8;
        PlaySample(c.argument, pan, volume);
        if (!SoundOff()) PlaySample(kBreathSound, pan, volume);
        break;
    }
    default: break;  // 1, 24 and 25 do nothing
    }
}

// --- Figures --------------------------------------------------------------

// A figure standing on its floor at x, facing 1 (right) or -1.
void PlaceFigure(SceneFigureTrack& t, double x, int32_t floor, int32_t facing) {
    // Setting both targets to the position keeps MoveAxis from pulling the figure, and y equal to
    // the floor keeps it from falling.
    t.x = x;
    t.y = floor;
    t.floorY = floor;
    t.facing = facing;
    t.targetX = static_cast<int32_t>(x);
    t.targetY = floor;
}

void PlayFrameSound(bool intro, const SceneFigureTrack& t, uint8_t kind) {
    int32_t pan = PanOf(t.x);
    int32_t step = intro ? kIntroStepSound : kStepSound;
    if (kind == 1) PlaySamplePitched(step, pan, 0.4, 1.5);
    if (kind == 2) PlaySamplePitched(step, pan, 0.4, 1.8);
    // Kind 0 and any kind above 3 play nothing; kind 3 picks sample 249, 250 or 251 from Rand15().
    if (kind == 3) PlaySamplePitched(249 + Rand15() % 3, pan, 0.2, 1.3);
}

// Runs a layer's frame timer; each period the next frame's picture,
// offsets and sound are applied.
void AnimateLayer(bool intro, SceneAnimationLayer& layer, const SceneFigureTrack& t, double dt, bool immediate) {
    // The bounce runs down even when the layer shows no valid animation.
    if (layer.bounceTimer > 0.0) layer.bounceTimer = std::max(0.0, layer.bounceTimer - dt);
    if (layer.animation < 0 || layer.animation >= kSceneAnimations) return;
    const SceneAnimation& a = SceneAnimations[layer.animation];
    if (a.count <= 0) return;
    bool stepped = immediate;
    // A period of 0 or less freezes the frame, though an immediate update still applies the
    // current frame's picture.
    if (layer.period > 0.0) {
        layer.timer += dt;
        // Catches up every period that dt covers: period 6, timer 4 and dt 9 step two frames and
        // leave the timer at 1.
        while (layer.timer >= layer.period) {
            layer.timer -= layer.period;
            layer.frame = (layer.frame + 1) % a.count;
            stepped = true;
            if (layer.animation == 26 && layer.frame == 0 && layer.count > 0) layer.count--;
            // Immediate updates step silently, so set-up makes no frame sounds.
            if (!immediate) PlayFrameSound(intro, t, a.frames[layer.frame].sound);
        }
    }
    // The picture and offsets are rewritten only on a step or an immediate update; otherwise they
    // keep their last values.
    if (!stepped) return;
    const SceneFrame& f = a.frames[layer.frame % a.count];
    layer.picture = f.picture;
    layer.offsetX = f.offsetX;
    layer.offsetY = f.offsetY;
}

// The figure's sheets and half for the picture its animation shows.
void DressFigure(SceneFigureTrack& t, SceneCast cast, int32_t picture) {
    // The figure's sheets and half come from its cast and its layer's current picture.
    const StoryCell cell = StoryCellOf(cast, picture);
    t.sheetLeft = cell.sheetLeft;
    t.sheetRight = cell.sheetRight;
    t.half = cell.half;
}

// A mood's icon steps its frames as its time runs; the mood ends with its time.
void StepMood(SceneFigureTrack& t, double dt) {
    if (t.mood == 0) return;
    t.moodTime += dt;
    if (t.moodTime >= kMoodLength) {
        t.mood = 0;
        t.moodTime = 0.0;
        t.moodFrame = 0;
        return;
    }
    // The icon advances every 6 units: at moodTime 13 it shows frame 2, and at 100 the mood is
    // cleared.
    t.moodFrame = static_cast<int32_t>(t.moodTime / kMoodFramePeriod);
}

// Moves a value towards its target: over the rest of its timer, or at its speed.
void MoveAxis(double& pos, double& speed, double& timer, int32_t target, double dt) {
    if (timer > 0.0) {
        // Covers dt/timer of the remaining distance each call, which is linear overall: from 100
        // to 200 with timer 10, dt 2 reaches 120 and then 140. The last call, with dt at least the
        // timer, lands exactly on the target.
        double share = dt >= timer ? 1.0 : dt / timer;
        pos += (target - pos) * share;
        timer = std::max(0.0, timer - dt);
        return;
    }
    if (speed == 0.0) return;
    // Only the speed's size counts; the direction comes from the target. Within one step the
    // position snaps to the target and the speed drops to 0, which ends the move.
    double step = std::abs(speed) * dt;
    if (std::abs(target - pos) <= step) {
        pos = target;
        speed = 0.0;
    } else {
        pos += target > pos ? step : -step;
    }
}

void MoveFigure(SceneFigureTrack& t, double dt) {
    MoveAxis(t.x, t.speedX, t.moveTimerX, t.targetX, dt);
    // A vertical move takes priority over falling, so gravity waits until it ends.
    if (t.speedY != 0.0 || t.moveTimerY > 0.0) {
        MoveAxis(t.y, t.speedY, t.moveTimerY, t.targetY, dt);
    } else if (t.y < t.floorY || t.fallSpeed < 0.0) {
        // Without a vertical move the figure falls to its floor.
        t.y += t.fallSpeed * dt;
        t.fallSpeed += kGravity * dt;
        if (t.y >= t.floorY) {
            t.y = t.floorY;
            t.fallSpeed = 0.0;
        }
    }
    // jumpHeight is not used here; this only counts the jump's ticks.
    if (t.jumpState != 0) {
        t.jumpTimer += dt;
        double every = t.jumpState == 2 ? 8.0 : 6.0;
        while (t.jumpTimer >= every) {
            t.jumpTimer -= every;
            if (++t.jumpCount >= 4) {
                t.jumpState = 0;
                t.jumpCount = 0;
                t.jumpTimer = 0.0;
                break;
            }
        }
    }
}

// The hero's ending: the poses step by the pose mode.
void StepHeroPose(SceneActorRecord& rec, double dt) {
    // The pose steps each time the timer drops below 0, which then reloads it with posePace.
    rec.poseTimer -= dt;
    if (rec.poseTimer >= 0.0) return;
    rec.poseTimer = rec.posePace;
    int32_t& pose = rec.pose;
    switch (rec.poseMode) {
    // Mode 20 loops poses 0..3; modes 22, 30 and 29 climb to 3, 2 or 4 and hold there; mode 28
    // holds 0.
    case 20: pose = (pose + 1) % 4; break;
    case 22: pose = std::min(pose + 1, 3); break;
    case 30: pose = std::min(pose + 1, 2); break;
    case 29: pose = std::min(pose + 1, 4); break;
    case 28: pose = 0; break;
    case 23:
        pose = pose == 0 ? 1 : 0;
        // The idle mode 23 toggles between poses 0 and 1 and adds a random wait of 10 plus
        // Rand15() % 20.
        rec.poseTimer += 10 + Rand15() % 20;
        break;
    case 24:
    case 25: {
        // Modes 24 and 25 play through once (25 holding its second pose 50 units longer), then
        // fall back to idle mode 23 at pace 7.
        int32_t top = rec.poseMode == 24 ? 2 : 3;
        pose++;
        if (rec.poseMode == 25 && pose == 1) rec.poseTimer += 50.0;
        if (pose >= top) {
            pose = 0;
            rec.poseMode = 23;
            rec.posePace = 7.0;
            rec.poseTimer = 17 + Rand15() % 20;
        }
        break;
    }
    default: break;
    }
}

void UpdateBubbles(double dt) {
    for (DialogueBubble& b : DialogueBubbles) {
        // An expiring bubble's slot is cleared in place. The gap it leaves is closed by the next
        // AddDialogueBubble sort.
        if (b.id == 0) continue;
        b.timeLeft -= dt;
        if (b.timeLeft > 0.0) continue;
        int32_t id = b.id;
        b = DialogueBubble{};
        // Every rule for the expired id clears the bubbles it names; zero entries in removes are
        // skipped.
        for (int r = 0; r < kBubbleExpiryRules; r++) {
            if (BubbleExpiryRules[r].id != id) continue;
            for (int32_t gone : BubbleExpiryRules[r].removes)
                for (DialogueBubble& other : DialogueBubbles)
                    if (gone != 0 && other.id == gone) other = DialogueBubble{};
        }
    }
}

void UpdateEndingFade(SceneActorRecord& rec, double dt) {
    if (ScreenFadeAlpha == 0.0 || VeryHighContrast()) return;
    // From 0.01, the continuation fade reaches black in about 50 units, an earned ending in about
    // 180 and a plain one in about 248.
    double rate = SpecialContinuationFading ? 0.02 : (ContinuationEarned() ? 0.0055 : 0.004);
    ScreenFadeAlpha = std::min(1.0, ScreenFadeAlpha + rate * dt);
    if (!SpecialContinuationFading || ScreenFadeAlpha < 1.0) return;
    // Black: the further part starts, its figures coming out of the dark.
    SpecialContinuationFading = 0;
    // Black restarts the ending script at command 90 with clock 3800, clears sounds and bubbles,
    // and puts the figures back in the dark.
    rec.commandIndex = kContinuationCommand;
    rec.clock = kContinuationClock;
    StopAllSamples();
    ClearDialogueBubbles();
    rec.finalAlpha = 0.0;
}

void RunEndingClock(SceneActorRecord& rec, double dt) {
    rec.clock += dt;
    // After an end command, the script continues only past the continuation's end (argument 1,
    // continuation earned). An exit fade in progress also stops it.
    bool ended = rec.commandIndex > 0 && IsEndCommand(rec.lastOpcode);
    bool goesOn = !ended || (rec.lastArgument == 1 && ContinuationEarned());
    if (!goesOn || ExitFade.state != 0) return;
    if (rec.commandIndex >= kEndingScriptSlots) return;
    // At most one command runs per update, even when several are due.
    if (SceneScript[EndingScript][rec.commandIndex].time < rec.clock) RunSceneCommand(EndingScript);
}

// The intro's light, gate, flames and devils.
void AnimateIntroEffects(SceneActorRecord& rec, double d) {
    IntroEffectsRecord& e = IntroEffects;
    if (rec.effectTimers[0] > 0.0) {
        e.lightTimer += d;
        // The light rises with growing speed, which speeds up more after 20 units and stops at y
        // -200. The gate falls with gravity until y 506, and the flames grow to 140.
        e.lightSpeed += (e.lightTimer >= 20.0 ? 3.0 : 0.8) * d;
        e.lightY = std::max(-200.0, e.lightY - e.lightSpeed * 0.01 * d);
        e.gateSpeed += kGravity * d;
        e.gateY = std::min(506.0, e.gateY + e.gateSpeed * 0.1 * d);
    }
    if (rec.effectTimers[1] > 0.0) e.flameHeight = std::min(140.0, e.flameHeight + d);

    // A tiny start value makes the devils begin once sceneState turns 1. Their timer then grows 2
    // per unit to 230, about 115 units.
    if (rec.sceneState == 1 && e.devilTimer == 0.0) e.devilTimer = 0.001;
    if (e.devilTimer <= 0.0 || e.devilTimer >= 230.0) return;
    e.devilTimer = std::min(230.0, e.devilTimer + 2.0 * d);
    double t = e.devilTimer;
    for (int i = 0; i < kDevils; i++) {
        DevilRecord& dv = Devils[i];
        if (t >= 230.0) {
            dv.active = 0;
            continue;
        }
        // Under 50 the devils rise at 6, 6.6 and 7.2 per unit; until 80 they turn (the first left,
        // the others right) and rise slowly; then they head down, the second one waiting until
        // 110.
        if (t < 50.0) {
            dv.y -= (6.0 + 0.6 * i) * d;
        } else if (t < 80.0) {
            dv.heading += (i == 0 ? -12.0 : 12.0) * d;
            dv.y -= 2.0 * d;
        } else if (i != 1 || t > 110.0) {
            dv.heading = 180.0;
            dv.y += 10.0 * d;
        }
    }
    if (t > 90.0 && t < 230.0) {
        // The demon goes down with them.
        SceneFigureTrack& demon = rec.track[1];
        demon.y += 10.0 * d;
        // Moving the floor with the demon keeps MoveFigure from pulling it back while it sinks.
        demon.floorY = static_cast<int32_t>(demon.y);
    }
    e.devilFrameTimer += d;
    // Every 5 units each devil's frame steps, cycling through 8 frames.
    while (e.devilFrameTimer >= 5.0) {
        e.devilFrameTimer -= 5.0;
        for (DevilRecord& dv : Devils) dv.frame = static_cast<uint8_t>((dv.frame + 1) % 8);
    }
}

}  // namespace

void SetUpIntroScene() {
    // Both figures stand on floor 506 facing each other, the second to the right of the first.
    ClearSceneActor(kIntroActor);
    SceneActorRecord& rec = SceneActors[kIntroActor];
    PlaceFigure(rec.track[0], 220.0, 506, 1);
    PlaceFigure(rec.track[1], 270.0, 506, -1);
    IntroEffects = IntroEffectsRecord{};
    // The car Tobbin ran dry in stands on the ground at the foot of the
    // intro picture, left of where he starts. Nothing else places it.
    IntroScene = IntroSceneRecord{};
    IntroScene.x = 70.0;
    IntroScene.y = 545.0;
    IntroEffects.lightY = 336.0;
    IntroEffects.gateY = 275.0;
    IntroEffects.flameHeight = 70.0;
    CaptionSpeechState = 0;
    SceneScroll = 0.0;
    ScriptedSceneActive = 1;
    SpeedIndex = 4;
    static constexpr double kDevilX[kDevils] = {385.0, 407.0, 419.0};
    // The devils start at y 650 and 670, lower down the screen than the figures' floor.
    static constexpr double kDevilY[kDevils] = {670.0, 650.0, 670.0};
    for (int i = 0; i < kDevils; i++) {
        Devils[i] = DevilRecord{};
        Devils[i].active = 1;
        Devils[i].x = kDevilX[i];
        Devils[i].y = kDevilY[i];
    }
    // Thunder plays here only when music is off and sound is on.
    if (GameSettings.musicLevel == 0 && !SoundOff()) PlaySample(kCastleThunder, 0, 1.0);
}

void SetUpEndingScene(bool heroScript) {
    SceneActorRecord& rec = SceneActors[kEndingActor];
    // The hero's pose pace, timer and pose are saved before the clear so the hero's script keeps
    // the cycle it already had.
    double pace = rec.posePace, timer = rec.poseTimer;
    int32_t pose = rec.pose;
    ClearSceneActor(kIntroActor);
    ClearSceneActor(kEndingActor);
    GateOpening = 0.0;
    EndingScript = heroScript ? 1 : 0;
    EndingActive = 1;
    EndingFirstActorHidden = 1;
    SceneScroll = 0.0;
    SpecialContinuationFading = 0;
    if (!heroScript) {
        PlaceFigure(rec.track[0], 550.0, 470, 1);
        PlaceFigure(rec.track[1], 200.0, 485, 1);
        rec.poseState = 3;
        rec.riseValue = 573.0;
        rec.finalAlpha = 2.0;
        rec.poseTimer = 0.0;
    } else {
        PlaceFigure(rec.track[0], 200.0, 485, HeroFacing);
        PlaceFigure(rec.track[1], 400.0, 470, -1);
        rec.poseMode = 20;
        rec.posePace = pace;
        rec.poseTimer = timer;
        rec.pose = pose;
    }
    // All time-0 commands run at once, stopping at a later time or at opcode 1, which fills the
    // slot after a script's last command.
    const SceneCommand* script = SceneScript[EndingScript];
    while (rec.commandIndex < kEndingScriptSlots && script[rec.commandIndex].time == 0 &&
           script[rec.commandIndex].opcode != kSceneNothing)
        RunSceneCommand(EndingScript);
    // An immediate update applies the first pictures without moving the figures or making sounds.
    UpdateSceneActors(false, true, 0.0);

    // A pause still active with no scene running is lifted: paused time is added to the frame
    // clock, streams stop and a resume sound plays.
    if (PausedFlag && !CinematicActive && !ScriptedSceneActive && EndingWalkState == 0) {
        PausedFlag = 0;
        AutoPaused = 0;
        FrameClock.pausedTime += GetTimeMs() - FrameClock.pauseStart;
        StopAllStreams();
        PlaySample(kResumeSound, 0, 0.5);
        KeyLatches[0] = KeyLatches[2] = 1;
    }
}

void RunSceneCommand(int script) {
    int count = 0;
    const SceneCommand* table = ScriptTable(script, count);
    SceneActorRecord& rec = RecordOf(script);
    // The index stops at the end of its table.
    if (rec.commandIndex < 0 || rec.commandIndex >= count) return;
    // The index advances before the command runs, and the opcode and argument are kept for
    // RunEndingClock's end test.
    const SceneCommand& c = table[rec.commandIndex++];
    rec.lastOpcode = c.opcode;
    rec.lastArgument = c.argument;
    ExecuteCommand(script, rec, c);
}

void UpdateSceneActors(bool intro, bool immediate, double dt) {
    SceneActorRecord& rec = SceneActors[intro ? kIntroActor : kEndingActor];
    // Near the end of a fade to black (alpha between 0.98 and 1), figures and script clocks freeze
    // while bubbles keep ageing.
    bool fading = FadeToBlack[0] && ScreenFadeAlpha > 0.98 && ScreenFadeAlpha < 1.0;
    if (!fading) {
        if (!intro && EndingScript == 1) StepHeroPose(rec, dt);
        for (int i = 0; i < 2; i++) {
            AnimateLayer(intro, rec.layer[i], rec.track[i], dt, immediate);
            DressFigure(rec.track[i], intro ? IntroCast(i) : EndingCast(EndingScript, i), rec.layer[i].picture);
            if (!immediate) {
                MoveFigure(rec.track[i], dt);
                StepMood(rec.track[i], dt);
            }
        }
        // The overlay layer takes its sound pan from the second figure.
        AnimateLayer(intro, rec.layer[2], rec.track[1], dt, immediate);
    }
    UpdateBubbles(dt);
    if (immediate) return;
    if (!intro) {
        UpdateEndingFade(rec, dt);
        if (!fading) RunEndingClock(rec, dt);
        return;
    }
    if (fading) return;
    // Beyond clock 1250 the intro runs at 0.8 speed, and its effects slow with it.
    double d = dt * (CinematicClock > 1250.0 ? 0.8 : 1.0);
    AnimateIntroEffects(rec, d);
    CinematicClock += d;
    if (rec.commandIndex < kIntroCommands && IntroScript[rec.commandIndex].time < CinematicClock)
        RunSceneCommand(kIntroScript);
}

void AddDialogueBubble(uint8_t speaker, int32_t id, int32_t duration, int32_t key) {
    DialogueBubble* slot = nullptr;
    // The first free slot takes the bubble.
    for (DialogueBubble& b : DialogueBubbles)
        if (b.id == 0) {
            slot = &b;
            break;
        }
    if (!slot) return;  // five are shown already
    *slot = DialogueBubble{id, key, speaker, static_cast<double>(duration)};
    // Used slots first, in ascending key order.
    auto before = [](const DialogueBubble& a, const DialogueBubble& b) {
        if ((a.id == 0) != (b.id == 0)) return a.id != 0;
        return a.id != 0 && a.key < b.key;
    };
    // Bubble sort over the five slots; equal keys never swap, so bubbles keep the order they came
    // in. Keys 30, 10 and a new 20 end as 10, 20, 30, then the free slots.
    for (int pass = 0; pass < kDialogueBubbles - 1; pass++)
        for (int i = 0; i + 1 < kDialogueBubbles; i++)
            if (before(DialogueBubbles[i + 1], DialogueBubbles[i])) std::swap(DialogueBubbles[i], DialogueBubbles[i + 1]);
}

double DialogueBubbleAge(const DialogueBubble& b) {
    // The first line command (opcode 8, 9 or 26) whose sample matches the bubble's id gives its
    // duration, searching the intro first and then each ending row.
    auto durationIn = [&b](const SceneCommand* table, int count, double& duration) {
        for (int i = 0; i < count; i++) {
            const SceneCommand& c = table[i];
            bool line = c.opcode == 8 || c.opcode == 9 || c.opcode == 26;
            if (line && c.sample == b.id) {
                duration = c.argument;
                return true;
            }
        }
        return false;
    };
    double duration = 0.0;
    if (durationIn(IntroScript, kIntroCommands, duration) ||
        durationIn(SceneScript[0], kEndingScriptSlots, duration) ||
        durationIn(SceneScript[1], kEndingScriptSlots, duration))
        return std::max(0.0, duration - b.timeLeft);
    return 50.0;  // not a line of ours: shown whole
}

void ClearSceneActor(int index) {
    // Indices other than 0 and 1 are ignored.
    if (index < 0 || index > 1) return;
    SceneActors[index] = SceneActorRecord{};
}

void ClearDialogueBubbles() {
    for (DialogueBubble& b : DialogueBubbles) b = DialogueBubble{};
}

void ResetEndingActorPose() {
    SceneActorRecord& rec = SceneActors[kEndingActor];
    // These are the pose values SetUpEndingScene carries into the hero's ending.
    rec.posePace = 7.0;
    rec.poseTimer = 0.0;
    rec.poseMode = 20;
    rec.pose = 0;
    EndingActive = 0;
    SpecialContinuationFading = 0;
}

bool EndingSceneArrived() { return EndingActive && SceneActors[kEndingActor].arrived; }

namespace {

// The ending's figure of the hero: the first on easy and hard (the hero's
// script), the second on the heroine's difficulties.
SceneFigureTrack& EndingHeroTrack() {
    // Difficulties 1 and 2 play the hero's script, where the hero is the first figure.
    bool heroEnding = DifficultyIndex == 1 || DifficultyIndex == 2;
    return SceneActors[kEndingActor].track[heroEnding ? 0 : 1];
}

}  // namespace

double EndingHeroFloorY() { return EndingHeroTrack().floorY; }

void HandHeroToEndingActor() {
    SceneActorRecord& rec = SceneActors[kEndingActor];
    bool heroEnding = DifficultyIndex == 1 || DifficultyIndex == 2;
    SceneFigureTrack& hero = EndingHeroTrack();
    // The figure takes over the hero's sway frame and timer.
    hero.frame = rec.swayFrame;
    hero.timer = rec.swayTimer;
    if (heroEnding) {
        hero.x = 200.0;
        hero.y = HeroState.y;
        // The target equals x, so the figure does not move after being placed.
        hero.targetX = 200;
        SceneScroll = 0.0;  // from here the figure stands where the hero stood on the screen
    } else {
        rec.fidgetFrame = 0;
        rec.fidgetTimer = 0.0;
    }
}

void ShowTutorialText(int32_t slot, const char* text, double timeValue) {
    // At contrast mode 2, slots above 3 are folded into slot 3 before the range check; negative
    // slots are still rejected.
    if (GameSettings.contrastMode == 2 && slot > 3) slot = 3;
    // Only the eight text slots exist.
    if (slot < 0 || slot >= kTutorialTextSlots) return;
    // The slot records the tutorial clock at which the text appeared, along with the caller's time
    // value.
    TutorialTextSlots[slot] = {1, text, TutorialRunState.clock, timeValue};
}
