// Entry point, start-up sequence, the top-level state loop and shut down.
#include "framework/shell.h"

#include <algorithm>
#include <ctime>
#include <thread>

#include "framework/archive.h"
#include "framework/audio.h"
#include "framework/clock.h"
#include "framework/input.h"
#include "framework/loading_screen.h"
#include "framework/options.h"
#include "framework/picture_preparation.h"
#include "framework/progress.h"
#include "framework/save_files.h"
#include "framework/settings.h"
#include "framework/sound_table.h"
#include "framework/speech.h"
#include "framework/textures.h"
#include "framework/window.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "frontend/tickets/ticket_queue.h"
#include "game/scenes/awards.h"
#include "game/run/game_frame.h"
#include "game/game_state.h"
#include "game/world/platform_generation.h"
#include "platform/heap.h"
#include "platform/rand15.h"
#include "platform/sys.h"
#include "scores/run_records.h"

int32_t AppState = APP_STARTUP;
int32_t WindowShowState;
uint8_t WindowShowNoActivate;
uint8_t WindowShown;
uint8_t FatalBoxOpen;
uint8_t ExitFilesSaved;

StateLoopDrivers LoopDrivers = {StartTitle, FrontEndFrame, BeginGameRun, GameFrame};

bool CheckSingleInstance() {
    if (Sys_AcquireSingleInstance()) return true;
    // Another copy runs: ask it to come to the front (it restores itself when
    // minimised) and give up whether or not it answers in time.
    Sys_SendRaiseRequest(200);
    return false;
}

bool InitRuntimeAndLoadSaveFiles() {
    SeedRand15(static_cast<uint32_t>(time(nullptr)));
    ClearTicketBlock();
    ClearAnimationTextureFlags();
    ClearSoundGroupFlags();
    ClearLoadingScreenState();
    ClearRunRecord();
    ClearRankViews();
    BeginRunRecords();
    LoadAllFiles();
    return true;
}

bool InitSystem() {
    InitRuntimeAndLoadSaveFiles();
    BuildFrameworkOptionTable();
    ClearTextureSlots();
    ResetFrontEndBlock();
    if (!OpenArchive()) {
        // Only an archive that is not there is a missing data folder; one
        // that is there but damaged is corrupted data.
        if (ArchiveFailure.kind == ARCHIVE_MISSING) ShowFatalError(FatalDataFolderMessage, "");
        ShowFatalError(FatalDataMessage, kCorruptArchiveCode);
    }
    // The window system starts before any thread beside this one: its start
    // may fork a helper process, and a child forked while other threads
    // allocate can inherit the allocator locked and hang.
    StartWindowSystem();
    // The samples and pictures of start-up decode on worker threads while
    // the window opens; they are taken in their turn below. A quarter of
    // the processors each: more workers slow the opening of the window
    // (they contend with it for memory) by more than they gain.
    const int workers = std::max(1, int(std::thread::hardware_concurrency()) / 4);
    BeginLoadingHeap();
    PrefetchDueSamples(workers);
    PrepareStartupTexturesAhead(workers);
    ReadDesktopMode();
    BuildDisplayModeList();
    ComputeScreenSize();
    if (InitGraphics() && PlatformInit()) return true;
    AppState = APP_SHUTDOWN;
    return false;
}

bool InitGameState() {
    ResetFrontEndBlock();
    ClearSpeechQueue();
    ResetGameStateRegion();
    ProgressBlock.startCount++;
    SaveAllFiles(false);
    SeedRand15(static_cast<uint32_t>(time(nullptr)));
    BuildPlacementTables();
    BuildContentTables();
    SeedPlatformLanes();
    ApplySpeechSettings();
    if (SpeechOn() && SpeechVoiceReady()) {
        QueueSpeech(1, "Loading.");
        FlushSpeechQueue();
    }
    ClearSpeechMute();
    ResetOnlineRequestState();
    return true;
}

bool InitInputAndSpeech() {
    InitSpeech();
    InitJoysticks();
    if (!InitGameState()) {
        AppState = APP_SHUTDOWN;
        return false;
    }
    InitPointerTracking();
    return true;
}

bool InitAudioOrDie() {
    if (!InitAudio()) ShowFatalError(FatalSoundMessage, "EBI 02");
    if (NoSoundFlag) AudioStartupNotice = 1;
    SetEffectsVolumeLevel(GameSettings.soundLevel);
    SetMusicVolumeLevel(GameSettings.musicLevel);
    return true;
}

namespace {

// Start-up (state 1), in its fixed order.
void RunStartup() {
    bool systemReady = InitSystem();
    if (systemReady && ShowLoadingScreen(true, false)) {
        if (!LoadAudioLibrary()) ShowFatalError(FatalSoundMessage, "EBI 01");
        InitAudioOrDie();
    }
    bool speechFirst = SpeechOn();
    if (speechFirst && !InitInputAndSpeech()) AppState = APP_SHUTDOWN;
    if (AppState != APP_SHUTDOWN) {
        CountAssetsToLoad();
        LoadSoundTable(true);
        ClearLoadingScreenState();
        LoadGameTextures();
        EndLoadingHeap();
        BuildFontDisplayLists();
        ApplyVerticalSyncOption();
        AppState = APP_TITLE_ENTRY;
    }
    if (!speechFirst && !InitInputAndSpeech()) AppState = APP_SHUTDOWN;
    if (AppState == APP_SHUTDOWN) {
        // Start-up ended early: what was decoding ahead is not wanted.
        EndSamplePrefetch();
        StopPreparingAhead();
        EndLoadingHeap();
    }
}

void EndOfPass() {
    // A window whose first picture is drawn is shown and presented once; the
    // frame drivers present their own frames.
    if (WindowShowState == 2) ShowPendingWindow();
    if (WindowInactive) Sys_Sleep(50);
}

}  // namespace

bool RunStatePass() {
    if (Sys_PollRaiseRequest()) RaiseMainWindow();
    switch (AppState) {
        case APP_STARTUP: RunStartup(); break;
        case APP_TITLE_ENTRY:
            LoopDrivers.startTitle();
            AppState = APP_FRONT_END;
            [[fallthrough]];
        case APP_FRONT_END: {
            int32_t r = LoopDrivers.frontEndFrame();
            if (r == 0)
                AppState = APP_SHUTDOWN;
            else if (r == 2)
                AppState = APP_TITLE_ENTRY;
            else if (r == 3)
                AppState = APP_RUN_START;
            break;
        }
        case APP_RUN_START:
            LoopDrivers.beginGameRun();
            AppState = APP_IN_RUN;
            [[fallthrough]];
        case APP_IN_RUN:
            if (!LoopDrivers.gameFrame()) AppState = QuitRequested ? APP_SHUTDOWN : APP_TITLE_ENTRY;
            break;
        case APP_SHUTDOWN:
            SaveAndShutdown();
            ShutdownPlatform(false);
            return false;
        default: break;
    }
    EndOfPass();
    return true;
}

int WinMain() {
    Sys_InstallQuitSignals();
    if (!CheckSingleInstance()) return 1;
    WindowShowState = 0;
    WindowShown = 0;
    while (RunStatePass()) {
    }
    return 0;
}

void LoadAssets() {
    if (TicketState != 0 && !MenuChanged) {
        TextureReloadPending = 1;
        return;
    }
    // Loads made while the game runs draw no loading frames over it.
    LoadingScreen.fullReloadRunning = 1;
    BeginLoadingHeap();
    LoadSoundTable(false);
    LoadAllTextures();
    EndLoadingHeap();
    LoadingScreen.fullReloadRunning = 0;
    TextureReloadPending = 0;
}

void SaveFilesForExit() {
    ProgressBlock.playTimeSeconds += static_cast<uint32_t>(GetTimeMs() / 1000.0);
    if (SpeechSwitchOffPending) {
        GameSettings.speechVolume = 0;
        GameSettings.speechOn = 0;
    }
    if (FrontEndScreen == 5) ClearNewAwardMarks();
    SaveAllFiles(true);
    ExitFilesSaved = 1;
}

bool SaveAndShutdown() {
    SaveFilesForExit();
    ShutdownGraphics();
    ShutdownAudio();
    return true;
}

namespace {
void ReleasePlatform() {
    // Sounds and pictures still being decoded ahead (a quit in the middle of
    // loading) are read on worker threads: the workers are stopped, each
    // having left what it reads, before the archive closes. The audio
    // library's shut-down stops the sound workers as well, but a quit may
    // come before that library was loaded.
    EndSamplePrefetch();
    StopPreparingAhead();
    CloseArchive();
    ShutdownGameTimer();
}
}  // namespace

void ShutdownPlatform(bool exitNow) {
    ReleasePlatform();
    if (exitNow) Sys_Exit(0);
    ApplyGamma(true);
}

void ShutdownPlatformAndExit() {
    SaveAndShutdown();
    ReleasePlatform();
    Sys_Exit(0);
}

void ForceCursorHidden() {
    SetSystemCursorVisible(false);
    PointerFlags.cursorHideWanted = 0;
    PointerFlags.cursorShown = 0;
}
