// The application shell: entry point, start-up, the top-level state loop,
// shut down and the fatal-error path.
#pragma once

#include <cstdint>

enum AppStateValue {
    APP_STARTUP = 1,
    APP_TITLE_ENTRY = 2,
    APP_FRONT_END = 3,
    APP_RUN_START = 4,
    APP_IN_RUN = 5,
    APP_SHUTDOWN = 6,
};

extern int32_t AppState;
// 0 nothing pending, 1 the main window was created hidden, 2 its first
// picture has been drawn and it must be shown after this pass.
extern int32_t WindowShowState;
extern uint8_t WindowShowNoActivate;  // show without activating (re-created after focus loss)
extern uint8_t WindowShown;           // the current window has been shown
extern uint8_t FatalBoxOpen;

// The fatal messages; each takes the code for its "%s" (the data-folder one
// takes none).
extern const char* const FatalSoundMessage;
extern const char* const FatalGraphicsMessage;
extern const char* const FatalUnexpectedMessage;
extern const char* const FatalDataMessage;
extern const char* const FatalDataFolderMessage;
// The code shown with FatalDataMessage for a data archive that is present but
// damaged.
constexpr const char* kCorruptArchiveCode = "EDC 06";
// Addresses named in the advice lines.
extern const char* SupportEmailAddress;
extern const char* MakerWebAddress;

int WinMain();
bool CheckSingleInstance();
bool InitSystem();
bool InitInputAndSpeech();
bool InitRuntimeAndLoadSaveFiles();
bool InitGameState();
bool InitAudioOrDie();
void LoadAssets();
bool SaveAndShutdown();
// The saving half of shut down (play time, a pending speech switch-off, the
// award marks, every save file written); sets ExitFilesSaved.
void SaveFilesForExit();
// The files of the ending are saved: a way out that starts after another
// one has saved them does not count the play time twice.
extern uint8_t ExitFilesSaved;
void ShutdownPlatform(bool exitNow);
[[noreturn]] void ShutdownPlatformAndExit();
void ForceCursorHidden();
// Builds the whole text of a fatal message box (first line and advice).
void FormatFatalMessage(const char* message, const char* code, char* out, int size);
[[noreturn]] void ShowFatalError(const char* message, const char* code);
// The fatal ending when the display goes away under the game (the platform
// has told the loss on standard error): the files are saved as a fatal
// error saves them and the process ends with the fatal exit code, without a
// window, drawing or cursor call, since the display they need is gone.
[[noreturn]] void EndAfterLostDisplay();

// The frame drivers the state loop hands its passes to. They point at the
// front end and the run; tests point them at scripted drivers.
struct StateLoopDrivers {
    void (*startTitle)();
    int32_t (*frontEndFrame)();
    void (*beginGameRun)();
    bool (*gameFrame)();
};
extern StateLoopDrivers LoopDrivers;

// One pass of the state loop; false once the program has shut down.
// (Used by WinMain and by tests that drive the loop pass by pass.)
bool RunStatePass();
