// Run controls on a headless run: pausing and its guard, giving up, trying
// again and leaving by keys, pointer, joystick and one switch.
#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <vector>

#include "framework/input.h"
#include "framework/window.h"
#include "framework/options.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "frontend/tickets/ticket_queue.h"
#include "frontend/tickets/ticket_state.h"
#include "frontend/tickets/ticket_texts.h"
#include "game/bonus/balloons.h"
#include "game/game_state.h"
#include "game/hazards/debris_particles.h"
#include "game/hero/camera.h"
#include "game/hero/score_multiplier.h"
#include "game/hero/hero.h"
#include "game/run/game_frame.h"
#include "game/run/game_step.h"
#include "game/run/pointer_panel.h"
#include "game/run/run_controls.h"
#include "game/run/stage_progress.h"
#include "game/world/collision_boxes.h"
#include "game/world/world_step.h"
#include "game/scenes/scenes.h"
#include "framework/progress.h"
#include "platform/sys_input.h"
#include "scores/score_blocks.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "render/stage/scene_layers.h"
#include "tests/placed_quads.h"
#include "tests/run_harness.h"
#include "tests/sample_fixture.h"
#include "tests/spoken_texts.h"

namespace {

// The joystick option on and one stick plugged in, centred, its button as
// given.
void PlugCentredJoystick(int buttons) {
    GameSettings.frameworkSettings[OPT_JOYSTICK] = 1;
    SysJoystickCaps caps{};
    caps.xMax = caps.yMax = 65535;
    TestInput_SetJoystickSlots(1);
    TestInput_PlugJoystick(0, caps);
    InitJoysticks();
    TestInput_SetJoystickPosition(0, 32767, 32767, buttons);
}

class RunControlsTest : public ::testing::Test {
protected:
    void TearDown() override {
        TestInput_Reset();
        GameSettings = GameSettingsRecord{};
        SpeechVoice = SpeechVoiceRecord{};
        TestSpeech_Reset();
    }

    void Start(int scheme) {
        HarnessRunSetup setup;
        setup.controlScheme = scheme;
        HarnessStartRun(setup);
        TestInput_Reset();
        HarnessFrames(20, 17.0);
        ASSERT_EQ(PausedFlag, scheme == 2 ? 1 : 0);
        ASSERT_EQ(GameOverFlag, 0);
    }

    // A key held for one frame, then let go for another.
    static void Press(int vk) {
        TestInput_SetKeyDown(vk, true);
        HarnessFrame(17.0);
        TestInput_SetKeyDown(vk, false);
        HarnessFrame(17.0);
    }
    // A character typed in one frame, then a frame with nothing (a step
    // that finds the keys up lets go of their latches).
    static void Type(char c) {
        SysEvent e{};
        e.type = SYS_EVENT_CHAR;
        e.character = c;
        TestInput_QueueEvent(e);
        HarnessFrame(17.0);
        HarnessFrame(17.0);
    }
    // The quads of the pause sign, the countdown and the stage title.
    static size_t SignQuads() {
        QGL_InitRecording();
        DrawPauseAndCountdown();
        return PlacedQuads().size();
    }
    static void Click(int x, int y) {
        SysEvent e{};
        e.type = SYS_EVENT_BUTTON_DOWN;
        e.button = SYS_BUTTON_LEFT;
        e.x = x;
        e.y = y;
        TestInput_QueueEvent(e);
        e.type = SYS_EVENT_BUTTON_UP;
        TestInput_QueueEvent(e);
        HarnessFrame(17.0);
    }
};

TEST_F(RunControlsTest, KeysPauseResumeGiveUpAndTryAgain) {
    Start(1);
    Type('p');
    EXPECT_EQ(PausedFlag, 1);
    EXPECT_GT(PauseDim, 99.0);
    Type('p');
    EXPECT_EQ(PausedFlag, 0);
    // Escape in a running stage (well past the last pause) pauses; escape
    // while paused gives up.
    StageProgressDepth = 1000.0;
    Press(VK_ESCAPE);
    EXPECT_EQ(PausedFlag, 1);
    Press(VK_ESCAPE);
    EXPECT_EQ(PausedFlag, 0);
    EXPECT_EQ(GameOverFlag, 1);
    // Space after the fall starts the run again.
    Press(VK_SPACE);
    EXPECT_EQ(GameOverFlag, 0);
    EXPECT_EQ(HeroState.health, kFullHealth);
    EXPECT_EQ(ExitUnderWay, 0);
    // Escape after the fall leaves through the exit fade.
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    ASSERT_EQ(GameOverFlag, 1);
    Press(VK_ESCAPE);
    EXPECT_EQ(ExitUnderWay, 1);
    EXPECT_LT(HarnessFrames(200, 17.0), 200) << "the exit fade ended the run";
}

// Giving up shatters the hero: nine bursts of fragments over his figure, or
// three about his feet when he is small.
// Moving or sizing the window pauses a running stage a moment later, with
// its sound and its spoken notice, so that a player who cannot see it hears
// that the game waits.
TEST_F(RunControlsTest, MovingOrSizingTheWindowPausesTheRunAMomentLaterAloud) {
    for (int32_t event : {SYS_WINDOW_MOVED, SYS_WINDOW_RESIZED}) {
        SCOPED_TRACE(event);
        Start(1);
        ASSERT_TRUE(TurnTestSpeechOn());
        AppState = APP_IN_RUN;
        FullScreenActive = 0;  // a window the player can move and size
        SetFrameworkOptionValue(OPT_AUTO_PAUSE, 1);
        MainWindowProc(event, 30, 40);
        MainWindowProc(event, 35, 45);  // a drag sends many
        EXPECT_EQ(PausedFlag, 0);
        HarnessFrame(17.0);
        EXPECT_EQ(PausedFlag, 0);
        HarnessFrames(3, 17.0);
        EXPECT_EQ(PausedFlag, 1);
        EXPECT_EQ(AutoPaused, 1);
        std::vector<std::string> spoken = TakeSpokenTexts();
        EXPECT_NE(std::find_if(spoken.begin(), spoken.end(),
                               [](const std::string& t) { return t.rfind("Paused.", 0) == 0; }),
                  spoken.end());
        AppState = APP_STARTUP;
    }
}

TEST_F(RunControlsTest, GivingUpBurstsTheHeroIntoFragments) {
    for (double scale : {1.0, 0.5}) {
        Start(1);
        StageProgressDepth = 1000.0;
        HeroScale = scale;
        for (DebrisRecord& r : DebrisParticles) r.active = 0;
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
        ASSERT_EQ(GameOverFlag, 1);
        int fragments = 0;
        for (const DebrisRecord& r : DebrisParticles) fragments += r.active != 0;
        EXPECT_EQ(fragments, scale > 0.7 ? 36 : 12) << scale;
        HeroScale = 1.0;
    }
}

// Giving up lets go of the balloons, by the keys and by the pointer's
// give-up button alike.
TEST_F(RunControlsTest, GivingUpDropsTheBalloons) {
    struct Route {
        const char* what;
        int scheme;
        void (*giveUp)();
    } routes[] = {
        {"escape while paused", 1,
         [] {
             Press(VK_ESCAPE);
             ASSERT_EQ(PausedFlag, 1);
             Press(VK_ESCAPE);
         }},
        {"the pointer's give-up button", 2,
         [] {
             ASSERT_EQ(PausedFlag, 1);
             PointerButtonPending = 5;
             PointerButtonDelay = 0.0;
             HarnessFrame(17.0);
         }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        HarnessRunSetup setup;
        setup.difficulty = 3;  // Heaven
        setup.stage = 7;
        setup.controlScheme = r.scheme;
        HarnessStartRun(setup);
        TestInput_Reset();
        HarnessFrames(20, 17.0);
        StageProgressDepth = 1000.0;
        AddBalloon(0, 4, 1, 300.0, 300.0);
        AddBalloon(0, 4, 2, 300.0, 300.0);
        AddBalloon(1, 3, 3, 500.0, 300.0);
        BalloonCount = 3;
        r.giveUp();
        ASSERT_EQ(GameOverFlag, 1);
        EXPECT_EQ(BalloonCount, 0);
        for (const BalloonHand& h : BalloonHands)
            for (const BalloonSlot& b : h.slots) EXPECT_FALSE(b.active);
    }
}

// A fall that ended with the hero gone (swallowed, burst) starts again with
// the hero in play: shown, falling and able to be hurt.
TEST_F(RunControlsTest, TryingAgainAfterTheHeroWasGoneBringsHimBack) {
    Start(1);
    HeroMoveState = 1;
    HeroState.health = 0.0;
    HarnessFrames(3, 17.0);
    ASSERT_EQ(GameOverFlag, 1);
    Press(VK_SPACE);
    ASSERT_EQ(GameOverFlag, 0);
    EXPECT_EQ(HeroMoveState, 0);
    ComputeHeroHitBox();
    EXPECT_GT(HeroHitBox.x1, 0.0) << "he can be hit and take items again";
}

TEST_F(RunControlsTest, ALeftRunHandsTheTitleAnExitFadeThatLiftsForItsTickets) {
    Start(1);
    StageProgressDepth = 1000.0;
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    ASSERT_EQ(GameOverFlag, 1);
    Press(VK_ESCAPE);
    EXPECT_EQ(ExitFadeBoxed, 0) << "only a demo fades out inside its box";
    ASSERT_LT(HarnessFrames(200, 17.0), 200);
    ASSERT_EQ(ExitFade.state, 2);

    FirstTitleEntry = 0;  // the title was shown before the run
    TicketTitleEntered = 1;
    RunSubmitSummary = RunSubmitSummaryRecord{};  // no name owed: the title shows the menus
    StartTitle();
    ASSERT_EQ(FrontEndScreen, SCREEN_MENUS);
    AppendTicket(132, 0);  // a note waiting at the title
    for (int step = 0; step < 100 && TicketState == 0; step++) FrontEndStep(1.0);
    EXPECT_EQ(ExitFade.state, 0) << "the title comes out of the dark";
    EXPECT_NE(TicketState, 0) << "the waiting ticket opens";
    TicketState = 0;
    TicketQueue.count = 0;
}

TEST_F(RunControlsTest, ADemoLeftWithTheConfirmKeyFadesOutInsideItsBox) {
    HarnessRunSetup setup;
    setup.mode = HarnessMode::Demo;
    HarnessStartRun(setup);
    TestInput_Reset();
    HarnessFrames(20, 17.0);
    ASSERT_EQ(ExitUnderWay, 0);
    Press(VK_SPACE);
    ASSERT_EQ(ExitUnderWay, 1);
    EXPECT_EQ(ExitFadeBoxed, 1);
    HarnessStartRun(setup);
    EXPECT_EQ(ExitFadeBoxed, 0) << "a new start clears it with the exit fade";
}

TEST_F(RunControlsTest, ASecondPauseSoonAfterTheFirstWaitsForTheCountdown) {
    Start(1);
    StageProgressDepth = 500.0;
    Type('p');
    ASSERT_EQ(PausedFlag, 1);
    Type('p');
    ASSERT_EQ(PausedFlag, 0);
    StageProgressDepth = 560.0;  // within 150 px of the first pause
    Type('p');
    EXPECT_EQ(PausedFlag, 0);
    EXPECT_GT(StartCountdown, 2.9);
    // The countdown (0.02 a step) runs out in about 100 steps, then pauses.
    for (int i = 0; i < 150 && !PausedFlag; i++) HarnessFrame(17.0);
    EXPECT_EQ(PausedFlag, 1);
    // Far enough past the last pause, a pause comes at once.
    Type('p');
    StageProgressDepth = 1000.0;
    Type('p');
    EXPECT_EQ(PausedFlag, 1);
}

// A pause the player cannot hold back (the window left or moved) soon after
// the last one comes at once, without the countdown, and costs the hero 5
// health.
TEST_F(RunControlsTest, AForcedPauseSoonAfterTheLastOneCostsFiveHealth) {
    struct Case {
        const char* name;
        int32_t windowEvent;
        int frames;  // a moved window pauses a moment later
    } cases[] = {{"focus lost", SYS_WINDOW_FOCUS_LOST, 1}, {"window moved", SYS_WINDOW_MOVED, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(1);
        FullScreenActive = 0;  // a window the player can move
        SetFrameworkOptionValue(OPT_AUTO_PAUSE, 1);
        Type('p');
        ASSERT_EQ(PausedFlag, 1);
        Type('p');
        ASSERT_EQ(PausedFlag, 0);
        ASSERT_EQ(HeroState.health, kFullHealth);
        ASSERT_EQ(HeroState.invulnerable, 0.0);
        MainWindowProc(c.windowEvent, 30, 40);
        HarnessFrames(c.frames, 17.0);
        EXPECT_EQ(PausedFlag, 1);
        EXPECT_EQ(AutoPaused, 1);
        EXPECT_EQ(StartCountdown, 0.0) << "no countdown holds a forced pause back";
        EXPECT_EQ(HeroState.health, kFullHealth - 5.0);
        MainWindowProc(SYS_WINDOW_FOCUS_GAINED, 0, 0);
    }
}

// A ticket that opens over the run after the fall takes its keys there as
// over the menus: '-' speaks its text again, a held arrow repeats every 15
// units, the pointer takes the selection once it has moved, and the key that
// closes the ticket does not also start the run again.
TEST_F(RunControlsTest, ATicketAfterTheFallTakesItsKeysTheRepeatAndThePointer) {
    Start(1);
    ASSERT_TRUE(TurnTestSpeechOn());
    TicketTitleEntered = 1;
    ProgressBlock.unlockMarkers[4] = 'W';  // the first tutorial is behind the player
    ProgressBlock.progressTotals[0] = 20;   // and the tip that follows it is due
    StageProgressDepth = 1000.0;
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);  // gives up
    ASSERT_EQ(GameOverFlag, 1);
    auto frame = [] {
        HarnessFrame(17.0);
        TestSpeech_FinishSpeaking();
    };
    for (int i = 0; i < 400 && !(TicketState == TICKET_OPEN && TicketInputDelay == 0.0); i++) frame();
    ASSERT_EQ(TicketState, TICKET_OPEN);
    ASSERT_EQ(TicketPages[0].id, 117);
    ASSERT_EQ(TicketInputDelay, 0.0);
    char composed[1024];
    ComposeTicketSpokenText(117, composed, sizeof composed);
    const std::string text = composed;
    std::vector<std::string> spoken = TakeSpokenTexts();
    ASSERT_NE(std::find(spoken.begin(), spoken.end(), text), spoken.end()) << "the text is spoken on opening";

    // '-' says the text again.
    SysEvent dash{};
    dash.type = SYS_EVENT_CHAR;
    dash.character = '-';
    TestInput_QueueEvent(dash);
    for (int i = 0; i < 30; i++) frame();
    spoken = TakeSpokenTexts();
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), text), spoken.end());

    // A held arrow moves at once, then every 15 units (a step a frame here);
    // let go, the next press moves at once. Each move restarts the repeat.
    int moves = 0;
    auto heldFrame = [&] {
        const double before = FrontEndKeyRepeat;
        frame();
        moves += FrontEndKeyRepeat > before;
    };
    TestInput_SetKeyDown(VK_DOWN, true);
    for (int i = 0; i < 40; i++) heldFrame();
    EXPECT_EQ(moves, 3) << "at frames 0, 15 and 30";
    TestInput_SetKeyDown(VK_DOWN, false);
    frame();
    EXPECT_EQ(FrontEndKeyRepeat, 0.0);
    TestInput_SetKeyDown(VK_DOWN, true);
    heldFrame();
    EXPECT_EQ(moves, 4);
    TestInput_SetKeyDown(VK_DOWN, false);
    for (int i = 0; i < 30; i++) frame();
    spoken = TakeSpokenTexts();
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), "close"), spoken.end()) << "the selection is spoken";

    // The pointer, moved onto the close button, takes the selection.
    SysEvent move{};
    move.type = SYS_EVENT_POINTER_MOVE;
    move.x = 200;
    move.y = 200;
    TestInput_QueueEvent(move);
    move.x = 600;
    move.y = 347;
    TestInput_QueueEvent(move);
    frame();
    EXPECT_EQ(TicketPointerMode, 1);
    EXPECT_EQ(TicketPages[0].selected, 0);

    // Enter closes the ticket; held on, it does not try again.
    TestInput_SetKeyDown(VK_RETURN, true);
    for (int i = 0; i < 200 && TicketState != TICKET_CLOSED; i++) frame();
    EXPECT_EQ(TicketState, TICKET_CLOSED);
    for (int i = 0; i < 5; i++) frame();
    EXPECT_EQ(GameOverFlag, 1) << "the press that closed the ticket started the run again";
    TestInput_SetKeyDown(VK_RETURN, false);
    frame();
    Press(VK_SPACE);
    EXPECT_EQ(GameOverFlag, 0) << "a new press tries again";
    ClearTicketBlock();
    TicketTitleEntered = 0;
}

// A countdown that runs out after the fall has ended ticks its last count
// once and then falls silent; it neither pauses the ended run nor shows.
TEST_F(RunControlsTest, ACountdownEndingAfterTheFallTicksNoMore) {
    Start(1);
    StageProgressDepth = 500.0;
    Type('p');
    Type('p');
    StageProgressDepth = 560.0;
    Type('p');
    ASSERT_GT(StartCountdown, 2.9);
    Press(VK_ESCAPE);  // giving up while the countdown runs
    ASSERT_EQ(GameOverFlag, 1);
    ASSERT_GT(StartCountdown, 1.0);
    SampleFixture samples;
    samples.Start({115});
    auto ticks = [&] {
        int n = 0;
        for (auto [id, channel] : samples.Playing()) n += id == 115;
        StopAllSamples();
        return n;
    };
    int frames = 0;
    while (StartCountdown > 1.0 && frames < 200) {
        HarnessFrame(17.0);
        frames++;
    }
    EXPECT_GE(ticks(), 1) << "the count is heard down to its end";
    for (int i = 0; i < 30; i++) HarnessFrame(17.0);
    EXPECT_EQ(ticks(), 0) << "the countdown ticks on after its end";
    EXPECT_EQ(PausedFlag, 0);
    EXPECT_EQ(SignQuads(), 0u) << "no count shows after its end";
    samples.Stop();
}

TEST_F(RunControlsTest, ThePauseSignShowsItsKeyHintsWhileThePauseDimRunsDown) {
    Start(1);
    StageTitleTimer = 0.0;
    StageProgressDepth = 1000.0;
    Type('p');
    ASSERT_EQ(PausedFlag, 1);
    EXPECT_EQ(SignQuads(), 1u) << "the sign alone while the dim is above 80";
    HarnessFrames(80, 17.0);  // 0.3 a step
    EXPECT_EQ(SignQuads(), 4u) << "the sign and its three key hints";
    HarnessFrames(300, 17.0);
    EXPECT_EQ(PauseDim, 0.0);
    EXPECT_EQ(SignQuads(), 1u);
}

TEST_F(RunControlsTest, APointerRunWaitingForThePointerShowsNoSigns) {
    Start(2);  // paused for the pointer, its panel up
    ASSERT_EQ(PointerSteeringRun, 1);
    EXPECT_EQ(SignQuads(), 0u);
    Click(400, 300);  // Play
    HarnessFrames(60, 17.0);
    ASSERT_EQ(PointerSteeringRun, 0);
    StageTitleTimer = 0.0;
    StageProgressDepth = 1000.0;
    Click(400, 100);
    ASSERT_EQ(PausedFlag, 1);
    EXPECT_EQ(SignQuads(), 1u) << "a later pause shows the sign";
}

TEST_F(RunControlsTest, ShiftEscapeAbandonsTheRunAtOnce) {
    Start(1);
    TestInput_SetKeyDown(VK_SHIFT, true);
    Press(VK_ESCAPE);
    EXPECT_EQ(ExitUnderWay, 1);
    EXPECT_EQ(GameOverFlag, 0);
}

TEST_F(RunControlsTest, PointerButtonsContinueAndGiveUp) {
    Start(2);  // the pointer scheme starts paused
    // Continue (button 4 at y 298..360 with the steering offset 40).
    Click(400, 300);
    HarnessFrames(10, 17.0);
    EXPECT_EQ(PausedFlag, 0);
    StageProgressDepth = 1000.0;
    Click(400, 100);  // a press anywhere pauses
    EXPECT_EQ(PausedFlag, 1);
    Click(400, 300);
    HarnessFrames(10, 17.0);
    ASSERT_EQ(PausedFlag, 0);
    // After the fall: button 1 tries again.
    HeroState.health = 0.0;
    HarnessFrames(3, 17.0);
    ASSERT_EQ(GameOverFlag, 1);
    Click(400, 320);
    HarnessFrames(10, 17.0);
    EXPECT_EQ(GameOverFlag, 0);
}

// A new run starts without the last run's panel: the after-fall buttons
// do not fade out through its first steps, and the pointer light's trail
// starts afresh.
TEST_F(RunControlsTest, ANewRunStartsWithoutTheLastRunsPointerPanel) {
    Start(2);
    Click(400, 300);  // continue
    HarnessFrames(10, 17.0);
    ASSERT_EQ(PausedFlag, 0);
    HeroState.health = 0.0;
    HarnessFrames(40, 17.0);
    ASSERT_EQ(GameOverFlag, 1);
    ASSERT_EQ(PointerSchemeState.mode, PANEL_AFTER_FALL);
    ASSERT_EQ(PointerPanelAlpha, 1.0);
    ASSERT_NE(PointerLightTrail[PointerSchemeState.trail].x, 0);

    HarnessRunSetup setup;
    setup.controlScheme = 2;
    HarnessStartRun(setup);
    EXPECT_EQ(PointerSchemeState.mode, PANEL_NONE);
    EXPECT_EQ(PointerPanelAlpha, 0.0);
    for (const PointerTrailPoint& point : PointerLightTrail) EXPECT_TRUE(point.x == 0 && point.y == 0);
    HarnessFrame(17.0);
    EXPECT_EQ(PointerSchemeState.mode, PANEL_PAUSE) << "the waiting run's panel comes up at once";
}

TEST_F(RunControlsTest, HoldingTheJoystickButtonWhilePausedGivesUp) {
    Start(1);
    PlugCentredJoystick(1);
    HarnessFrame(17.0);
    ASSERT_EQ(PausedFlag, 1) << "a press pauses";
    HarnessFrames(100, 17.0);  // 1.7 s held: not yet
    EXPECT_EQ(GameOverFlag, 0);
    HarnessFrames(90, 17.0);  // past 3 s
    EXPECT_EQ(GameOverFlag, 1);
    EXPECT_EQ(ExitUnderWay, 1);
}

// The intro can be left by the player at once: escape, the joystick button,
// a click in the pointer scheme or the one switch ends it and the stage
// starts afresh, without its scene. Outside the pointer scheme a click does
// not end it.
TEST_F(RunControlsTest, TheIntroEndsByEscapeJoystickPointerOrSwitch) {
    enum Way { kEscape, kJoystick, kClick, kSwitch };
    struct Case {
        const char* what;
        int scheme;
        Way way;
        bool ends;
    } const cases[] = {
        {"escape", 1, kEscape, true},
        {"the joystick button", 1, kJoystick, true},
        {"a click in the pointer scheme", 2, kClick, true},
        {"the one switch", 7, kSwitch, true},
        {"a click with the keys", 1, kClick, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HarnessRunSetup setup;
        setup.mode = HarnessMode::Intro;
        setup.controlScheme = c.scheme;
        HarnessStartRun(setup);
        TestInput_Reset();
        if (c.way == kJoystick) {
            PlugCentredJoystick(0);
        }
        ASSERT_EQ(HarnessFrames(60, 17.0), 60);
        ASSERT_EQ(CinematicActive, 1);
        switch (c.way) {
            case kEscape: Press(VK_ESCAPE); break;
            case kJoystick:
                TestInput_SetJoystickPosition(0, 32767, 32767, 1);
                HarnessFrame(17.0);
                TestInput_SetJoystickPosition(0, 32767, 32767, 0);
                HarnessFrame(17.0);
                break;
            case kClick: Click(400, 300); break;
            case kSwitch: {
                // A press lasting a frame.
                SysEvent e{};
                e.type = SYS_EVENT_BUTTON_DOWN;
                e.button = SYS_BUTTON_LEFT;
                TestInput_QueueEvent(e);
                HarnessFrame(17.0);
                e.type = SYS_EVENT_BUTTON_UP;
                TestInput_QueueEvent(e);
                HarnessFrame(17.0);
                break;
            }
        }
        if (!c.ends) {
            EXPECT_EQ(CinematicActive, 1);
            continue;
        }
        EXPECT_EQ(CinematicActive, 0);
        EXPECT_EQ(ScriptedSceneActive, 0) << "the scene after the intro is skipped too";
        EXPECT_EQ(ExitUnderWay, 0) << "the run goes on";
        EXPECT_EQ(GameOverFlag, 0);
        EXPECT_EQ(StageIndex, 0);
        EXPECT_EQ(PausedFlag, c.scheme == 2 ? 1 : 0) << "the press that ended the intro does not pause the stage";
        // The stage plays: the view scrolls on (a pointer run waits for the
        // pointer first).
        if (c.scheme == 2) SpeakPauseState(false, false, true, false, true);
        const double view = StageScroll.viewDepth;
        EXPECT_EQ(HarnessFrames(30, 17.0), 30);
        EXPECT_GT(StageScroll.viewDepth, view);
        EXPECT_EQ(CinematicActive, 0);
    }
}

// The endless Void has no pause and no give-up: the long press its notes
// tell of (the switch held three seconds, with two keys both arrows held
// two) leaves it through the exit fade, at any frame time; a hold a little
// shorter does not, nor does the long press in another run.
TEST_F(RunControlsTest, ALongPressLeavesTheEndlessVoid) {
    struct Case {
        int scheme;
        std::vector<int> keys;
        double frameMs;
        bool endless;
        double holdMs;  // 0: no long press leaves
    } cases[] = {
        {7, {VK_SPACE}, 7.0, true, 3000.0},           {9, {VK_RETURN}, 40.0, true, 3000.0},
        {5, {VK_SPACE}, 17.0, true, 3000.0},          {6, {VK_LEFT, VK_RIGHT}, 7.0, true, 2000.0},
        {6, {VK_LEFT, VK_RIGHT}, 40.0, true, 2000.0}, {7, {VK_SPACE}, 17.0, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scheme " << c.scheme << " frames of " << c.frameMs << " ms"
                                        << (c.endless ? "" : ", the plain Void"));
        HarnessRunSetup setup;
        setup.difficulty = 2;
        setup.stage = 7;
        setup.tutorialRun = c.endless;
        setup.controlScheme = c.scheme;
        HarnessStartRun(setup);
        TestInput_Reset();
        HarnessFrames(10, c.frameMs);
        ASSERT_EQ(InEndlessVoid(), c.endless);
        auto hold = [&](double ms) {
            for (int vk : c.keys) TestInput_SetKeyDown(vk, true);
            for (double held = 0.0; held < ms; held += c.frameMs) HarnessFrame(c.frameMs);
            for (int vk : c.keys) TestInput_SetKeyDown(vk, false);
            HarnessFrame(c.frameMs);
        };
        double limit = c.holdMs > 0.0 ? c.holdMs : 3000.0;
        hold(limit - 100.0);
        EXPECT_EQ(ExitUnderWay, 0) << "a hold a little short of it";
        hold(limit + 100.0);
        EXPECT_EQ(ExitUnderWay, c.holdMs > 0.0 ? 1 : 0);
        if (c.holdMs == 0.0) continue;
        EXPECT_EQ(ExitFade.state, 1);
        EXPECT_LT(HarnessFrames(400, c.frameMs), 400) << "the exit fade ends the run";
    }
}

// The pause is told with the way to give up: by escape, also by holding the
// button for a player who mostly uses the joystick and pauses with it, and
// only "Paused." in the pointer scheme, whose buttons show the way.
TEST_F(RunControlsTest, ThePauseSaysHowToGiveUp) {
    enum Way { kKey, kJoystick, kStickThenKey, kClick };
    struct Case {
        const char* what;
        int scheme;
        Way way;
        const char* spoken;
    } const cases[] = {
        {"the pause key", 1, kKey, "Paused. Press escape to give up."},
        {"the joystick button", 1, kJoystick, "Paused. Press escape or hold button to give up."},
        {"the pause key after steering by the stick", 1, kStickThenKey, "Paused. Press escape to give up."},
        {"a click in the pointer scheme", 2, kClick, "Paused."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HarnessRunSetup setup;
        setup.controlScheme = c.scheme;
        setup.speech = true;
        HarnessStartRun(setup);
        TestInput_Reset();
        const bool stick = c.way == kJoystick || c.way == kStickThenKey;
        if (stick) {
            PlugCentredJoystick(0);
        }
        HarnessFrames(20, 17.0);
        if (stick) {
            // Steered by the stick so far.
            TestInput_SetJoystickPosition(0, 0, 32767, 0);
            HarnessFrames(10, 17.0);
            TestInput_SetJoystickPosition(0, 32767, 32767, 0);
        }
        if (c.scheme == 2) SpeakPauseState(false, false, true, false, true);  // the pointer arrives
        StageProgressDepth = 1000.0;  // well past any earlier pause
        TestSpeech_ClearRecord();
        switch (c.way) {
            case kKey: Type('p'); break;
            case kJoystick:
                TestInput_SetJoystickPosition(0, 32767, 32767, 1);
                HarnessFrame(17.0);
                break;
            case kStickThenKey: Type('p'); break;
            case kClick: Click(400, 300); break;
        }
        ASSERT_EQ(PausedFlag, 1);
        std::vector<std::string> spoken;
        for (const TestSpokenText& t : TestSpeech_Spoken()) spoken.push_back(t.text);
        EXPECT_EQ(spoken, std::vector<std::string>{c.spoken});
    }
}

// In the one-switch schemes the choice after the fall is scanned aloud: try
// again or give up, and play again or exit after a won bonus stage (in the
// Game "exit" whenever the home team does not lead).
TEST_F(RunControlsTest, TheOneSwitchChoiceAfterTheFallIsSpoken) {
    enum End { kHealth, kHeavenGoal, kGameEnd };
    struct Case {
        const char* what;
        int difficulty, stage;
        End end;
        int home, guest;
        const char* first;   // choice 1, spoken at the first turn of the scan
        const char* second;  // choice 0
    } const cases[] = {
        {"a regular stage", 1, 0, kHealth, 0, 0, "give up", "try again"},
        {"Heaven's goal", 3, 7, kHeavenGoal, 10, 0, "exit", "play again"},
        {"the Game won", 1, 7, kGameEnd, 3, 1, "give up", "play again"},
        {"the Game lost", 1, 7, kGameEnd, 1, 1, "exit", "try again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HarnessRunSetup setup;
        setup.difficulty = c.difficulty;
        setup.stage = c.stage;
        setup.controlScheme = 7;
        setup.speech = true;
        HarnessStartRun(setup);
        TestInput_Reset();
        HarnessFrames(20, 17.0);
        // The end of the fall, arranged: health gone, or the heroine with
        // her balloons, or the Game's teams, put below the bottom of the view.
        if (c.end == kHealth) {
            HeroState.health = 0.0;
        } else {
            BalloonCount = c.home;
            GuestScore = c.guest;
            HeroState.y = 615.0;
        }
        for (int n = 0; n < 10 && !GameOverFlag; n++) HarnessFrame(17.0);
        ASSERT_EQ(GameOverFlag, 1);
        EXPECT_EQ(StageGoalReached, c.end == kHeavenGoal ? 1 : 0);
        std::vector<std::string> choices;
        for (int n = 0; n < 2000 && choices.size() < 2; n++) {
            HarnessFrame(17.0);
            TestSpeech_FinishSpeaking();
            for (const TestSpokenText& t : TestSpeech_Spoken())
                for (const char* word : {"try again", "give up", "play again", "exit"})
                    if (t.text == word) choices.push_back(t.text);
            TestSpeech_ClearRecord();
        }
        EXPECT_EQ(choices, (std::vector<std::string>{c.first, c.second}));
    }
}

TEST_F(RunControlsTest, OneSwitchScansTheChoiceAfterTheFall) {
    Start(7);
    HeroState.health = 0.0;
    HarnessFrames(3, 17.0);
    ASSERT_EQ(GameOverFlag, 1);
    HarnessFrames(40, 17.0);  // the switch delay after the fall
    // The scan flips the choice once a period has passed.
    ASSERT_EQ(EndScanChoice, 0);
    for (int i = 0; i < 400 && EndScanChoice == 0; i++) HarnessFrame(17.0);
    ASSERT_EQ(EndScanChoice, 1);
    SysEvent e{};
    e.type = SYS_EVENT_BUTTON_DOWN;
    e.button = SYS_BUTTON_LEFT;
    TestInput_QueueEvent(e);
    HarnessFrame(17.0);
    EXPECT_EQ(ExitUnderWay, 1) << "the switch on the give-up choice leaves";
}

// After the fall the sweep line runs down the screen at 10 px per unit of
// real time (not in the Mall), and trying again puts it away.
TEST_F(RunControlsTest, AfterTheFallTheSweepLineRunsDownTheScreen) {
    struct Case {
        int difficulty, stage;
        bool runs;
    } cases[] = {{1, 0, true}, {2, 3, true}, {0, 7, false}};
    for (const Case& c : cases) {
        HarnessRunSetup setup;
        setup.difficulty = c.difficulty;
        setup.stage = c.stage;
        HarnessStartRun(setup);
        TestInput_Reset();
        HarnessFrames(20, 17.0);
        ASSERT_EQ(GameOverSweep, 0.0);
        HeroState.health = 0.0;
        HarnessFrame(17.0);
        ASSERT_EQ(GameOverFlag, 1) << c.difficulty;
        const double start = GameOverSweep;
        for (int i = 0; i < 30; i++) GameStep(1.0);
        if (c.runs)
            EXPECT_NEAR(GameOverSweep - start, 300.0 * GameSpeedFactors[SpeedIndex], 1e-6) << c.difficulty;
        else
            EXPECT_EQ(GameOverSweep, 0.0) << c.difficulty;
    }
    Press(VK_SPACE);
    ASSERT_EQ(GameOverFlag, 0);
    EXPECT_EQ(GameOverSweep, 0.0);
}

// Giving up after the completed last stage, with every very hard stage
// cleared, fades the scene to black and brings the result panel in; the
// fade must start above 0, or it would never run and the run would hang.
TEST_F(RunControlsTest, GivingUpAfterTheLastStageFadesToBlack) {
    const ProgressBlockRecord saved = ProgressBlock;
    HarnessRunSetup setup;
    setup.difficulty = 3;
    setup.stage = 6;
    HarnessStartRun(setup);
    for (uint8_t& cleared : ProgressBlock.stageClearedFlags[1]) cleared = 1;
    FreestyleFlags = 0;
    ASSERT_TRUE(AllVeryHardStagesCleared());
    StageGoalReached = 1;
    FallCompleted = 1;
    GameStepState.resultGlow = 20.0;
    GiveUpRequested = 1;
    HandleGiveUp();
    EXPECT_EQ(FadeToBlack[0], 1);
    EXPECT_EQ(GameOverFlag, 0);
    EXPECT_EQ(GameStepState.resultGlow, 40.0);
    EXPECT_EQ(ScreenFadeAlpha, 0.01);
    UpdateSceneActors(false, false, 1.0);
    EXPECT_GT(ScreenFadeAlpha, 0.01) << "the fade runs";
    ProgressBlock = saved;
    FadeToBlack[0] = 0;
    ScreenFadeAlpha = 0.0;
    FallCompleted = 0;
    StageGoalReached = 0;
}

}  // namespace
