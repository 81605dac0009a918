// A run frame against the recording GL backend: the background clear of
// each stage, the order of what the frame draws, the frame end's overlays
// and pointer, and the placement of the status and mode icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "framework/clock.h"
#include "framework/framework_screen.h"
#include "framework/input.h"
#include "framework/options.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "framework/textures.h"
#include "framework/window.h"
#include "frontend/frame_statistics.h"
#include "frontend/front_end_services.h"
#include "frontend/front_end_state.h"
#include "frontend/tickets/ticket_state.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/hud_eyes.h"
#include "game/items/items.h"
#include "game/hero/score_multiplier.h"
#include "game/items/holiday_theme.h"
#include "game/run/game_frame.h"
#include "game/run/game_step.h"
#include "game/run/pointer_panel.h"
#include "game/run/screen_fades.h"
#include "game/run/run_controls.h"
#include "game/run/stage_bottom.h"
#include "game/run/stage_progress.h"
#include "game/world/platform_record.h"
#include "game/world/stage_opening.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "platform/test/test_backend.h"
#include "render/effects/fireworks.h"
#include "render/effects/rain.h"
#include "render/frame/frame_end.h"
#include "render/frame/run_frame.h"
#include "render/frame/status_icons.h"
#include "tests/recorded_calls.h"

namespace {

// Texture names are 1000 + slot, so a bind tells which sheet was used.
constexpr double kRainSheet = 1000 + kRainSheetSlot;
// Under the rule above, the status and mode icons, the fireworks and the light-trail pointer all
// bind this sheet, so the weather test can tell fireworks from rain. The font's name 1299 follows
// the same rule for slot 299.
constexpr double kIndicatorSheet = 1000 + kIndicatorSheetSlot;
constexpr double kMenuPointerSheet = 1000 + kMenuPointerSheetSlot;
constexpr double kFontSheet = 1299;

// Each test starts from the baseline in ResetShared with an empty recording. TearDown puts the
// settings, screen size and texture flags back as other tests in this process left them.
class RunFrameTest : public ::testing::Test {
protected:
    // Sets every global that the frame and frame-end code read to one fixed baseline. It runs in
    // both SetUp and TearDown, so a test sees none of another test's changes, and tests after this
    // suite find these globals in the same state.
    static void ResetShared() {
        GameSettings = GameSettingsRecord{};
        // Gives each slot the name 1000 + slot, so a recorded glBindTexture's name gives the
        // sheet's slot back.
        for (int i = 0; i < kTextureSlotCount; i++) TextureNames[i] = 1000 + i;
        StageIndex = 0;
        DifficultyIndex = 1;
        SpeedIndex = 4;
        ChaosMode = 0;
        AlpsMode = 0;
        CinematicActive = 0;
        ScriptedSceneActive = 0;
        DemoRunActive = 0;
        TutorialRun = 0;
        GameOverFlag = 0;
        PausedFlag = 0;
        ControlScheme = 1;
        InFrontEnd = 0;
        StageGoalReached = 0;
        EndingWalkState = 0;
        ScreenFadeAlpha = 0.0;
        DimOverlay = 0;
        TicketState = 0;
        TicketQueue = TicketQueueRecord{};
        ExitFade = FadeRecord{};
        FadeToBlack[0] = FadeToBlack[1] = 0;
        StageBottom = 0;
        StageBottomStage = 0;
        StageBottomDepth = 0.0;
        StageTitleTimer = 0.0;
        PauseCountdown = 0;
        StartCountdown = 0.0;
        HolidayTheme = 0;
        SceneColor = SceneColourSet{};
        for (SceneColourSet& set : SceneColorSets) set = SceneColourSet{};
        GameStepState = GameStepStateRecord{};
        StatusLines = StatusLinesRecord{};
        StatusLineTimer = 0.0;
        StatusLineText[0] = 0;
        StarBadgeCount = 0;
        StarBadgeTimers = StarBadgeTimerRecord{};
        FreestyleFlags = 0;
        ScoreLevel = 0;
        ModeIconsAlpha = 1.0;
        ModeIconsShown = 0;
        FrameworkScreenActive = 0;
        FullScreenActive = 0;
        // An 800 x 600 canvas. Drawing is flipped to OpenGL's bottom-up y, so a point at y 100
        // lands at 600 - 100 = 500 before any sprite offset.
        ScreenWidth = 800;
        ScreenHeight = 600;
        PointerFlags = PointerFlagsRecord{};
        PointerFlags.cursorHideWanted = 1;  // keys in use, as the title leaves them
        InputEvent = InputEventRecord{};
        MenuState = MenuStateRecord{};
        // With the textures counted as ready, FinishFrame draws its overlays.
        // BeforeTheTexturesOnlyTheLetterboxIsDrawn clears this flag to see what is left.
        TexturesReady = 1;
        TexturesTouched = 1;
        GraphicsReady = 0;
        LaserDamage = 0.0;
        ClearRain();
        ClearFireworks();
        for (PointerTrailPoint& p : PointerLightTrail) p = PointerTrailPoint{};
        PointerSchemeState = PointerSchemeStateRecord{};
    }
    // What other tests find as they left it.
    struct Kept {
        // These default initialisers read the globals when a Kept is built. SetUp rebuilds it
        // first, so it holds the values from before ResetShared overwrites them.
        GameSettingsRecord settings = GameSettings;
        uint8_t graphicsReady = GraphicsReady, texturesReady = TexturesReady, texturesTouched = TexturesTouched;
        uint8_t fullScreen = FullScreenActive;
        int32_t width = ScreenWidth, height = ScreenHeight;
    } kept;

    // The snapshot has to come before the resets, or TearDown would restore the baseline instead
    // of the earlier state. Recording starts last, so the recorded calls are only the test's own
    // drawing.
    void SetUp() override {
        kept = Kept{};
        TestSys_Reset();
        ResetShared();
        // These tests look at the frame's own layers: no backdrop or walls, the pools
        // empty, the items out of play and the hero hidden, whatever runs of
        // earlier tests in this process left behind.
        StageScroll = StageScrollRecord{};
        for (WallSegment& w : WallSegments) w = WallSegment{};
        for (BackdropCell& c : BackdropRows) c = BackdropCell{};
        // The two false arguments leave the pools empty without anything else the flags may
        // select.
        ClearRunPools(false, false);
        for (ItemRecord& item : ItemTable) item.depth = -1000.0;
        HeroMoveState = 1;
        QGL_InitRecording();
    }
    // TearDown zeroes the item table and the texture names instead of restoring them. It restores
    // only the settings, the texture flags and the screen fields kept in Kept.
    void TearDown() override {
        ResetShared();
        std::memset(ItemTable, 0, sizeof ItemTable);
        HeroMoveState = 0;
        for (GLuint& name : TextureNames) name = 0;
        GameSettings = kept.settings;
        GraphicsReady = kept.graphicsReady;
        TexturesReady = kept.texturesReady;
        TexturesTouched = kept.texturesTouched;
        FullScreenActive = kept.fullScreen;
        ScreenWidth = kept.width;
        ScreenHeight = kept.height;
    }
};

// The textures bound, each run of equal binds written once.
std::vector<double> SheetsInOrder() {
    // Collapses each run of equal binds into one entry. For example, binds 1001, 1001, 0, 1001
    // give {1001, 0, 1001}. The entry 0 marks untextured drawing such as fades, bars and borders.
    std::vector<double> out;
    for (const QglCall& call : QGL_RecordedCalls())
        if (call.fn == QGL_glBindTexture && (out.empty() || out.back() != call.args[1])) out.push_back(call.args[1]);
    // args[1] is glBindTexture's second argument, the texture name; the first is the target.
    return out;
}

// Each call adds the bool comparison as 0 or 1, so the result is how many recorded calls used fn.
int CountCalls(int fn) {
    int n = 0;
    for (const QglCall& call : QGL_RecordedCalls()) n += call.fn == fn;
    return n;
}

// ---------------------------------------------------------------------------
// The stage background
// ---------------------------------------------------------------------------

struct ClearCase {
    // clears says whether the stage should call glClear at all; r, g and b are the clear colour
    // expected when it does.
    const char* name;
    int stage, difficulty, contrast;
    double brightness;
    bool clears;
    float r, g, b;
};

class StageClearTest : public RunFrameTest, public ::testing::WithParamInterface<ClearCase> {};

// Stages without a clear keep whatever backdrop was drawn before, so the test only counts the
// glClear calls for them.
TEST_P(StageClearTest, ClearsToTheStageColourOrLeavesTheBackdrop) {
    const ClearCase& c = GetParam();
    StageIndex = c.stage;
    DifficultyIndex = c.difficulty;
    GameSettings.contrastMode = c.contrast;
    SceneBrightness = c.brightness;
    // These values divided by 256 give 0.25, 0.5 and 0.75, the clear colour that the first two
    // stages expect from the current scene colour.
    SceneColor.current[0] = 64, SceneColor.current[1] = 128, SceneColor.current[2] = 192;
    // Fills set s, component k, with 16 (s + 1) (k + 1). Set 3 is 64, 128, 192, scaled by 0.5 for
    // the mantle; set 4 is 80, 160, 240, scaled by 0.7 for the core; set 5 is 96, 192, 288 over
    // 256, a blue above 1.
    for (int s = 0; s < 8; s++)
        for (int k = 0; k < 3; k++) SceneColorSets[s].current[k] = 16.0 * (s + 1) * (k + 1);
    ClearStageBackground();
    // Exactly one clear when the stage clears, and none otherwise.
    ASSERT_EQ(CountCalls(QGL_glClear), c.clears ? 1 : 0);
    if (!c.clears) return;
    const std::vector<std::string> colours = Recorded({QGL_glClearColor});
    ASSERT_EQ(colours.size(), 1u);
    float r, g, b, a;
    // The recording backend writes each call as text, so the clear colour is read back out of
    // "glClearColor r g b a".
    ASSERT_EQ(std::sscanf(colours[0].c_str(), "glClearColor %f %f %f %f", &r, &g, &b, &a), 4);
    EXPECT_FLOAT_EQ(r, c.r);
    EXPECT_FLOAT_EQ(g, c.g);
    EXPECT_FLOAT_EQ(b, c.b);
    EXPECT_FLOAT_EQ(a, 1.0f);
}

// Set s drifts through 16 (s + 1) x (1, 2, 3).
INSTANTIATE_TEST_SUITE_P(
    Stages, StageClearTest,
    ::testing::Values(ClearCase{"storm_sky_of_the_first_stage", 0, 1, 0, 0, true, 0.25f, 0.5f, 0.75f},
                      ClearCase{"crypt_also_under_the_storm", 1, 1, 0, 0, true, 0.25f, 0.5f, 0.75f},
                      ClearCase{"bedrock_not_cleared", 2, 1, 0, 0, false, 0, 0, 0},
                      ClearCase{"hell_not_cleared", 6, 1, 0, 0, false, 0, 0, 0},
                      ClearCase{"mantle_half_of_its_set", 3, 1, 0, 0, true, 64 * 0.5f / 256, 128 * 0.5f / 256,
                                192 * 0.5f / 256},
                      ClearCase{"core", 4, 1, 0, 0, true, 80 * 0.7f / 256, 160 * 0.7f / 256, 240 * 0.7f / 256},
                      ClearCase{"gates", 5, 1, 0, 0, true, 96.0f / 256, 192.0f / 256, 288.0f / 256},
                      ClearCase{"very_high_contrast_black", 3, 1, 2, 0, true, 0, 0, 0},
                      ClearCase{"the_game_not_cleared", 7, 1, 0, 0, false, 0, 0, 0},
                      ClearCase{"the_game_black_in_very_high_contrast", 7, 1, 2, 0, true, 0, 0, 0},
                      ClearCase{"mall_sky", 7, 0, 0, 0, true, 0.56640625f, 0.80078125f, 0.87890625f},
                      ClearCase{"dark_void", 7, 2, 0, 0.5, true, 0, 0, 0.1171875f},
                      ClearCase{"void_lit_above_one", 7, 2, 0, 1.5, true, 0.1f, 0.1f, 0.2421875f},
                      ClearCase{"heaven_from_its_set", 7, 3, 0, 0, true, 128.0f / 256, 256.0f / 256, 384.0f / 256}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The order of the frame
// ---------------------------------------------------------------------------

TEST_F(RunFrameTest, FrameDrawsRainFadeIconsOverlaysLetterboxAndPointerInOrder) {
    // A fixed seed makes the rain drops, and so the recorded calls, the same on every run.
    // UpdateRain puts drops on screen before the frame.
    SeedRand15(7);
    UpdateRain(3.0);
    // The frame uses up the laser damage; the check after the frame expects 0.
    LaserDamage = 2.5;
    SceneColor.current[2] = 128;
    ScreenFadeAlpha = 0.5;
    StatusLines.timers[3] = 5.0;  // music
    // With freestyle flag 1 and speed index 7, the mode icons are drawn; the double_speed mode
    // case draws two icons on the same settings.
    FreestyleFlags = 1;
    SpeedIndex = 7;
    // The frame-rate display is a framework option, not reset by ResetShared, so the test turns it
    // off again at its end.
    SetFrameworkOptionValue(OPT_FPS_DISPLAY, 1);
    FrameStatistics = FrameStatisticsRecord{};
    // 100 frames counted over the last 2000 ms give the bar a rate to show.
    FrameStatistics.framesCounted = 100;
    FrameStatistics.startTime = GetTimeMs() - 2000.0;
    StatusLineTimer = 50.0;
    std::snprintf(StatusLineText, sizeof StatusLineText, "Saved");
    // Full screen at 1024 x 768 makes the frame end draw the letterbox borders, four untextured
    // quads as BeforeTheTexturesOnlyTheLetterboxIsDrawn counts.
    FullScreenActive = 1;
    ScreenWidth = 1024;
    ScreenHeight = 768;
    PointerFlags.cursorHideWanted = 0;  // the pointer in use

    DrawGameFrame();

    EXPECT_EQ(LaserDamage, 0.0);
    // The frame starts from a fresh modelview before anything else is recorded.
    EXPECT_EQ(QGL_RecordedCalls().front().fn, QGL_glLoadIdentity);
    EXPECT_EQ(Recorded({QGL_glClear}).size(), 1u);
    // clear, rain, the fade, the icons, the frame-rate bar and its text, the
    // status line and its text, the letterbox, the pointer
    EXPECT_EQ(SheetsInOrder(), (std::vector<double>{kRainSheet, 0, kIndicatorSheet, 0, kFontSheet, 0, kFontSheet, 0,
                                                    kMenuPointerSheet}));
    // Only the first clear and the first bind are taken, so the check is that the background clear
    // comes before any textured drawing.
    int clearAt = -1, firstBind = -1;
    const auto& calls = QGL_RecordedCalls();
    for (int i = 0; i < static_cast<int>(calls.size()); i++) {
        if (calls[i].fn == QGL_glClear && clearAt < 0) clearAt = i;
        if (calls[i].fn == QGL_glBindTexture && firstBind < 0) firstBind = i;
    }
    EXPECT_LT(clearAt, firstBind);
    SetFrameworkOptionValue(OPT_FPS_DISPLAY, 0);
}

// One weather case. bottom and bottomStage set the stage bottom and the stage it belongs to;
// cinematic and newYear switch the cinematic and the holiday theme.
struct WeatherCase {
    const char* name;
    int stage;
    int bottom, bottomStage;
    bool cinematic, newYear;
    double shown;  // sheet of the weather, 0 none
};

class WeatherTest : public RunFrameTest, public ::testing::WithParamInterface<WeatherCase> {};

// Both rain and a firework burst exist before each frame, so the stage, bottom, cinematic and
// holiday settings alone decide which one shows.
TEST_P(WeatherTest, RainOrFireworksOverTheFirstStageItsBottomAndCinematics) {
    const WeatherCase& c = GetParam();
    StageIndex = c.stage;
    StageBottom = c.bottom;
    StageBottomStage = c.bottomStage;
    CinematicActive = c.cinematic;
    HolidayTheme = c.newYear ? HOLIDAY_NEW_YEAR : 0;
    SeedRand15(3);
    UpdateRain(3.0);
    SpawnFireworkBurst(400, 300);
    DrawGameFrame();
    // The weather is the first thing drawn after the clear (a cinematic
    // draws its own picture over it); the scenery follows.
    std::vector<double> sheets;
    // Keeps only the rain and indicator binds. With freestyle off no mode icons bind the indicator
    // sheet, so here it can only mean fireworks.
    for (double sheet : SheetsInOrder())
        if (sheet == kRainSheet || sheet == kIndicatorSheet) sheets.push_back(sheet);
    if (!sheets.empty()) {
        EXPECT_EQ(SheetsInOrder().front(), sheets.front());
    }
    if (c.shown == 0) {
        EXPECT_TRUE(sheets.empty());
    } else {
        ASSERT_FALSE(sheets.empty());
        EXPECT_EQ(sheets.front(), c.shown);
        // A cinematic may bind more of these sheets after the weather, so only frames without one
        // must bind a single weather sheet.
        if (!c.cinematic) {
            EXPECT_EQ(sheets.size(), 1u);
        }
    }
}

// A bottom with bottomStage 0 still rains on stage 1, while bottomStage 1 on stage 2 shows no
// weather.
INSTANTIATE_TEST_SUITE_P(
    Weather, WeatherTest,
    ::testing::Values(WeatherCase{"rain_in_the_first_stage", 0, 0, 0, false, false, kRainSheet},
                      WeatherCase{"none_in_the_second", 1, 0, 0, false, false, 0},
                      WeatherCase{"rain_over_the_first_stages_bottom", 1, 2, 0, false, false, kRainSheet},
                      WeatherCase{"none_over_a_later_bottom", 2, 2, 1, false, false, 0},
                      WeatherCase{"rain_in_a_cinematic", 3, 0, 0, true, false, kRainSheet},
                      WeatherCase{"fireworks_at_new_year", 0, 0, 0, false, true, kIndicatorSheet}),
    [](const auto& info) { return std::string(info.param.name); });

// The same fade is drawn into the plain frame and left out of the cinematic frame, which still
// starts with the rain.
TEST_F(RunFrameTest, CinematicEndsTheFrameBeforeTheLayersAndTheFade) {
    StageIndex = 2;
    ScreenFadeAlpha = 0.5;
    // The fade's colour for stage 2 at half alpha, taken from the plain frame's recording.
    const std::string fadeColour = "glColor4f 0.20703125 0.05859375 0.05078125 0.5";
    DrawGameFrame();
    const std::vector<std::string> plain = Recorded({QGL_glColor4f});
    EXPECT_NE(std::find(plain.begin(), plain.end(), fadeColour), plain.end());
    // DrawGameFrame is called directly here, not through HarnessFrame, so the recording must be
    // cleared by hand between frames.
    QGL_ClearRecording();
    CinematicActive = 1;
    DrawGameFrame();
    const std::vector<std::string> cinematic = Recorded({QGL_glColor4f});
    EXPECT_EQ(std::find(cinematic.begin(), cinematic.end(), fadeColour), cinematic.end());
    EXPECT_EQ(SheetsInOrder().front(), kRainSheet);
}

// The wall depth is the reference for the bottom's depth: each case puts StageBottomDepth that far
// below it.
TEST_F(RunFrameTest, VeryHighContrastBlocksTheStageBottomOnlyWhileItIsNear) {
    GameSettings.contrastMode = 2;
    StageScroll.wallDepth = 1000.0;
    // The HUD's block form draws the same in every frame: the stage bottom's
    // block comes before it.
    DrawGameFrame();
    // A frame with no stage bottom gives the HUD's vertices alone, as the baseline that every case
    // ends with.
    const std::vector<std::string> hud = Recorded({QGL_glVertex2d});
    StageBottom = 2;
    // At -130 and at 610 the bottom draws no block; only at 200.5 does the block quad come before
    // the HUD.
    for (double below : {-130.0, 200.5, 610.0}) {
        QGL_ClearRecording();
        StageBottomDepth = 1000.0 + below;
        DrawGameFrame();
        const std::vector<std::string> vertices = Recorded({QGL_glVertex2d});
        std::vector<std::string> expected;
        if (below == 200.5)  // top edge at screen y 200.5: OpenGL 271 .. 399
            expected = {"glVertex2d 124 399", "glVertex2d 124 271", "glVertex2d 676 271", "glVertex2d 676 399"};
        expected.insert(expected.end(), hud.begin(), hud.end());
        EXPECT_EQ(vertices, expected) << below;
    }
    // Leaves the wall depth at zero after the test.
    StageScroll.wallDepth = 0.0;
}

// ---------------------------------------------------------------------------
// The frame end
// ---------------------------------------------------------------------------

TEST_F(RunFrameTest, TheGamesPointerShowsWhileThePointerIsInUseAndNotWhileKeysAre) {
    // The menus hand over to the pointer and back to the keys through the
    // window's cursor switch; in the canvas the system cursor stays hidden.
    const auto savedState = AppState;
    // AppState is not part of the reset baseline, so it is saved here and restored at the end.
    AppState = APP_FRONT_END;
    PointerActivity = 0;
    InputEvent.x = 300;
    InputEvent.y = 200;
    // true shows the game's pointer at the next frame end, so the menu pointer sheet is the only
    // bind. After false, the next frame end binds nothing.
    UpdateCursorVisibility(true);
    FinishFrame();
    EXPECT_EQ(SheetsInOrder(), std::vector<double>{kMenuPointerSheet});
    QGL_ClearRecording();
    UpdateCursorVisibility(false);
    FinishFrame();
    EXPECT_TRUE(SheetsInOrder().empty());
    AppState = savedState;
}

// The frame-rate display, the status line, the pointer and full screen are all set up, yet without
// textures only the four letterbox borders are drawn, all untextured.
TEST_F(RunFrameTest, BeforeTheTexturesOnlyTheLetterboxIsDrawn) {
    TexturesReady = 0;
    SetFrameworkOptionValue(OPT_FPS_DISPLAY, 2);
    StatusLineTimer = 10.0;
    std::snprintf(StatusLineText, sizeof StatusLineText, "x");
    PointerFlags.cursorHideWanted = 0;  // the pointer in use
    FullScreenActive = 1;
    ScreenWidth = 1024;
    ScreenHeight = 768;
    FinishFrame();
    EXPECT_EQ(Recorded({QGL_glBegin}).size(), 4u);  // the four borders
    EXPECT_EQ(SheetsInOrder(), std::vector<double>{0});
    SetFrameworkOptionValue(OPT_FPS_DISPLAY, 0);
}

// A leading asterisk marks an alert. The first colour is black and the bar turns red instead of
// green.
TEST_F(RunFrameTest, AlertStatusLineDropsItsAsteriskOnARedBar) {
    StatusLineTimer = 10.0;
    std::snprintf(StatusLineText, sizeof StatusLineText, "*Locked");
    FinishFrame();
    const std::vector<std::string> colours = Recorded({QGL_glColor4f});
    ASSERT_GE(colours.size(), 2u);
    EXPECT_EQ(colours[0], "glColor4f 0 0 0 1");
    EXPECT_EQ(colours[1], "glColor4f 0.800000012 0.200000003 0 1");
    // Only the six letters of "Locked" are drawn: 6 glyphs of type 5123, GL_UNSIGNED_SHORT, so the
    // asterisk is dropped.
    EXPECT_EQ(Recorded({QGL_glCallLists}), std::vector<std::string>{"glCallLists 6 5123 0"});

    QGL_ClearRecording();
    std::snprintf(StatusLineText, sizeof StatusLineText, "Locked");
    FinishFrame();
    // The same text without the asterisk gets the green bar.
    EXPECT_EQ(Recorded({QGL_glColor4f})[1], "glColor4f 0 0.300000012 0 1");
}

struct TrailCase {
    const char* name;
    int trailX, trailY;
    int drawnX, drawnY;  // centre of the trail sprite
};

class PointerTrailTest : public RunFrameTest, public ::testing::WithParamInterface<TrailCase> {};

// Under control scheme 2 with the trail on, the oldest trail point is drawn as a sprite before the
// pointer, both from the indicator sheet.
TEST_P(PointerTrailTest, TrailSpriteStaysWithinThreePixels) {
    const TrailCase& c = GetParam();
    ControlScheme = 2;
    PointerFlags.cursorHideWanted = 0;  // the pointer in use
    InputEvent.x = 100;
    InputEvent.y = 100;
    PointerSchemeState.trail = 2;
    // Index 3 holds the oldest point, the one this test moves.
    PointerLightTrail[3] = PointerTrailPoint{c.trailX, c.trailY};  // the oldest
    FinishFrame();
    const std::vector<std::string> vertices = Recorded({QGL_glVertex2i});
    ASSERT_EQ(vertices.size(), 8u);  // trail sprite, then the pointer
    // The sprite is 32 pixels wide, so its vertex sits 16 to the left of the centre and 600 - y -
    // 16 up. A centre at 102, 101 gives 86, 483.
    EXPECT_EQ(vertices[1], "glVertex2i " + std::to_string(c.drawnX - 16) + " " + std::to_string(584 - c.drawnY));
    // The pointer at 100, 100 gives 100 - 16 = 84 and 600 - 100 - 16 = 484.
    EXPECT_EQ(vertices[5], "glVertex2i 84 484");
    EXPECT_EQ(SheetsInOrder(), std::vector<double>{kIndicatorSheet});
}

// 110, 100 is 10 pixels right, so it is pulled to 3 pixels: 103. 106, 108 is 10 away diagonally;
// scaled by 3/10 that is 1.8 and 2.4, truncated to 1 and 2, giving 101, 102.
INSTANTIATE_TEST_SUITE_P(Trail, PointerTrailTest,
                         ::testing::Values(TrailCase{"close_point_kept", 102, 101, 102, 101},
                                           TrailCase{"far_point_pulled_in", 110, 100, 103, 100},
                                           TrailCase{"far_diagonal_truncated", 106, 108, 101, 102}),
                         [](const auto& info) { return std::string(info.param.name); });

// With contrast mode 2 and blend mode 2, no texture is bound and the pointer is a 32-pixel quad
// around 200, 450 in OpenGL y.
TEST_F(RunFrameTest, BlockyVeryHighContrastPointerIsAPlainWhiteBlock) {
    ControlScheme = 2;
    GameSettings.contrastMode = 2;
    GameSettings.blendMode = 2;
    PointerFlags.cursorHideWanted = 0;  // the pointer in use
    InputEvent.x = 200;
    InputEvent.y = 150;
    FinishFrame();
    EXPECT_EQ(SheetsInOrder(), std::vector<double>{0});
    EXPECT_EQ(Recorded({QGL_glVertex2d}), (std::vector<std::string>{"glVertex2d 184 466", "glVertex2d 184 434",
                                                                    "glVertex2d 216 434", "glVertex2d 216 466"}));
}

// Without an edit, the menu pointer is drawn upright with no rotation.
TEST_F(RunFrameTest, MenuPointerTurnsWhileItDragsAValue) {
    PointerFlags.cursorHideWanted = 0;  // the pointer in use
    InputEvent.x = 300;
    InputEvent.y = 200;
    FinishFrame();
    EXPECT_EQ(Recorded({QGL_glVertex2i})[1], "glVertex2i 298 338");
    EXPECT_TRUE(Recorded({QGL_glRotated}).empty());
    // An edit begun with the keys keeps the hand upright.
    QGL_ClearRecording();
    // An item is being edited; keyEditSlot 3 marks an edit begun with the keys.
    MenuState.editedItemId = 12;
    MenuState.keyEditSlot = 3;
    MenuState.inputMode = 1;
    FinishFrame();
    EXPECT_TRUE(Recorded({QGL_glRotated}).empty());
    QGL_ClearRecording();
    // With no key slot, the edit counts as a drag. The hand is moved to the same corner, 298, 338,
    // and turned 90 degrees about z, so its vertices are drawn relative to that corner.
    MenuState.keyEditSlot = -1;
    FinishFrame();
    EXPECT_EQ(Recorded({QGL_glTranslated}), std::vector<std::string>{"glTranslated 298 338 0"});
    EXPECT_EQ(Recorded({QGL_glRotated}), std::vector<std::string>{"glRotated 90 0 0 1"});
    EXPECT_EQ(Recorded({QGL_glVertex2i})[0], "glVertex2i 60 0");
}

// ---------------------------------------------------------------------------
// Status and mode icons
// ---------------------------------------------------------------------------

struct DrawnIcon {
    // u and v are the cell's top-left corner in texels of a 256-texel sheet; x is the icon's first
    // vertex x.
    int u, v, x;
    std::string colour;
};

// Each icon as its cell's texel corner, its x and the colour it was drawn in.
std::vector<DrawnIcon> IconsDrawn() {
    // The walk keeps the last glColor4f and starts from white, so an icon drawn before any colour
    // call counts as white.
    std::vector<DrawnIcon> out;
    std::string colour = "1 1 1 1";
    const auto& calls = QGL_RecordedCalls();
    for (size_t i = 0; i < calls.size(); i++) {
        if (calls[i].fn == QGL_glColor4f) {
            char buf[80];
            std::snprintf(buf, sizeof buf, "%g %g %g %g", calls[i].args[0], calls[i].args[1], calls[i].args[2],
                          calls[i].args[3]);
            colour = buf;
        }
        // A textured icon quad is a glBegin followed by a texture coordinate and an integer
        // vertex; any other glBegin is skipped.
        if (calls[i].fn != QGL_glBegin) continue;
        const QglCall& tex = calls[i + 1];
        const QglCall& vertex = calls[i + 2];
        if (tex.fn != QGL_glTexCoord2d || vertex.fn != QGL_glVertex2i) continue;
        // Texture coordinates are multiplied by 256 and rounded to give the texel corner. For
        // example, 0.625 gives 160.
        out.push_back({static_cast<int>(std::lround(tex.args[0] * 256)), static_cast<int>(std::lround(tex.args[1] * 256)),
                       static_cast<int>(vertex.args[0]), colour});
        EXPECT_EQ(vertex.args[1], 595) << "icons sit 5 pixels below the top";
    }
    return out;
}

// The music icon, with row 1, sits one 32-pixel cell right of the sound icon at x 5. Its short
// timer draws it at 0.5 in every component, while the sound icon's longer timer draws it at full
// white.
TEST_F(RunFrameTest, StatusIconsFadeInAndMakeRoomForTheStarBadge) {
    StatusLines.timers[3] = 1.0;  // music, half bright
    StatusLines.rows[3] = 1;
    StatusLines.timers[4] = 7.0;  // sound
    StatusLines.rows[4] = 0;
    GameSettings.musicLevel = 2;
    GameSettings.soundLevel = 0;
    DrawStatusIcons();
    std::vector<DrawnIcon> icons = IconsDrawn();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].u, 160);
    EXPECT_EQ(icons[0].v, 32 * 5);
    EXPECT_EQ(icons[0].x, 32 + 5);
    EXPECT_EQ(icons[0].colour, "0.5 0.5 0.5 0.5");
    EXPECT_EQ(icons[1].u, 192);
    EXPECT_EQ(icons[1].v, 32 * 3);
    EXPECT_EQ(icons[1].x, 5);
    EXPECT_EQ(icons[1].colour, "1 1 1 1");

    QGL_ClearRecording();
    // One star badge moves both icons 35 pixels right: 5 becomes 40 and 37 becomes 72.
    StarBadgeCount = 1;
    DrawStatusIcons();
    icons = IconsDrawn();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].x, 32 + 40);
    EXPECT_EQ(icons[1].x, 40);
}

// With 100 stars and a show timer of 5, the badge is drawn turned 50 degrees, bluish at half
// alpha, and 31 pixels from its centre to each corner.
TEST_F(RunFrameTest, StarBadgeGrowsSpinningThenFades) {
    StarBadgeCount = 100;
    StarBadgeTimers.show = 5.0;
    DrawStatusIcons();
    EXPECT_EQ(Recorded({QGL_glRotated}), std::vector<std::string>{"glRotated 50 0 0 1"});
    EXPECT_EQ(Recorded({QGL_glColor4f})[1], "glColor4f 0.699999988 0.699999988 1 0.5");
    EXPECT_EQ(Recorded({QGL_glVertex2d})[0], "glVertex2d -31 31");

    QGL_ClearRecording();
    // With 3 stars and a second timer of 4, it is white at 0.4 alpha and 16 pixels to a corner,
    // with no turn.
    StarBadgeCount = 3;
    StarBadgeTimers = StarBadgeTimerRecord{0.0, 4.0};
    DrawStatusIcons();
    EXPECT_EQ(Recorded({QGL_glColor4f})[1], "glColor4f 1 1 1 0.400000006");
    EXPECT_EQ(Recorded({QGL_glVertex2d})[0], "glVertex2d -16 16");
}

// options hold the six game-mode values in the order given; inBonusToo sets ModeIconsShown; icons
// lists the expected {u, v, x} from right to left.
struct ModeCase {
    const char* name;
    uint8_t freestyle;
    int speedIndex, scoreLevel, stage, difficulty;
    int options[6];  // traps, moving, monsters, items, debris, damage
    bool inBonusToo;
    std::vector<std::vector<int>> icons;  // {u, v, x}
};

class ModeIconTest : public RunFrameTest, public ::testing::WithParamInterface<ModeCase> {};

// The icons start at x 763 and step 35 pixels left (763, 728, 693, ...). Each one is drawn in the
// grey set by ModeIconsAlpha, and the colour is white again afterwards.
TEST_P(ModeIconTest, IconsLineUpFromTheRight) {
    const ModeCase& c = GetParam();
    FreestyleFlags = c.freestyle;
    SpeedIndex = c.speedIndex;
    ScoreLevel = c.scoreLevel;
    StageIndex = c.stage;
    DifficultyIndex = c.difficulty;
    ModeIconsShown = c.inBonusToo;
    ModeIconsAlpha = 0.75;
    for (int i = 0; i < 6; i++) GameSettings.gameModeOptions[i] = c.options[i];
    DrawModeIndicators();
    std::vector<std::vector<int>> drawn;
    for (const DrawnIcon& icon : IconsDrawn()) {
        drawn.push_back({icon.u, icon.v, icon.x});
        EXPECT_EQ(icon.colour, "0.75 0.75 0.75 0.75");
    }
    EXPECT_EQ(drawn, c.icons);
    EXPECT_EQ(Recorded({QGL_glColor4f}).back(), "glColor4f 1 1 1 1");
}

// Freestyle 0 shows nothing even with every option set. Difficulty 0 drops the debris icon, and
// monsters value 3 shows in stage 4 but not in stage 5. In stage 7, game-mode icons need
// ModeIconsShown, while speed and multiplier show anyway. Values 9 and 7 have no icon and leave no
// gap.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeIconTest,
    ::testing::Values(
        ModeCase{"not_freestyle", 0, 7, 3, 0, 1, {1, 1, 1, 1, 1, 1}, false, {}},
        ModeCase{"double_speed", 1, 7, 3, 0, 1, {0, 0, 0, 0, 0, 0}, false, {{0, 96, 763}, {32, 192, 728}}},
        ModeCase{"double_speed_and_traps",
                 3, 7, 8, 0, 1, {3, 0, 0, 0, 0, 0}, false, {{32, 224, 763}, {32, 192, 728}, {160, 0, 693}}},
        ModeCase{"every_option_in_order",
                 2, 4, 0, 2, 2, {1, 2, 1, 4, 3, 4}, false,
                 {{0, 0, 763}, {192, 64, 728}, {64, 96, 693}, {128, 32, 658}, {224, 64, 623}, {96, 0, 588},
                  {160, 32, 553}}},
        ModeCase{"debris_only_on_the_heros_difficulties", 2, 4, 0, 2, 0, {0, 0, 0, 0, 1, 0}, false, {{0, 0, 763}}},
        ModeCase{"vampires_shown_in_stage_four", 2, 4, 0, 4, 0, {0, 0, 3, 0, 0, 0}, false, {{0, 0, 763}, {96, 64, 728}}},
        ModeCase{"vampires_hidden_in_stage_five", 2, 4, 0, 5, 0, {0, 0, 3, 0, 0, 0}, false, {{0, 0, 763}}},
        ModeCase{"bonus_stage_hides_game_modes_alone", 2, 4, 0, 7, 0, {1, 0, 0, 0, 0, 0}, false, {}},
        ModeCase{"bonus_stage_speed_and_multiplier_only",
                 3, 0, 1, 7, 0, {1, 0, 0, 0, 0, 0}, false, {{0, 32, 763}, {32, 0, 728}}},
        ModeCase{"bonus_stage_every_icon_once_allowed",
                 3, 0, 1, 7, 0, {1, 0, 0, 0, 0, 0}, true, {{0, 32, 763}, {32, 0, 728}, {160, 32, 693}}},
        ModeCase{"values_without_icons_take_no_place", 2, 4, 0, 0, 1, {9, 0, 0, 0, 0, 7}, false, {{0, 0, 763}}}),
    [](const auto& info) { return std::string(info.param.name); });

// In a demo run, the icons show only while the front end is up. With freestyle 1 and speed 0, it
// draws two icons there.
TEST_F(RunFrameTest, ModeIconsHiddenInDemoRunsOutsideTheMenus) {
    FreestyleFlags = 1;
    SpeedIndex = 0;
    DemoRunActive = 1;
    DrawModeIndicators();
    EXPECT_TRUE(IconsDrawn().empty());
    InFrontEnd = 1;
    DrawModeIndicators();
    EXPECT_EQ(IconsDrawn().size(), 2u);
}

}  // namespace
