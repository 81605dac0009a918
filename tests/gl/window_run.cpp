/*
 * Sets up and tears down the game's own window for tests: OpenRunWindow makes a temporary save
 * folder, points XDG_DATA_HOME and DROPVALE_SHARED_DIR at it, resets the settings, opens the built
 * archive and graphics, then loads every texture and the font display lists. CloseRunWindow undoes
 * this and deletes the folder. saveFolder is the state the two share, so each Close belongs to a
 * successful Open. RunFramesFor runs GameFrame against the game's own clock.
 * ClearCanvasForOneLayer and ReadCanvas serve pixel comparisons: the first prepares a black
 * canvas, and the second reads the 800 x 600 RGB canvas back with the top row first.
 */
#include "tests/gl/window_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/archive.h"
#include "framework/clock.h"
#include "framework/loading_screen.h"
#include "framework/settings.h"
#include "framework/textures.h"
#include "framework/window.h"
#include "game/run/game_frame.h"
#include "platform/qgl.h"
#include "platform/sys.h"

namespace {

std::string saveFolder;

}  // namespace

bool OpenRunWindow() {
    // A run's start saves the game's files: into a folder of the test's own.
    char folder[] = "/tmp/dropvale-window-run-XXXXXX";
    // mkdtemp fills in the X's and creates the folder in place; a failure returns before anything
    // is opened.
    if (!mkdtemp(folder)) return false;
    saveFolder = folder;
    setenv("XDG_DATA_HOME", folder, 1);
    setenv("DROPVALE_SHARED_DIR", folder, 1);
    GameSettings = GameSettingsRecord{};
    // On failure the folder is removed here, so a false return needs no CloseRunWindow.
    if (!OpenArchiveFile(DROPVALE_GAME_DATA) || !InitGraphics()) {
        CloseArchive();
        std::filesystem::remove_all(saveFolder);
        return false;
    }
    InitGameTimer(true);
    // Pictures an earlier test loaded lived in its own context.
    ClearTextureSlots();
    ClearTextureGroupFlags();
    ClearAnimationTextureFlags();
    ShowLoadingScreen(true, false);
    LoadingScreen.fullReloadRunning = 1;  // no loading frames in between
    LoadAllTextures();
    BuildFontDisplayLists();
    LoadingScreen.fullReloadRunning = 0;
    return TexturesReady != 0;
}

void CloseRunWindow() {
    ShutdownGraphics();
    CloseArchive();
    TexturesReady = 0;
    std::filesystem::remove_all(saveFolder);
}

bool RunFramesFor(double ms) {
    const double until = GetTimeMs() + ms;
    while (GetTimeMs() < until) {
        if (!GameFrame()) return false;
        Sys_Sleep(2);
    }
    return true;
}

void ClearCanvasForOneLayer() {
    qglLoadIdentity();
    qglEnable(GL_BLEND);
    qglEnable(GL_ALPHA_TEST);
    qglEnable(GL_TEXTURE_2D);
    qglClearColor(0, 0, 0, 1);
    qglClear(GL_COLOR_BUFFER_BIT);
}

std::vector<uint8_t> ReadCanvas(const char* screenshotName) {
    std::vector<uint8_t> rgb(800 * 600 * 3);
    qglFinish();
    qglPixelStorei(GL_PACK_ALIGNMENT, 1);
    qglReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    // OpenGL's rows run from the bottom.
    std::vector<uint8_t> top(rgb.size());
    for (int y = 0; y < 600; y++)
        std::copy_n(&rgb[(599 - y) * 800 * 3], 800 * 3, &top[y * 800 * 3]);
    const char* dir = std::getenv("DROPVALE_SCREENSHOT_DIR");
    if (dir && screenshotName) {
        if (FILE* f = std::fopen((std::string(dir) + "/" + screenshotName + ".ppm").c_str(), "wb")) {
            std::fprintf(f, "P6\n800 600\n255\n");
            std::fwrite(top.data(), 1, top.size(), f);
            std::fclose(f);
        }
    }
    return top;
}
