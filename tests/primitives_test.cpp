// The drawing primitives against the recording GL backend: the exact quads,
// texture coordinates and colours they send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/settings.h"
#include "framework/textures.h"
#include "framework/window.h"
#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "platform/qgl.h"
#include "render/primitives.h"
#include "tests/recorded_calls.h"

namespace {

// Checks the drawing primitives against recorded OpenGL calls, each kept as a string of the call
// and its arguments, compared whole or filtered by call through Recorded. T builds the texture
// coordinate string the recording prints: texels divided by the sheet size, to nine significant
// digits. The fixture names texture slot i 1000 + i so each bind shows its slot. It resets the
// settings, overlay and screen globals the primitives read, both before and after each test. The
// expected calls show screen y, measured down from the top, flipped into OpenGL y on a 600 high
// screen.
std::string T(double texels, double sheet = 256.0) {
    char buf[48];
    snprintf(buf, sizeof buf, "%.9g", texels / sheet);
    return buf;
}

class PrimitivesTest : public ::testing::Test {
protected:
    // The shared records these tests change, back to their start (also
    // afterwards, so that other tests find them untouched).
    static void ResetShared() {
        GameSettings = GameSettingsRecord{};
        for (int i = 0; i < kTextureSlotCount; i++) TextureNames[i] = 1000 + i;
        DimOverlay = 0;
        DimOverlayAlpha = 1.0;
        ExitFade = FadeRecord{};
        ExitFadeBoxed = 0;
        FullScreenActive = 0;
        ScreenWidth = 800;
        ScreenHeight = 600;
    }
    void SetUp() override {
        ResetShared();
        QGL_InitRecording();
    }
    void TearDown() override {
        ResetShared();
        // The names go back to zero afterwards, so later tests find an empty table.
        for (GLuint& name : TextureNames) name = 0;
    }
};

TEST_F(PrimitivesTest, TexturedQuadCornersAndTexels) {
    // Slot 5, texels from (10, 20) sized 30 by 40, at screen (100, 50): the top is at 600 − 50 =
    // 550 and the bottom at 550 − 40 = 510; 3553 is GL_TEXTURE_2D and 7 is GL_QUADS.
    DrawTexturedQuad(5, 10, 20, 30, 40, 100, 50);
    const std::vector<std::string> expected = {
        "glPushMatrix",
        "glBindTexture 3553 1005",
        "glBegin 7",
        "glTexCoord2d " + T(10) + " " + T(20),
        "glVertex2i 100 550",
        "glTexCoord2d " + T(10) + " " + T(60),
        "glVertex2i 100 510",
        "glTexCoord2d " + T(40) + " " + T(60),
        "glVertex2i 130 510",
        "glTexCoord2d " + T(40) + " " + T(20),
        "glVertex2i 130 550",
        "glEnd",
        "glPopMatrix",
    };
    EXPECT_EQ(Recorded(), expected);  // no colour is set

    // A quad at the top-left corner of full height spans OpenGL y 600..0.
    QGL_ClearRecording();
    DrawTexturedQuad(0, 0, 0, 10, 600, 0, 0);
    EXPECT_EQ(Recorded({QGL_glVertex2i}), (std::vector<std::string>{"glVertex2i 0 600", "glVertex2i 0 0",
                                                                     "glVertex2i 10 0", "glVertex2i 10 600"}));
}

TEST_F(PrimitivesTest, QuadOf128TexelSheetMirrorsOnlyTheTexture) {
    // Slot 16 on a 128-texel sheet: texels 32..64 across and 64..80 down, drawn 32 by 16 at (200,
    // 300); the last argument is the mirror flag.
    DrawTexturedQuad128(16, 32, 64, 32, 16, 200, 300, 0);
    const auto plainVertices = Recorded({QGL_glVertex2i});
    const auto plainTexels = Recorded({QGL_glTexCoord2d});
    EXPECT_EQ(plainTexels, (std::vector<std::string>{
                               "glTexCoord2d " + T(32, 128) + " " + T(64, 128),
                               "glTexCoord2d " + T(32, 128) + " " + T(80, 128),
                               "glTexCoord2d " + T(64, 128) + " " + T(80, 128),
                               "glTexCoord2d " + T(64, 128) + " " + T(64, 128),
                           }));
    QGL_ClearRecording();
    // Mirrored, the vertices stay the same and only the s coordinates swap, with 64 on the left
    // corners and 32 on the right.
    DrawTexturedQuad128(16, 32, 64, 32, 16, 200, 300, 1);
    EXPECT_EQ(Recorded({QGL_glVertex2i}), plainVertices);
    EXPECT_EQ(Recorded({QGL_glTexCoord2d}), (std::vector<std::string>{
                                                 "glTexCoord2d " + T(64, 128) + " " + T(64, 128),
                                                 "glTexCoord2d " + T(64, 128) + " " + T(80, 128),
                                                 "glTexCoord2d " + T(32, 128) + " " + T(80, 128),
                                                 "glTexCoord2d " + T(32, 128) + " " + T(64, 128),
                                             }));
}

TEST_F(PrimitivesTest, ScaledQuadAndSlotsOutsideTheTable) {
    // Scale 2 doubles the 24 by 10 texel size on screen: x runs from 100.5 to 148.5 and y from 600
    // − 20.25 = 579.75 down 20 to 559.75, while the texture still spans texels 8..32 by 16..26.
    DrawTexturedQuadF(7, 8, 16, 24, 10, 100.5, 20.25, 2.0);
    EXPECT_EQ(Recorded({QGL_glVertex2d}),
              (std::vector<std::string>{"glVertex2d 100.5 579.75", "glVertex2d 100.5 559.75",
                                        "glVertex2d 148.5 559.75", "glVertex2d 148.5 579.75"}));
    EXPECT_EQ(Recorded({QGL_glTexCoord2d}).front(), "glTexCoord2d " + T(8) + " " + T(16));
    EXPECT_EQ(Recorded({QGL_glTexCoord2d})[2], "glTexCoord2d " + T(32) + " " + T(26));

    QGL_ClearRecording();
    // Slots 300 and -1 fall outside the table, and each binds texture name 0.
    DrawTexturedQuad(300, 0, 0, 1, 1, 0, 0);
    DrawTexturedQuad(-1, 0, 0, 1, 1, 0, 0);
    EXPECT_EQ(Recorded({QGL_glBindTexture}),
              (std::vector<std::string>{"glBindTexture 3553 0", "glBindTexture 3553 0"}));
}

TEST_F(PrimitivesTest, BonusSpriteKindsLiftMirrorAndColours) {
    BeamSpark spark{};
    spark.x = 300.0;
    spark.kind = 4.7;  // truncated to kind 4
    spark.rotation = 30;
    spark.frame = 1;
    spark.lift = 1;
    // Argument 0 gives a 0.8 grey at 0.6 alpha, which the float call prints as 0.800000012; name
    // 1114 shows texture slot 114.
    DrawBonusSprite(spark, 0, 100.0);
    // Texels 92..125 across and 222..235 down make a 33 by 13 sprite, placed from -16 to 17 around
    // the translated point with its base at 0.
    const std::vector<std::string> expected = {
        "glPushMatrix",
        "glTranslated 300 495 0",  // 600 - (100 + 5)
        "glRotated 30 0 0 1",
        "glColor4f 0.800000012 0.800000012 0.800000012 0.600000024",
        "glBindTexture 3553 1114",
        "glBegin 7",
        "glTexCoord2d " + T(92) + " " + T(222),
        "glVertex2d -16 13",
        "glTexCoord2d " + T(92) + " " + T(235),
        "glVertex2d -16 0",
        "glTexCoord2d " + T(125) + " " + T(235),
        "glVertex2d 17 0",
        "glTexCoord2d " + T(125) + " " + T(222),
        "glVertex2d 17 13",
        "glEnd",
        "glColor4d 1 1 1 1",
        "glPopMatrix",
    };
    EXPECT_EQ(Recorded(), expected);

    // Frame 0 of kind 4 is the short sprite, lifted 3 without the flag;
    // mirrored it exchanges its left and right edges.
    QGL_ClearRecording();
    spark.frame = 0;
    spark.lift = 0;
    spark.mirror = 1;
    // Argument 1 gives plain white at 0.5 alpha; frame 0 is 11 tall, starting at texel y 242.
    DrawBonusSprite(spark, 1, 100.0);
    EXPECT_EQ(Recorded({QGL_glTranslated})[0], "glTranslated 300 497 0");
    EXPECT_EQ(Recorded({QGL_glColor4f})[0], "glColor4f 1 1 1 0.5");
    EXPECT_EQ(Recorded({QGL_glVertex2d}), (std::vector<std::string>{"glVertex2d 17 11", "glVertex2d 17 0",
                                                                     "glVertex2d -16 0", "glVertex2d -16 11"}));
    EXPECT_EQ(Recorded({QGL_glTexCoord2d})[0], "glTexCoord2d " + T(92) + " " + T(242));

    // Kind 3 (no lift) walks down the sheet by frame; odd width halves down.
    QGL_ClearRecording();
    BeamSpark star{};
    star.x = 50.0;
    star.kind = 3.0;
    star.frame = 2;
    // Frame 2 of kind 3 starts at texels (132, 212) and reaches x 20 on its right; with no lift
    // the translate is 600 − 10 = 590.
    DrawBonusSprite(star, 0, 10.0);
    EXPECT_EQ(Recorded({QGL_glTranslated})[0], "glTranslated 50 590 0");
    EXPECT_EQ(Recorded({QGL_glTexCoord2d})[0], "glTexCoord2d " + T(132) + " " + T(212));
    EXPECT_EQ(Recorded({QGL_glVertex2d})[2], "glVertex2d 20 0");
    star.kind = 2.0;
    star.frame = 1;
    QGL_ClearRecording();
    DrawBonusSprite(star, 0, 10.0);
    EXPECT_EQ(Recorded({QGL_glVertex2d})[0], "glVertex2d -8 26");  // 17 wide: -8 .. 9
    EXPECT_EQ(Recorded({QGL_glVertex2d})[2], "glVertex2d 9 0");
    EXPECT_EQ(Recorded({QGL_glTexCoord2d})[0], "glTexCoord2d " + T(54) + " " + T(221));

    // Any other kind gives an empty quad.
    QGL_ClearRecording();
    star.kind = 7.0;
    // The calls are still recorded, but every vertex sits at the origin.
    DrawBonusSprite(star, 0, 10.0);
    for (const std::string& v : Recorded({QGL_glVertex2d})) EXPECT_EQ(v, "glVertex2d 0 0");

    // Very high contrast: red; with blocky blending nothing at all.
    GameSettings.contrastMode = 2;
    QGL_ClearRecording();
    DrawBonusSprite(spark, 0, 100.0);
    EXPECT_EQ(Recorded({QGL_glColor4f})[0], "glColor4f 1 0.300000012 0.300000012 1");
    GameSettings.blendMode = 2;
    QGL_ClearRecording();
    DrawBonusSprite(spark, 0, 100.0);
    // Blend mode 2 records no call at all, not even the matrix push.
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(PrimitivesTest, TiledPicturesSkipMissingTilesAndStopAtTheEdge) {
    // The mask is read row by row, three tiles to a row, so entry r × 3 + c is tile (c, r); a 0
    // skips that tile.
    static const uint8_t mask[] = {1, 0, 1,   // row 0: tile (1, 0) missing
                                   1, 1, 1};  // row 1
    AnimationTextureSet picture{};
    for (int i = 0; i < kTiledPictureNames; i++) picture.names[i] = 500 + i;
    picture.tileMask = mask;
    picture.columns = 3;
    picture.rows = 2;
    picture.loaded = 1;

    // Each tile is 64 pixels square, so five present tiles give five binds and 20 vertices.
    DrawTiledImage(&picture);
    // Column by column: tile (c, r) uses name c x 10 + r.
    EXPECT_EQ(Recorded({QGL_glBindTexture}),
              (std::vector<std::string>{"glBindTexture 3553 500", "glBindTexture 3553 501", "glBindTexture 3553 511",
                                        "glBindTexture 3553 520", "glBindTexture 3553 521"}));
    const auto vertices = Recorded({QGL_glVertex2d});
    ASSERT_EQ(vertices.size(), 20u);
    // Tile (1, 1): x 64..128, OpenGL y 536 down to 472, texture (0,0) at its
    // top-left.
    EXPECT_EQ(std::vector<std::string>(vertices.begin() + 8, vertices.begin() + 12),
              (std::vector<std::string>{"glVertex2d 64 536", "glVertex2d 64 472", "glVertex2d 128 472",
                                        "glVertex2d 128 536"}));
    // Each tile maps its whole texture, from (0, 0) to (1, 1).
    EXPECT_EQ(Recorded({QGL_glTexCoord2d})[0], "glTexCoord2d 0 0");
    EXPECT_EQ(Recorded({QGL_glTexCoord2d})[2], "glTexCoord2d 1 1");

    // A part of the picture: from column 1 to a column end past the picture, one row, moved.
    QGL_ClearRecording();
    // Offset (10, 20): column 1 row 0 is masked out and the end stops at the third column, so only
    // tile (2, 0) is drawn, at x 2 × 64 + 10 = 138 and y 600 − 20 = 580.
    DrawTiledImagePart(&picture, 10, 20, 1, 99, 1);
    EXPECT_EQ(Recorded({QGL_glBindTexture}), (std::vector<std::string>{"glBindTexture 3553 520"}));
    EXPECT_EQ(Recorded({QGL_glVertex2d})[0], "glVertex2d 138 580");

    // A picture that was never loaded draws nothing.
    QGL_ClearRecording();
    AnimationTextureSet empty{};
    DrawTiledImage(&empty);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(PrimitivesTest, FreeingTiledPicturesDeletesOnlyLoadedOnes) {
    // Only sets 2 and 5 are loaded, so two delete calls are expected, and every set is left
    // unloaded.
    for (AnimationTextureSet& set : AnimationTextureSets) set.loaded = 0;
    AnimationTextureSets[2].loaded = 1;
    AnimationTextureSets[5].loaded = 1;
    FreeAnimationTextures();
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"glDeleteTextures 130", "glDeleteTextures 130"}));
    for (const AnimationTextureSet& set : AnimationTextureSets) EXPECT_EQ(set.loaded, 0);
}

TEST_F(PrimitivesTest, ScreenOverlays) {
    // With no dim overlay and no exit fade, nothing is recorded.
    DrawScreenOverlays();
    EXPECT_TRUE(Recorded().empty());

    DimOverlay = 1;
    // The dim quad takes its alpha from DimOverlayAlpha, binds name 0, covers all of 800 by 600
    // and resets the colour to white afterwards.
    DimOverlayAlpha = 0.5;
    DrawScreenOverlays();
    const std::vector<std::string> dim = {
        "glPushMatrix",
        "glColor4f 0.2265625 0 0 0.5",
        "glBindTexture 3553 0",
        "glBegin 7",
        "glTexCoord2d 0 0",
        "glVertex2d 0 600",
        "glTexCoord2d 0 1",
        "glVertex2d 0 0",
        "glTexCoord2d 1 1",
        "glVertex2d 800 0",
        "glTexCoord2d 1 0",
        "glVertex2d 800 600",
        "glEnd",
        "glColor4f 1 1 1 1",
        "glPopMatrix",
    };
    EXPECT_EQ(Recorded(), dim);

    // The exit fade of a demo run darkens only its box, except in very high
    // contrast.
    DimOverlay = 0;
    ExitFade.state = 1;
    ExitFade.level = 0.25;
    // Boxed, the fade is black with its level as alpha, covering x 90..710 and OpenGL y 150..500.
    ExitFadeBoxed = 1;
    QGL_ClearRecording();
    DrawScreenOverlays();
    EXPECT_EQ(Recorded({QGL_glColor4f})[0], "glColor4f 0 0 0 0.25");
    EXPECT_EQ(Recorded({QGL_glVertex2d}), (std::vector<std::string>{"glVertex2d 90 500", "glVertex2d 90 150",
                                                                     "glVertex2d 710 150", "glVertex2d 710 500"}));
    GameSettings.contrastMode = 2;
    QGL_ClearRecording();
    DrawScreenOverlays();
    // Contrast mode 2 makes the fade cover the whole screen, out to x 800.
    EXPECT_EQ(Recorded({QGL_glVertex2d})[2], "glVertex2d 800 0");
}

TEST_F(PrimitivesTest, LetterboxOnlyInFullScreenAtOtherSizes) {
    DrawLetterbox();  // a window
    FullScreenActive = 1;
    DrawLetterbox();  // full screen at exactly 800 x 600
    EXPECT_TRUE(Recorded().empty());

    ScreenWidth = 1024;
    ScreenHeight = 768;
    // The 800 by 600 picture is centred: dx = −(1024 − 800) / 2 = −112 and dy = −(768 − 600) / 2 =
    // −84; the bands reach 5 past the picture's side edges.
    DrawLetterbox();
    // dx -112, dy -84, right 912, top 684: left, right, bottom, top bands.
    const auto v = Recorded({QGL_glVertex2d});
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(v[0], "glVertex2d -112 684");
    EXPECT_EQ(v[2], "glVertex2d 0 -84");
    EXPECT_EQ(v[4], "glVertex2d 800 684");
    EXPECT_EQ(v[6], "glVertex2d 912 -84");
    EXPECT_EQ(v[8], "glVertex2d -5 0");
    EXPECT_EQ(v[10], "glVertex2d 805 -84");
    EXPECT_EQ(v[12], "glVertex2d -5 684");
    EXPECT_EQ(v[14], "glVertex2d 805 600");
    // The bands are black, and the colour is reset to white afterwards.
    EXPECT_EQ(Recorded({QGL_glColor4f}), (std::vector<std::string>{"glColor4f 0 0 0 1", "glColor4f 1 1 1 1"}));
}

}  // namespace
