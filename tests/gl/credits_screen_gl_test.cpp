// The credits screen drawn on a real OpenGL context from the built game
// data: every block shows its colour's tile where the board puts it. With
// DROPVALE_SCREENSHOT_DIR set the frame is also written there as
// credits_puzzle.ppm.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/archive.h"
#include "framework/settings.h"
#include "framework/texture_tables.h"
#include "framework/textures.h"
#include "frontend/credits/credits_puzzle.h"
#include "frontend/credits/puzzle_drawing.h"
#include "frontend/credits/puzzle_rules.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/text.h"

namespace {

class CreditsScreenGlTest : public ::testing::Test {
protected:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    void SetUp() override {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("credits", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) GTEST_SKIP() << "no window: " << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        if (!context) GTEST_SKIP() << "no OpenGL context: " << SDL_GetError();
        ASSERT_TRUE(QGL_InitReal());
        ASSERT_TRUE(OpenArchiveFile(DROPVALE_GAME_DATA));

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
        CreateTextureNames();
        const int n = kTextureFilterNearest;
        LoadTextureCached("Credits_tga.tga", TextureNames[kCreditsSheetSlot], n, 2, kCreditsSheetSlot);
        LoadTextureCached("Alfabet2_tga.tga", TextureNames[kAlfabet2Slot], kTextureFilterLinear, 2, kAlfabet2Slot);
        LoadTextureStrip(256, "Greatscore_tga.tga", kGreatscoreSheetSlot, 2, n, 8, kGreatscoreSheetSlot);
        LoadTextureStrip(256, "Delrubriker_tga.tga", kHeadingStripFirstSlot, 7, n, 2, kHeadingStripFirstSlot);
    }

    void TearDown() override {
        CreditsPuzzleState = CreditsPuzzleStateRecord{};
        if (context) {
            DeleteTextureNames();
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        QGL_InitRecording();
    }

    std::vector<uint8_t> Frame() {
        std::vector<uint8_t> rgb(800 * 600 * 3);
        qglFinish();
        qglPixelStorei(GL_PACK_ALIGNMENT, 1);
        qglReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }
    static const uint8_t* At(const std::vector<uint8_t>& rgb, int x, int y) {
        return &rgb[((599 - y) * 800 + x) * 3];
    }
    static void SaveIfAsked(const std::vector<uint8_t>& rgb) {
        const char* dir = std::getenv("DROPVALE_SCREENSHOT_DIR");
        if (!dir) return;
        FILE* f = std::fopen((std::string(dir) + "/credits_puzzle.ppm").c_str(), "wb");
        if (!f) return;
        std::fprintf(f, "P6\n800 600\n255\n");
        for (int y = 0; y < 600; y++) std::fwrite(At(rgb, 0, y), 1, 800 * 3, f);
        std::fclose(f);
    }
};

TEST_F(CreditsScreenGlTest, EveryBlockShowsItsColoursTileInItsCell) {
    SeedRand15(5);
    StartPuzzleBoard(0);
    SetClearColor(0, 0, 0, 1);
    qglClear(GL_COLOR_BUFFER_BIT);
    DrawPuzzleScreen();
    const std::vector<uint8_t> rgb = Frame();
    SaveIfAsked(rgb);

    // The tile's middle, read from the sheet's own block tiles.
    const uint8_t* pink = nullptr;
    const uint8_t* purple = nullptr;
    int checked = 0;
    for (const PuzzleBlock& b : CreditsPuzzleState.blocks) {
        if (b.state != 1 || b.letter != 0) continue;
        const uint8_t* p = At(rgb, 100 + 20 * b.column + 10, 114 + 20 * b.row + 10);
        const uint8_t*& seen = b.colour == 0 ? pink : purple;
        if (!seen) seen = p;
        ASSERT_TRUE(p[0] == seen[0] && p[1] == seen[1] && p[2] == seen[2]) << b.column << "," << b.row;
        checked++;
    }
    ASSERT_TRUE(pink && purple);
    EXPECT_GT(checked, 200);
    EXPECT_GT(pink[0], pink[2]) << "pink is redder than it is blue";
    EXPECT_GT(purple[2], purple[0]) << "purple is bluer than it is red";
    // Outside the board the canvas stays black.
    const uint8_t* outside = At(rgb, 50, 300);
    EXPECT_EQ(outside[0] + outside[1] + outside[2], 0);
}

}  // namespace
