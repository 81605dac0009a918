/*
 * Turns the run's keys, pointer clicks, one switch and joystick button into pausing, resuming,
 * restarting, giving up and leaving. RunKeyLatches makes a held key act only once: SetLatches
 * marks keys as used after an action, and ReleaseKeyLatches clears each latch in a step that finds
 * its key up. A pause asked for within kPauseGuard progress depth of the last one is held back by
 * a countdown from 3 (UpdatePauseCountdown) unless it is forced, and a forced one costs the hero
 * damage. Pointer clicks are stored by HandlePauseClick with a delay, then acted on by
 * HandlePointerButtons and HandleAfterFallControls. Leaving always goes through LeaveRun's exit
 * fade; a restart calls StartStage(1).
 */
#include "game/run/run_controls.h"

#include <cmath>

#include "framework/audio.h"
#include "framework/clock.h"
#include "framework/input.h"
#include "framework/options.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "framework/window.h"
#include "frontend/front_end_services.h"
#include "frontend/front_end_state.h"
#include "frontend/tickets/ticket_input.h"
#include "frontend/tickets/ticket_queue.h"
#include "frontend/tickets/ticket_state.h"
#include "game/bonus/balloons.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hero/damage.h"
#include "game/hero/hero.h"
#include "game/hero/score_multiplier.h"
#include "game/run/game_frame.h"
#include "game/run/game_over.h"
#include "game/run/game_step.h"
#include "game/run/stage_bottom.h"
#include "game/run/stage_progress.h"
#include "game/run/stage_start.h"
#include "game/hero/camera.h"
#include "game/hazards/debris_particles.h"
#include "scores/score_blocks.h"

RunKeyLatchesRecord RunKeyLatches;
double PauseDim;
double PauseDepth;
uint8_t PauseCountdown;
double StartCountdown;
double PauseSpeechTimer;
int32_t PointerButtonPending;
double PointerButtonDelay;
int32_t EndScanChoice;
double EndScanPhase;
uint8_t SwitchPressed;
uint8_t GiveUpRequested;
JoystickHoldRecord JoystickHold;
VoidLeaveHoldRecord VoidLeaveHold;

namespace {

// Two pi: one full phase of the one-switch scan between the after-fall choices.
constexpr double kFullCircle = 6.283184;
// Progress depth past the last pause's depth within which a new pause is held back.
constexpr double kPauseGuard = 150.0;
constexpr double kJoystickGiveUpMs = 3000.0;
// GameOverSweep must pass this before the two- and three-key schemes' side keys act after a fall.
constexpr double kAfterFallWait = 500.0;
constexpr double kVoidSwitchHoldMs = 3000.0;
constexpr double kVoidArrowsHoldMs = 2000.0;

bool OneSwitch() { return ControlScheme >= 7 && ControlScheme <= 9; }
bool PointerScheme() { return ControlScheme == 2; }
bool TwoKeys() { return ControlScheme == 6; }
bool ThreeKeys() { return ControlScheme == 5; }
bool VoidTutorial() { return InBonusStage(BONUS_VOID) && TutorialRun; }
bool TicketOpen() { return TicketState != TICKET_CLOSED; }
bool Leaving() { return ExitUnderWay != 0; }
bool InScene() { return CinematicActive || ScriptedSceneActive || EndingWalkState != 0; }
// The whole fall was completed in a regular stage: the choice after it leaves.
bool WholeFallDone() { return FallCompleted && StageIndex < kBonusStage; }
// The after-fall choices apply after a game over, or once the bonus stage's goal is reached.
bool AfterFall() { return GameOverFlag || (StageGoalReached && StageIndex == kBonusStage); }

// Marks every run key as used, so a key still held after an action does nothing until it is
// released and pressed again.
void SetLatches() {
    RunKeyLatches.confirm = RunKeyLatches.action4 = RunKeyLatches.escape = 1;
    RunKeyLatches.pause = RunKeyLatches.right = RunKeyLatches.left = 1;
}

void SetSideLatches() { RunKeyLatches.right = RunKeyLatches.left = 1; }

// The joystick counts as preferred when its option is on and it has had more than half as many
// inputs as the keys: 6 joystick inputs against 10 key inputs gives 6 > 5.
bool JoystickPreferred() {
    return FrameworkOption(OPT_JOYSTICK) != 0 && InputUseCounters.joystickInputs > InputUseCounters.keyInputs / 2;
}

// Leaves the run through the exit fade. The fade falls back once the front
// end has taken over, so the title comes out of the dark and its tickets
// (which wait while the exit fade is up) can open.
void LeaveRun(double volume = 1.0) {
    ExitFade = FadeRecord{0.1, 0.0, 1, 1};
    DimOverlay = 1;
    ExitUnderWay = 1;
    if (DemoRunActive) ExitFadeBoxed = 1;  // a demo fades out inside its box
    PlaySample(113, 0, volume);
    if (DemoRunActive) ReturnFromDemoRun();
}

// Try again or play again after the fall: a new run, as the finished run's
// result strip slides down out of the window.
void Restart() { StartStage(1); }

// Resuming is always allowed; a pause is refused in a demo, during a scene or in the Void
// tutorial.
void TogglePause() {
    if (PausedFlag) {
        SpeakPauseState(false, false, true, true, false);
    } else if (!DemoRunActive && !InScene() && !VoidTutorial()) {
        SpeakPauseState(true, false, true, true, false);
    }
}

void EndCinematic() {
    CinematicActive = 0;
    ScriptedSceneActive = 0;
    // The joystick button that ended the cut-scene is still down in the
    // stage it starts: it is no new press there, so it does not pause it.
    const uint8_t held = JoystickHold.held;
    StartStage(1);
    JoystickHold.held = held;
}

// Called while not paused, this only latches the side keys.
void Resume(bool audio, bool speak, bool silent) {
    if (!PausedFlag) {
        SetSideLatches();
        return;
    }
    if (!InFrontEnd && !GameOverFlag && speak && !silent) {
        StopSpeech();
        SpeakText("Continue.");
    }
    PausedFlag = 0;
    AutoPaused = 0;
    // The time spent paused is added to pausedTime, so the frame clock leaves the pause out.
    FrameClock.pausedTime += GetTimeMs() - FrameClock.pauseStart;
    // With audio off, streams are stopped instead of resumed.
    if (audio)
        ResumeAllAudio();
    else
        StopAllStreams();
    if (!GameOverFlag && !silent) PlaySample(116, 0, 0.5);
    SetLatches();
}

void Pause(bool forced, bool audio, bool speak, bool silent) {
    // The Void tutorial never pauses.
    if (VoidTutorial()) return;
    // A second pause only refreshes the dim and the latches.
    if (PausedFlag) {
        PauseDim = 100.0;
        SetLatches();
        return;
    }
    if (GameOverFlag) {
        SetLatches();
        return;
    }
    // While a ticket slides in, the guard is dropped and the pause goes through at once.
    bool sliding = TicketState == TICKET_SLIDING_IN;
    if (sliding) {
        PauseCountdown = 0;
        PauseDepth = 0.0;
    } else if (PauseCountdown && StageProgressDepth <= PauseDepth + kPauseGuard) {
        if (!forced) {
            if (StartCountdown == 0.0) {
                StartCountdown = 3.0;
                if (!InFrontEnd) {
                    StopSpeech();
                    SpeakText("Please wait.");
                }
            }
            // Pushing the guard 150 past the current depth keeps further requests held back during
            // the wait.
            PauseDepth = StageProgressDepth + kPauseGuard;
            return;
        }
        PauseDepth = StageProgressDepth + kPauseGuard;
        DamageHero(false, DAMAGE_PLAIN, 1, 5.0);
    } else if (PauseCountdown) {
        PauseCountdown = 0;
        PauseDepth = 0.0;
    }

    FrameClock.pauseStart = GetTimeMs();
    // Inside a run, audio always pauses; elsewhere it pauses only when asked.
    if (AppState == APP_IN_RUN || audio) PauseAllAudio();
    PausedFlag = 1;
    // Spoken only in a running stage outside the front end. The joystick hint is given only when
    // the joystick is preferred and its button is down at that moment.
    if (AppState == APP_IN_RUN && FrontEndScreen == 0 && !InFrontEnd && speak && !silent) {
        StopSpeech();
        if (PointerScheme())
            SpeakText("Paused.");
        else if (JoystickPreferred() && JoystickDirection(JOY_BUTTON))
            SpeakText("Paused. Press escape or hold button to give up.");
        else
            SpeakText("Paused. Press escape to give up.");
    }
    if (!GameOverFlag && !silent) PlaySample(114, 0, 0.5);

    // The first pause records its depth and arms the guard there. The guard stays off if the run
    // has moved more than 150 past the recorded depth, or if a ticket is sliding in.
    if (PauseDepth == 0.0) PauseDepth = StageProgressDepth;
    if (StageProgressDepth > PauseDepth + kPauseGuard || sliding) {
        PauseCountdown = 0;
        PauseDepth = 0.0;
    } else {
        PauseCountdown = 1;
        PauseDepth = StageProgressDepth;
    }
    PauseDim = 100.0;
    SetSideLatches();
}

// Speaks the choice that the scan has reached. After a bonus win it says "play again" or "exit";
// otherwise it says "try again" or "give up". A bonus win means more than 198 Mall floors, more
// balloons than the guest score in the Game, or the goal reached in Heaven.
void SpeakEndChoice() {
    bool playAgain = (InBonusStage(BONUS_MALL) && MallFloorCount > 198) ||
                     (InBonusStage(BONUS_GAME) && BalloonCount > GuestScore) ||
                     (InBonusStage(BONUS_HEAVEN) && StageGoalReached);
    bool exitWord = (InBonusStage(BONUS_MALL) && MallFloorCount >= 199) ||
                    (InBonusStage(BONUS_GAME) && BalloonCount <= GuestScore) ||
                    (InBonusStage(BONUS_HEAVEN) && StageGoalReached);
    if (EndScanChoice == 0)
        SpeakText(playAgain ? "play again" : "try again");
    else
        SpeakText(exitWord ? "exit" : "give up");
}

// The endless Void's long press. Only a press made in the run counts: the
// keys must have been seen up first, so a key still held from the menus,
// or from closing a ticket, does not.
void HandleVoidLeaveHold() {
    // Two keys hold both arrows; one switch, scheme 4 and three keys hold confirm; any other
    // scheme never counts as held.
    bool arrows = TwoKeys();
    bool switchScheme = OneSwitch() || ControlScheme == 4 || ThreeKeys();
    bool held = arrows ? IsActionDown(ACTION_LEFT) && IsActionDown(ACTION_RIGHT)
                       : switchScheme && IsActionDown(ACTION_CONFIRM);
    VoidLeaveHoldRecord& hold = VoidLeaveHold;
    if (!held) {
        // Finding the keys up arms the hold and restarts it.
        hold = VoidLeaveHoldRecord{1, 0, 0.0};
        return;
    }
    // Outside the endless Void, or with a ticket open, the hold is disarmed: the keys must be
    // released before a new hold can count.
    if (!InEndlessVoid() || TicketOpen()) {
        hold = VoidLeaveHoldRecord{};
        return;
    }
    if (!hold.armed) return;
    if (!hold.held) {
        hold.held = 1;
        hold.since = GetTimeMs();
        return;
    }
    // With two keys the hold leaves after 2000 ms, otherwise after 3000 ms.
    if (GetTimeMs() - hold.since < (arrows ? kVoidArrowsHoldMs : kVoidSwitchHoldMs)) return;
    // Clearing the record disarms it, so the hold that just acted cannot act again.
    hold = VoidLeaveHoldRecord{};
    LeaveRun();
    SetLatches();
}

// A fresh press of confirm, or the one switch held down through the pointer.
bool SwitchActs() {
    return (!RunKeyLatches.confirm && IsActionDown(ACTION_CONFIRM)) || SwitchPressed;
}

}  // namespace

// Latches start set, so keys still held from the menus do nothing until released.
void ResetRunControls() {
    PauseDepth = 0.0;
    PauseCountdown = 0;
    StartCountdown = 0.0;
    PauseDim = 0.0;
    EndScanChoice = 0;
    EndScanPhase = 0.0;
    SwitchPressed = 0;
    GiveUpRequested = 0;
    JoystickHold = JoystickHoldRecord{};
    VoidLeaveHold = VoidLeaveHoldRecord{};
    SetLatches();
}

// Nothing changes during a scene; a demo pauses only when forced. The silent flag suppresses both
// the sample and the speech.
void SpeakPauseState(bool pause, bool forced, bool audio, bool speak, bool silent) {
    if (InScene()) return;
    if (pause && DemoRunActive && !forced) return;
    if (pause)
        Pause(forced, audio, speak, silent);
    else
        Resume(audio, speak, silent);
}

void HandlePauseClick() {
    // While a click is still waiting to act, further clicks are ignored.
    if (PointerButtonPending) return;
    int x = InputEvent.x, y = InputEvent.y;
    bool inColumn = x >= 329 && x <= 471;
    int button = 0;
    if (AfterFall()) {
        // After a completed whole fall, the after-fall buttons sit 100 higher: try again at
        // 198..260 instead of 298..360.
        int lift = WholeFallDone() ? 100 : 0;
        if (inColumn && y >= 298 - lift && y <= 360 - lift) button = 1;
        if (inColumn && y >= 368 - lift && y <= 430 - lift) button = 2;
    } else if (PausedFlag) {
        // In a pointer steering run the pause buttons sit 20 higher and the give-up button is left
        // out.
        int s = PointerSteeringRun ? 40 : 60;
        if (inColumn && y >= 238 + s && y <= 300 + s) button = 4;
        if (inColumn && !PointerSteeringRun && y >= 308 + s && y <= 370 + s) button = 5;
    } else if (!Leaving() && !TicketOpen() && !InScene() && !DemoRunActive && !VoidTutorial()) {
        SpeakPauseState(true, false, true, true, false);
        return;
    }
    if (button) {
        PointerButtonPending = button;
        // The button acts only once PointerButtonDelay is at or below 0.
        PointerButtonDelay = 4.0;
    }
}

void UpdateEndScanChoice(double dt) {
    // Only the one-switch schemes scan, and only after a game over.
    if (!OneSwitch() || !GameOverFlag) return;
    // After a completed whole fall the only choice is to leave, so there is no scan.
    if (WholeFallDone()) {
        EndScanChoice = 1;
        return;
    }
    int setting = GameSettings.menuScanSpeed;
    // A scan speed outside 1..5 uses the period at index 2.
    double period = MenuScanPeriods[setting <= 0 || setting > 5 ? 2 : setting];
    bool talking = SpeechOn() && (IsSpeaking() || SpeechQueueFlags.currentKind != 0);
    for (const SpeechSlot& slot : SpeechQueue) talking = talking || (SpeechOn() && slot.pending);
    // While speech is busy the phase stops where -cos is above 0.98, near pi, halfway through a
    // cycle.
    if (talking && -std::cos(EndScanPhase) > 0.98) return;
    // The phase advances 2 pi per scan period of real time. At 2 pi it wraps, ticks, flips the
    // choice and speaks it.
    EndScanPhase += kFullCircle / period * RealTime(dt);
    if (EndScanPhase >= kFullCircle) {
        EndScanPhase = 0.0;
        PlaySample(20, 0, 1.0);
        EndScanChoice ^= 1;
        SpeakEndChoice();
    }
}

// Runs only while the guard holds a pause back and the countdown is going.
void UpdatePauseCountdown(double dt) {
    if (!PauseCountdown || StartCountdown == 0.0 || Leaving()) return;
    double before = std::floor(StartCountdown);
    // Falling by 0.02 per unit, the count ticks at each whole number it crosses and takes 100
    // units to fall from 3 to 1.
    StartCountdown -= 0.02 * dt;
    if (std::floor(StartCountdown) != before) PlaySample(115, 0, 0.7);
    if (StartCountdown > 1.0) return;
    // The countdown ends here, once: where no pause may follow it stops as
    // it is, with no further count and no further tick.
    StartCountdown = 1.0;
    if (GameOverFlag || DemoRunActive || InScene() || VoidTutorial()) {
        StartCountdown = 0.0;
        return;
    }
    if (TicketState == TICKET_SLIDING_IN) PauseDepth = 1.0;
    // The wait is over: this pause is no longer held back.
    StartCountdown = 0.0;
    PauseCountdown = 0;
    // With PauseCountdown cleared first, Pause skips its guard and pauses at once.
    SpeakPauseState(true, false, true, true, false);
}

// Each latch clears only in a step that finds its key up.
void ReleaseKeyLatches() {
    if (!IsActionDown(ACTION_CONFIRM)) RunKeyLatches.confirm = 0;
    if (!IsActionDown(4)) RunKeyLatches.action4 = 0;
    if (!IsActionDown(ACTION_ESCAPE)) RunKeyLatches.escape = 0;
    if (!IsActionDown(ACTION_PAUSE)) RunKeyLatches.pause = 0;
    if (!IsActionDown(ACTION_RIGHT)) RunKeyLatches.right = 0;
    if (!IsActionDown(ACTION_LEFT)) RunKeyLatches.left = 0;
}

void HandleLeaveRequests() {
    if (Leaving()) return;
    if (!DemoRunActive) {
        HandleVoidLeaveHold();
        return;
    }
    // A demo leaves on a fresh confirm press, or a fresh right key with two keys.
    bool confirm = !RunKeyLatches.confirm && IsActionDown(ACTION_CONFIRM);
    bool right = TwoKeys() && !RunKeyLatches.right && IsActionDown(ACTION_RIGHT);
    if (confirm || right) {
        LeaveRun();
        SetLatches();
    }
}

StepFlow HandleRunInputEvents() {
    // Drains every event queued since the last step.
    while (PollInputEvent()) {
        const InputEventRecord& e = InputEvent;
        // The minus key reads the open ticket's page aloud again.
        if (e.type == INPUT_CHARACTER && e.character == '-' && TicketOpen() && SpeechOn()) {
            SpeakTicketText(TicketPages[TicketPageIndex].id);
            continue;
        }
        // Events of types 1 to 3 go only to an open ticket.
        if (e.type >= 1 && e.type <= 3 && TicketOpen()) {
            TicketPointerEvent(e.type, e.x, e.y);
            continue;
        }
        switch (e.type) {
            case INPUT_POINTER_OVER_FRAME:
                UpdateCursorVisibility(true);
                // Pointer activity restarts the idle timer at 62.5 and the cursor timer at 30.
                GameStepState.pointerIdleTimer = 62.5;
                GameStepState.cursorTimer = 30.0;
                continue;
            case INPUT_LEFT_DOWN:
            case INPUT_RIGHT_DOWN: {
                // Here a click ends the cut-scene, which ends the step, or otherwise leaves the
                // run.
                bool demoLike = DemoRunActive || (PointerScheme() && (CinematicActive || VoidTutorial()));
                if (demoLike) {
                    if (Leaving()) continue;
                    if (CinematicActive) {
                        EndCinematic();
                        return STEP_END_TRUE;
                    }
                    LeaveRun();
                    continue;
                }
                // The one switch stays down until the button's up event.
                if (OneSwitch()) SwitchPressed = 1;
                if (PointerScheme()) HandlePauseClick();
                continue;
            }
            case INPUT_LEFT_UP:
            case INPUT_RIGHT_UP:
                if (OneSwitch()) SwitchPressed = 0;
                continue;
            case INPUT_POINTER_MOVE:
                GameStepState.pointerIdleTimer = 62.5;
                // Each move counts the cursor timer down by 1; when it reaches 0 the cursor
                // visibility is updated.
                if (GameStepState.cursorTimer > 0.0) {
                    GameStepState.cursorTimer -= 1.0;
                    if (GameStepState.cursorTimer <= 0.0) UpdateCursorVisibility(true);
                }
                continue;
            case INPUT_QUIT:
                // With speech on, quitting first says goodbye and sets GoodbyePending; a later
                // quit event ends the step false unless that goodbye is still pending.
                if (SpeechOn() && SpeechVoiceReady()) {
                    StopSpeech();
                    ClearSpeechQueue();
                    SpeakText("Goodbye.");
                    GoodbyePending = 1;
                    return STEP_END_TRUE;
                }
                QuitRequested = 1;
                if (!GoodbyePending) return STEP_END_FALSE;
                continue;
            default: break;
        }
        // After a game over, while leaving or with a ticket open, no key toggles the pause.
        if (GameOverFlag || Leaving() || TicketOpen()) continue;
        // The p key and the pause key toggle either way. Space and, with two keys, the right key
        // only resume; space also needs the confirm latch clear.
        bool toggle = (e.type == INPUT_CHARACTER && e.character == 'p') ||
                      (e.type == INPUT_CHARACTER && e.character == ' ' && PausedFlag && !RunKeyLatches.confirm) ||
                      (e.type == INPUT_KEY && e.key == INPUT_KEY_PAUSE) ||
                      (e.type == INPUT_KEY && e.key == INPUT_KEY_RIGHT && PausedFlag && TwoKeys());
        if (toggle) TogglePause();
    }
    return STEP_GO_ON;
}

StepFlow HandleJoystickButton() {
    if (FrameworkOption(OPT_JOYSTICK) == 0) return STEP_GO_ON;
    bool down = JoystickDirection(JOY_BUTTON);
    // Releasing the button resets the hold.
    if (!down) {
        JoystickHold = JoystickHoldRecord{};
        return STEP_GO_ON;
    }
    bool fresh = !JoystickHold.held;
    JoystickHold.held = 1;
    // In a cut-scene only a fresh press counts, and it ends the scene and the step.
    if (CinematicActive) {
        if (fresh) {
            EndCinematic();
            return STEP_END_TRUE;
        }
        return STEP_GO_ON;
    }
    // A fresh press toggles the pause and starts timing the hold.
    if (fresh) {
        if (!GameOverFlag && !Leaving() && !TicketOpen()) TogglePause();
        JoystickHold.tracking = 1;
        JoystickHold.since = GetTimeMs();
        return STEP_GO_ON;
    }
    // The hold counts only while paused, while a held-back pause is counting down, or in the Void
    // tutorial. Held over 3000 ms, it ends the run once and leaves; the tutorial leaves without a
    // game over.
    bool holding = PausedFlag || (PauseCountdown && StartCountdown != 0.0) || VoidTutorial();
    if (!holding || !JoystickHold.tracking) return STEP_GO_ON;
    if (GetTimeMs() - JoystickHold.since > kJoystickGiveUpMs && !Leaving() && !TicketOpen()) {
        JoystickHold.tracking = 0;
        if (!VoidTutorial()) HandleGameOver();
        LeaveRun();
    }
    return STEP_GO_ON;
}

void HandleAfterFallControls() {
    if (!AfterFall() || Leaving() || TicketOpen()) return;
    if (OneSwitch()) {
        // The one switch waits out switchDelay, then acts on the scanned choice.
        if (GameStepState.switchDelay > 0.0 || !SwitchActs()) return;
        SwitchPressed = 0;
        SetLatches();
        if (EndScanChoice == 0 && !WholeFallDone())
            Restart();
        else
            LeaveRun();
        return;
    }
    if (DemoRunActive) return;
    bool confirm = !RunKeyLatches.confirm && IsActionDown(ACTION_CONFIRM);
    // The pointer's try-again button, once its delay has run out.
    bool pointer = PointerButtonPending == 1 && PointerButtonDelay <= 0.0;
    // The two-key right key needs the sweep past 500, or the goal reached.
    bool right = TwoKeys() && !RunKeyLatches.right && IsActionDown(ACTION_RIGHT) &&
                 (GameOverSweep > kAfterFallWait || StageGoalReached);
    if (!confirm && !pointer && !right) return;
    PointerButtonPending = 0;
    SetLatches();
    // After a completed whole fall, the choice leaves instead of restarting.
    if (WholeFallDone()) {
        LeaveRun();
        return;
    }
    Restart();
    PlaySample(21, 0, 1.0);
}

void HandlePointerButtons() {
    if (!PointerScheme() || PointerButtonPending == 0 || PointerButtonDelay > 0.0) return;
    int button = PointerButtonPending;
    // Buttons 3 and 4 toggle the pause. A pending button whose conditions do not hold stays
    // pending.
    if ((button == 3 || button == 4) && !TicketOpen() && !Leaving() && !GameOverFlag && !DemoRunActive) {
        PointerButtonPending = 0;
        PlaySample(21, 0, 1.0);
        TogglePause();
    } else if (button == 2 && (AfterFall() || VoidTutorial())) {
        PointerButtonPending = 0;
        LeaveRun();
    } else if (button == 5 && (PausedFlag || (PauseCountdown && StartCountdown != 0.0)) && !DemoRunActive) {
        PointerButtonPending = 0;
        PlaySample(21, 0, 1.0);
        SpeakPauseState(false, false, true, false, true);
        DropBalloons();
        HeroState.speedX = 0.0;
        if (!InBonusStage(BONUS_GAME) && !InBonusStage(BONUS_HEAVEN) && !StageGoalReached) SpawnHeroDebris();
        HandleGameOver();
    }
}

StepFlow HandleSwitchInCinematic() {
    if (!OneSwitch() || !CinematicActive) return STEP_GO_ON;
    if (!SwitchActs()) return STEP_GO_ON;
    SwitchPressed = 0;
    SetLatches();
    EndCinematic();
    return STEP_END_TRUE;
}

void HandleEscapeControls() {
    bool escape = !RunKeyLatches.escape && IsActionDown(ACTION_ESCAPE);
    bool leftKey = false;
    // The left key counts like escape while paused, after a fall once the sweep passes 500, in a
    // two-key demo, or in the two-key ending walk once it is in state 2 after a completed fall.
    if ((ThreeKeys() || TwoKeys()) && !RunKeyLatches.left && IsActionDown(ACTION_LEFT) && !TicketOpen()) {
        bool endingWalk = TwoKeys() && EndingWalkState == 2 && FallCompleted;
        leftKey = PausedFlag || (GameOverFlag && GameOverSweep > kAfterFallWait) ||
                  (TwoKeys() && DemoRunActive) || endingWalk;
    }
    if (!escape && !leftKey) return;
    RunKeyLatches.escape = RunKeyLatches.left = 1;
    // Escape cancels an open ticket; nothing more happens while a ticket is still up or the run is
    // leaving.
    if (TicketState == TICKET_OPEN) CancelTicket();
    if (Leaving() || TicketOpen()) return;
    // Shift with escape leaves at half volume and drops the run's score candidates.
    if (IsActionDown(ACTION_SHIFT)) {
        LeaveRun(0.5);
        ClearRunCandidates();
        RunSubmitSummary.pending = 0;  // no name entry follows
        return;
    }
    if (CinematicActive) {
        EndCinematic();
        return;
    }
    if (GameOverFlag || DemoRunActive || VoidTutorial()) {
        LeaveRun();
        return;
    }
    bool lastGoal = StageGoalReached && StageIndex == 6;
    bool counting = PauseCountdown && StartCountdown != 0.0;
    // While paused, counting down or in the last stage's ending walk, escape asks for a give-up,
    // which HandleGiveUp carries out.
    if (PausedFlag || counting || (lastGoal && EndingWalkState >= 2)) {
        GiveUpRequested = 1;
    } else if (!StageGoalReached || lastGoal) {
        SpeakPauseState(true, false, true, false, false);
    }
}

void HandleGiveUp() {
    if (!GiveUpRequested) return;
    GiveUpRequested = 0;
    // Once the fade to black after a completed fall is running, a give-up does nothing.
    if (FadeToBlack[0] && FallCompleted) return;
    // A completed stage 6 with all very hard stages cleared fades to black instead of ending in a
    // game over, except in contrast mode 2.
    if (FallCompleted && StageIndex == 6 && AllVeryHardStagesCleared() && GameSettings.contrastMode != 2) {
        FadeToBlack[0] = 1;
        ScreenFadeAlpha = 0.01;  // a fade at 0 would never start
        GameStepState.resultGlow = 40.0;
        return;
    }
    // Resumes with no speech or sound, stopping streams instead of resuming audio.
    SpeakPauseState(false, false, false, false, false);
    DropBalloons();
    if (EndingWalkState == 0) {
        if (!InBonusStage(BONUS_GAME) && !InBonusStage(BONUS_HEAVEN)) SpawnHeroDebris();
        HeroState.speedX = 0.0;
        HeroState.fallSpeed = 0.0;
    }
    // On stage 6, a goal reached more than 345 above the bottom is withdrawn, and StageGoalPassed
    // marks it.
    if (StageGoalReached && StageIndex == 6 && StageBottomDepth - StageScroll.wallDepth > 345.0) {
        StageGoalReached = 0;
        StageGoalPassed = 1;
    }
    HandleGameOver();
}

// A forced, silent resume with audio back on and no speech.
void ResumeAutoPausedDemo() {
    SpeakPauseState(false, true, true, false, true);
}
