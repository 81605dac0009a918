// Shared set-up of the ticket tests: the front end on the menus with the
// title entered, speech off unless a test turns it on, no key held.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/audio.h"
#include "framework/clock.h"
#include "framework/input.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "frontend/front_end_state.h"
#include "frontend/tickets/ticket_input.h"
#include "frontend/tickets/ticket_queue.h"
#include "frontend/tickets/ticket_texts.h"
#include "game/game_state.h"
#include "game/run/game_frame.h"
#include "game/run/run_controls.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "scores/run_records.h"
#include "scores/score_blocks.h"
#include "tests/spoken_texts.h"

class TicketFixture : public ::testing::Test {
protected:
    // The shared records these tests change, back to their start (also
    // afterwards, so that other tests find them untouched).
    static void ResetShared() {
        TestSys_Reset();
        TestSpeech_Reset();
        TestInput_Reset();
        GameSettings = GameSettingsRecord{};
        GameSettings.ticketSwitchDefaults[0] = GameSettings.ticketSwitchDefaults[1] = 0xffffffffu;
        GameSettings.controlSetting = 1;
        GameSettings.soundLevel = 2;
        ProgressBlock = ProgressBlockRecord{};
        ClearTicketBlock();
        AppState = APP_STARTUP;
        InFrontEnd = 0;
        FrontEndScreen = 0;
        MenuChanged = 0;
        ScreenLeaving = 0;
        ExitFade = FadeRecord{};
        DimOverlay = 0;
        MenuState = MenuStateRecord{};
        std::memset(MenuItemSlots, 0, sizeof MenuItemSlots);
        std::memset(KeyLatches, 0, sizeof KeyLatches);
        FrontEndKeyRepeat = 0.0;
        RunKeyLatches = RunKeyLatchesRecord{};
        NameEntryRequested = 0;
        NameTicketJoystick = 0;
        JoystickButtonUsed = 0;
        PausedFlag = AutoPaused = GameOverFlag = DemoRunActive = CinematicActive = TutorialRun = 0;
        ScriptedSceneActive = EndingWalkState = 0;
        StageIndex = 0;
        DifficultyIndex = 0;
        SpeedIndex = 4;
        FrameClock = FrameClockRecord{};
        PauseDim = 0.0;
        RunSubmitSummary = RunSubmitSummaryRecord{};
        std::memset(GlobalServerTimes, 0, sizeof GlobalServerTimes);
        std::memset(ServerMessageLines, 0, sizeof ServerMessageLines);
        SpeechVoice = SpeechVoiceRecord{};
        SpeechQueueFlags = SpeechQueueFlagsRecord{0, -1, 0, 0, -1.0};
        SpeechSwitchOffPending = 0;
        SpeechMuted = 0;
        ClearSpeechQueue();
        LastPointerX = LastPointerY = 0;
    }
    void SetUp() override {
        ResetShared();
        InitGameTimer(true);
        AppState = APP_FRONT_END;
        InFrontEnd = 1;
        MenuState.selectedSlot = 3;
        TicketTitleEntered = 1;
    }
    void TearDown() override {
        ShutdownGameTimer();
        ResetShared();
    }

    void TurnSpeechOn(int detail = 2) {
        GameSettings.speechVolume = 3;
        GameSettings.speechPitchLevel = 2;
        GameSettings.speechRateLevel = 2;
        GameSettings.speechOn = 1;
        GameSettings.speechDetailOptions = detail;
        ASSERT_TRUE(InitSpeech());
        ApplySpeechSettings();
    }
    std::vector<std::string> SpeakAll() { return SpeakPendingTexts(12); }

    static void Steps(int count, double dt = 1.0) {
        for (int i = 0; i < count; i++) UpdateTicket(dt);
    }
    // Steps until the dialog is in place (or gives up after a while).
    static void StepUntil(int state) {
        for (int i = 0; i < 400 && TicketState != state; i++) UpdateTicket(1.0);
    }
    static void OpenInPlace(uint8_t id) {
        QueueTicket(id, 0);
        StepUntil(TICKET_OPEN);
    }
    static void CloseFully() { StepUntil(TICKET_CLOSED); }
    static TicketPage& Shown() { return TicketPages[TicketPageIndex]; }

    // One press of a key as the step sees it: held for one key poll, then
    // released with its latches and repeat let go.
    static void PressKey(int32_t virtualKey) {
        TestInput_SetKeyDown(virtualKey, true);
        TicketKeyEvent();
        TestInput_SetKeyDown(virtualKey, false);
        std::memset(KeyLatches, 0, sizeof KeyLatches);
        RunKeyLatches.confirm = 0;
        FrontEndKeyRepeat = 0.0;
    }
    static std::vector<int> QueuedIds() {
        std::vector<int> ids;
        for (int i = 0; i < TicketQueue.count; i++) ids.push_back(TicketQueue.entries[i].id);
        return ids;
    }
};
