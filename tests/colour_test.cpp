// The colour pipeline: HSP conversions, the colour schemes, draw and clear
// colours, and the recolouring of texture pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/settings.h"
#include "frontend/front_end_state.h"
#include "platform/qgl.h"
#include "render/colour.h"

namespace {

struct Rgb {
    double r, g, b;
};

double Brightness(const Rgb& c) { return std::sqrt(0.241 * c.r * c.r + 0.691 * c.g * c.g + 0.068 * c.b * c.b); }

class ColourTest : public ::testing::Test {
protected:
    // The shared records these tests change, back to their start (also
    // afterwards, so that other tests find them untouched).
    static void ResetShared() {
        GameSettings = GameSettingsRecord{};
        InFrontEnd = 0;
        MenuState = MenuStateRecord{};
        AppliedContrastMode = 0;
        AppliedColorScheme = 0;
    }
    void SetUp() override {
        ResetShared();
        QGL_InitRecording();
    }
    void TearDown() override { ResetShared(); }
    // The arguments of the last recorded call of a function.
    const QglCall& Last(int fn) {
        const auto& calls = QGL_RecordedCalls();
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->fn == fn) return *it;
        static QglCall none{};
        ADD_FAILURE() << "no call of " << QGL_FunctionName(fn);
        return none;
    }
    Rgb DrawColourIn(int scheme, Rgb c, double a = 1.0) {
        GameSettings.colorScheme = scheme;
        SetDrawColor(c.r, c.g, c.b, a);
        const QglCall& call = Last(QGL_glColor4f);
        return {call.args[0], call.args[1], call.args[2]};
    }
};

TEST_F(ColourTest, HspRoundTripsAcrossEverySextant) {
    const Rgb colours[] = {
        {0.9, 0.2, 0.1}, {0.9, 0.1, 0.2}, {0.5, 0.8, 0.3}, {0.2, 0.8, 0.5}, {0.1, 0.4, 0.9},
        {0.6, 0.3, 0.9}, {0.3, 0.3, 0.7}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0},
        {1.0, 0.5, 0.0}, {0.0, 0.6, 0.6}, {0.7, 0.0, 0.35}, {0.25, 0.25, 0.25}, {0.0, 0.0, 0.0},
    };
    for (const Rgb& c : colours) {
        double h, s, p, r, g, b;
        RgbToHsp(c.r, c.g, c.b, h, s, p);
        EXPECT_GE(h, 0.0);
        EXPECT_LE(h, 1.0);
        EXPECT_NEAR(p, Brightness(c), 1e-12);
        HspToRgb(h, s, p, r, g, b);
        EXPECT_NEAR(r, c.r, 1e-9) << c.r << " " << c.g << " " << c.b;
        EXPECT_NEAR(g, c.g, 1e-9) << c.r << " " << c.g << " " << c.b;
        EXPECT_NEAR(b, c.b, 1e-9) << c.r << " " << c.g << " " << c.b;
    }
}

TEST_F(ColourTest, HspKnownValuesAndCaps) {
    double h, s, p;
    RgbToHsp(0.4, 0.4, 0.4, h, s, p);  // greys have no hue and no saturation
    EXPECT_EQ(h, 0.0);
    EXPECT_EQ(s, 0.0);
    EXPECT_NEAR(p, 0.4, 1e-12);
    RgbToHsp(1.0, 1.0, 0.0, h, s, p);
    EXPECT_NEAR(h, 1.0 / 6.0, 1e-12);
    EXPECT_NEAR(s, 1.0, 1e-12);
    RgbToHsp(0.0, 0.0, 1.0, h, s, p);
    EXPECT_NEAR(h, 4.0 / 6.0, 1e-12);

    // Hue 0 and hue 1 give the same colour.
    double r0, g0, b0, r1, g1, b1;
    HspToRgb(0.0, 0.6, 0.5, r0, g0, b0);
    HspToRgb(1.0, 0.6, 0.5, r1, g1, b1);
    EXPECT_NEAR(r0, r1, 1e-12);
    EXPECT_NEAR(g0, g1, 1e-12);
    EXPECT_NEAR(b0, b1, 1e-12);

    // Components above 1 are capped; there is no lower bound to reach.
    double r, g, b;
    HspToRgb(0.0, 0.0, 1.5, r, g, b);
    EXPECT_EQ(r, 1.0);
    EXPECT_EQ(g, 1.0);
    EXPECT_EQ(b, 1.0);
}

TEST_F(ColourTest, SchemesOnDrawColours) {
    // White and black come through every scheme unchanged.
    for (int scheme = 0; scheme <= 7; scheme++) {
        Rgb white = DrawColourIn(scheme, {1, 1, 1});
        EXPECT_EQ(white.r, 1.0);
        EXPECT_EQ(white.g, 1.0);
        EXPECT_EQ(white.b, 1.0);
        Rgb black = DrawColourIn(scheme, {0, 0, 0});
        EXPECT_EQ(black.r, 0.0) << scheme;
        EXPECT_EQ(black.g, 0.0) << scheme;
        EXPECT_EQ(black.b, 0.0) << scheme;
    }

    // Half-transparent white goes through the filter; black and white caps it
    // back to white and keeps the alpha.
    Rgb halfWhite = DrawColourIn(kSchemeBlackAndWhite, {1, 1, 1}, 0.5);
    EXPECT_EQ(halfWhite.r, 1.0);
    EXPECT_EQ(Last(QGL_glColor4f).args[3], 0.5);

    // Black and white: a grey of 1.1 times the brightness.
    Rgb orange{0.9, 0.5, 0.1};
    Rgb grey = DrawColourIn(kSchemeBlackAndWhite, orange);
    EXPECT_FLOAT_EQ(grey.r, grey.g);
    EXPECT_FLOAT_EQ(grey.g, grey.b);
    EXPECT_NEAR(grey.r, Brightness(orange) * 1.1, 1e-6);

    // Sepia turns a grey into a warm brown of the same brightness.
    Rgb brown = DrawColourIn(kSchemeSepia, {0.5, 0.5, 0.5});
    EXPECT_GT(brown.r, brown.g);
    EXPECT_GT(brown.g, brown.b);
    EXPECT_NEAR(Brightness(brown), 0.5, 1e-6);

    // Alien: pure green is turned into full magenta (hue 0.8, saturation
    // raised past 1, brightness raised, both capped).
    Rgb alien = DrawColourIn(kSchemeAlien, {0, 1, 0});
    EXPECT_FLOAT_EQ(alien.r, 1.0f);
    EXPECT_FLOAT_EQ(alien.g, 0.0f);
    EXPECT_FLOAT_EQ(alien.b, 1.0f);

    // Valentine: every hue goes red.
    Rgb valentine = DrawColourIn(kSchemeValentine, {0.2, 0.3, 0.8});
    EXPECT_GT(valentine.r, valentine.g);
    EXPECT_FLOAT_EQ(valentine.g, valentine.b);

    // Crystal and verdant are texture schemes: draw colours pass unchanged.
    for (int scheme : {kSchemeRegular, kSchemeCrystal, kSchemeVerdant}) {
        Rgb same = DrawColourIn(scheme, orange);
        EXPECT_FLOAT_EQ(same.r, 0.9f);
        EXPECT_FLOAT_EQ(same.g, 0.5f);
        EXPECT_FLOAT_EQ(same.b, 0.1f);
    }
}

TEST_F(ColourTest, ClearColourIsBlackInAnyContrastModeAndFilteredOtherwise) {
    GameSettings.colorScheme = kSchemeBlackAndWhite;
    for (int contrast : {1, 2}) {
        GameSettings.contrastMode = contrast;
        SetClearColor(0.9, 0.5, 0.1, 0.3);
        const QglCall& call = Last(QGL_glClearColor);
        EXPECT_EQ(call.args[0], 0.0);
        EXPECT_EQ(call.args[1], 0.0);
        EXPECT_EQ(call.args[2], 0.0);
        EXPECT_EQ(call.args[3], 1.0);
    }
    GameSettings.contrastMode = 0;
    SetClearColor(0.9, 0.5, 0.1, 1.0);
    const QglCall& grey = Last(QGL_glClearColor);
    EXPECT_FLOAT_EQ(grey.args[0], grey.args[1]);
    EXPECT_NEAR(grey.args[0], Brightness({0.9, 0.5, 0.1}) * 1.1, 1e-6);
    // No white shortcut for clears: white in sepia is tinted.
    GameSettings.colorScheme = kSchemeSepia;
    SetClearColor(1.0, 1.0, 1.0, 1.0);
    EXPECT_LT(Last(QGL_glClearColor).args[2], 1.0);
}

TEST_F(ColourTest, EditingAMenuValueFollowsTheAppliedValues) {
    GameSettings.colorScheme = kSchemeBlackAndWhite;
    GameSettings.contrastMode = 2;
    AppliedColorScheme = kSchemeRegular;
    AppliedContrastMode = 0;
    InFrontEnd = 1;
    MenuState.editedItemId = 7;

    SetDrawColor(0.9, 0.5, 0.1, 1.0);
    EXPECT_FLOAT_EQ(Last(QGL_glColor4f).args[1], 0.5f);  // unfiltered: applied scheme 0
    SetClearColor(0.9, 0.5, 0.1, 1.0);
    EXPECT_FLOAT_EQ(Last(QGL_glClearColor).args[0], 0.9f);  // applied contrast 0

    // In a run (InFrontEnd clear) the settings hold.
    InFrontEnd = 0;
    SetDrawColor(0.9, 0.5, 0.1, 1.0);
    const QglCall& grey = Last(QGL_glColor4f);
    EXPECT_FLOAT_EQ(grey.args[0], grey.args[2]);
    SetClearColor(0.9, 0.5, 0.1, 1.0);
    EXPECT_EQ(Last(QGL_glClearColor).args[0], 0.0);
}

// ---- Texture pixels ----

std::vector<uint8_t> Pixels(std::initializer_list<uint8_t> bytes) { return std::vector<uint8_t>(bytes); }

TEST_F(ColourTest, VeryHighContrastPassByClass) {
    GameSettings.contrastMode = 2;
    struct Case {
        int contrastClass;
        uint8_t maskByte;
        uint8_t expected[4];
    };
    const Case cases[] = {
        {1, 0, {0, 0, 0, 200}},          // dark element: black
        {2, 0, {255, 255, 255, 200}},    // light element: white
        {8, 1, {255, 255, 255, 200}},    // masked element, mask set: white
        {8, 0, {0, 0, 0, 0}},            // mask clear: transparent
        {9, 3, {255, 255, 255, 200}},
        {9, 0, {0, 0, 0, 0}},
        {5, 0, {255, 0, 0, 200}},        // any other class: pure red
    };
    for (const Case& c : cases) {
        auto px = Pixels({40, 120, 220, 200});
        RecolourTexturePixels(px.data(), px.size(), c.contrastClass, &c.maskByte);
        for (int i = 0; i < 4; i++) EXPECT_EQ(px[i], c.expected[i]) << "class " << c.contrastClass << " byte " << i;
    }
    // Class 0 has no contrast pass.
    auto px = Pixels({40, 120, 220, 200});
    RecolourTexturePixels(px.data(), px.size(), 0, nullptr);
    EXPECT_EQ(px, Pixels({40, 120, 220, 200}));
}

TEST_F(ColourTest, HighContrastScalesBrightnessAndTruncates) {
    GameSettings.contrastMode = 1;
    // A grey of 101 scaled by f becomes trunc(101 f): 70.7 -> 70, not 71.
    struct Case {
        int contrastClass;
        bool masked;
        uint8_t maskByte;
        uint8_t expected;
    };
    const Case cases[] = {
        {1, false, 0, 70},   // x 0.7
        {2, false, 0, 171},  // x 1.7
        {8, true, 1, 171},   // x 1.7 where set
        {8, true, 0, 70},    // x 0.7 where clear
        {9, true, 1, 222},   // x 2.2
        {9, true, 0, 50},    // x 0.5
        {8, false, 0, 101},  // no mask: x 1, through the conversion
        {5, false, 0, 101},  // any other class: x 1
    };
    for (const Case& c : cases) {
        auto px = Pixels({101, 101, 101, 77});
        RecolourTexturePixels(px.data(), px.size(), c.contrastClass, c.masked ? &c.maskByte : nullptr);
        // A factor of 1 may lose one step to the truncating write-back.
        const int slack = c.expected == 101 ? 1 : 0;
        EXPECT_LE(px[0], c.expected) << "class " << c.contrastClass;
        EXPECT_GE(px[0], c.expected - slack) << "class " << c.contrastClass;
        EXPECT_EQ(px[0], px[1]);
        EXPECT_EQ(px[1], px[2]);
        EXPECT_EQ(px[3], 77);  // alpha never changes in the brightness pass
    }
    // Brightness above full is capped at 255.
    auto bright = Pixels({220, 220, 220, 255});
    RecolourTexturePixels(bright.data(), bright.size(), 2, nullptr);
    EXPECT_EQ(bright, Pixels({255, 255, 255, 255}));
}

TEST_F(ColourTest, SchemePassRecoloursEveryTextureAndKeepsAlpha) {
    // Crystal gives blue tones, verdant green tones (channel exchange after
    // the red hue); the pass runs whatever the class, also class 0.
    GameSettings.colorScheme = kSchemeCrystal;
    auto crystal = Pixels({200, 150, 40, 90});
    RecolourTexturePixels(crystal.data(), crystal.size(), 0, nullptr);
    EXPECT_GT(crystal[2], crystal[0]);
    EXPECT_EQ(crystal[1], crystal[0]);
    EXPECT_EQ(crystal[3], 90);

    GameSettings.colorScheme = kSchemeVerdant;
    auto verdant = Pixels({200, 150, 40, 90});
    RecolourTexturePixels(verdant.data(), verdant.size(), 0, nullptr);
    EXPECT_GT(verdant[1], verdant[0]);
    EXPECT_EQ(verdant[2], verdant[0]);
    EXPECT_EQ(verdant[3], 90);

    // Scheme 0 and unknown schemes leave pixels alone.
    for (int scheme : {0, 7}) {
        GameSettings.colorScheme = scheme;
        auto same = Pixels({200, 150, 40, 90});
        RecolourTexturePixels(same.data(), same.size(), 0, nullptr);
        EXPECT_EQ(same, Pixels({200, 150, 40, 90}));
    }
}

TEST_F(ColourTest, PassesReadTheSettingsAndStopAtTheWholePixels) {
    // The applied values and the editing condition do not matter here.
    GameSettings.contrastMode = 2;
    AppliedContrastMode = 0;
    InFrontEnd = 1;
    MenuState.editedItemId = 3;
    // 7 bytes: one whole pixel; the rest is left alone.
    auto px = Pixels({10, 20, 30, 40, 50, 60, 70});
    RecolourTexturePixels(px.data(), px.size(), 2, nullptr);
    EXPECT_EQ(px, Pixels({255, 255, 255, 40, 50, 60, 70}));
}

}  // namespace
