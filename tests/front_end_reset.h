// What the front-end screen tests share: the test backend, settings, progress
// and front-end state put back to a fresh start, and the key latches let go.
#pragma once

#include <cstring>

#include "framework/canvas_projection.h"
#include "framework/input.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "framework/textures.h"
#include "render/colour.h"
#include "framework/window.h"
#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"

// The latches and the key repeat cleared, as the front-end step clears them
// once a key has been let go.
inline void ClearKeyLatches() {
    std::memset(KeyLatches, 0, sizeof KeyLatches);
    LeftActionLatch = RightActionLatch = 0;
    FrontEndKeyRepeat = 0.0;
}

// The pointer inside the window: in use once it has moved far enough for the
// front end to show it, or left to the keys once a key has hidden it. The
// front end must be past start-up.
inline void PointerInsideWindow(bool inUse) {
    PointerActivity = 0;
    UpdateCursorVisibility(inUse);
}

// The backend, the settings (keys as the control scheme), progress, the
// front end, the pointer and the speech queue as at start-up.
inline void ResetFrontEndShared() {
    TestSys_Reset();
    TestSpeech_Reset();
    TestInput_Reset();
    GameSettings = GameSettingsRecord{};
    GameSettings.controlSetting = 1;
    ProgressBlock = ProgressBlockRecord{};
    AppState = APP_STARTUP;
    InFrontEnd = 0;
    FrontEndScreen = 0;
    ScreenLeaving = 0;
    ScreenFade = FadeRecord{};
    ExitFade = FadeRecord{};
    PendingFrontEndAction = 0;
    NameEntryState = NameEntryRecord{};
    ClearKeyLatches();
    PointerFlags = PointerFlagsRecord{};
    DemoRunActive = CinematicActive = 0;
    SpeechVoice = SpeechVoiceRecord{};
    SpeechMuted = 0;
    SpeechSwitchOffPending = 0;
    ClearSpeechQueue();
    // A colour change an earlier test made leaves no picture load owed, and
    // the colours in force are the settings' own.
    TextureReloadPending = 0;
    AppliedContrastMode = AppliedColorScheme = 0;
    // Pointer events land on the canvas where they are made.
    CanvasScale = {1.0, 1.0};
    LetterboxOffset = {0, 0};
}
