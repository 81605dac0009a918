// A real OpenGL context for drawing tests (run under Xvfb with Mesa): a
// hidden 800 x 600 window with the canvas projection and blending, and for
// most tests the texture names, the built game data open, and the frame read
// back. With
// DROPVALE_SCREENSHOT_DIR set a frame read under a name is also written
// there as NAME.ppm.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/archive.h"
#include "framework/settings.h"
#include "framework/textures.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/primitives.h"

// The window, the context and the canvas projection with blending; nothing
// loaded.
class GlCanvasTest : public ::testing::Test {
protected:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    void SetUp() override {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("canvas", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) GTEST_SKIP() << "no window: " << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        if (!context) GTEST_SKIP() << "no OpenGL context: " << SDL_GetError();
        ASSERT_TRUE(QGL_InitReal());

        GameSettings = GameSettingsRecord{};
        AppliedContrastMode = 0;
        qglViewport(0, 0, 800, 600);
        qglMatrixMode(GL_PROJECTION);
        qglLoadIdentity();
        qglOrtho(0, 800, 0, 600, -1, 1);
        qglMatrixMode(GL_MODELVIEW);
        qglLoadIdentity();
        qglEnable(GL_TEXTURE_2D);
        qglEnable(GL_BLEND);
        qglBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        PrepareUntexturedTexture();
    }

    void TearDown() override {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        // Only what SetUp started: the joysticks and the video the game's
        // own layer started in an earlier test stay up, as that layer
        // expects in a running game.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        QGL_InitRecording();
    }
};

// The same with the built game data open and the texture names made.
class CanvasContextTest : public GlCanvasTest {
protected:
    bool namesMade = false;

    void SetUp() override {
        GlCanvasTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(OpenArchiveFile(DROPVALE_GAME_DATA));
        // Pictures an earlier test loaded lived in its own context.
        ClearTextureSlots();
        ClearTextureGroupFlags();
        ClearAnimationTextureFlags();
        CreateTextureNames();
        namesMade = true;
    }

    void TearDown() override {
        if (namesMade) DeleteTextureNames();
        GlCanvasTest::TearDown();
    }

    // The frame drawn so far, RGB rows from the bottom as OpenGL reads them.
    static std::vector<uint8_t> Frame(const char* screenshotName) {
        std::vector<uint8_t> rgb(800 * 600 * 3);
        qglFinish();
        qglPixelStorei(GL_PACK_ALIGNMENT, 1);
        qglReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        const char* dir = std::getenv("DROPVALE_SCREENSHOT_DIR");
        if (dir) {
            if (FILE* f = std::fopen((std::string(dir) + "/" + screenshotName + ".ppm").c_str(), "wb")) {
                std::fprintf(f, "P6\n800 600\n255\n");
                for (int y = 0; y < 600; y++) std::fwrite(At(rgb, 0, y), 1, 800 * 3, f);
                std::fclose(f);
            }
        }
        return rgb;
    }
    // The pixel at canvas (x, y), y from the top.
    static const uint8_t* At(const std::vector<uint8_t>& rgb, int x, int y) {
        return &rgb[((599 - y) * 800 + x) * 3];
    }
};
