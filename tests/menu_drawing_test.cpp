// The menu font, the rows' layout and drawing, the menu-change animation,
// the front-end frame's lightning and the status hotkeys, on the test
// backend with a recording GL table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/audio.h"
#include "framework/clock.h"
#include "framework/input.h"
#include "framework/progress.h"
#include "framework/setting_texts.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/front_end_services.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "frontend/menu_font_layout.h"
#include "frontend/menu_transition.h"
#include "frontend/menus/menu_drawing.h"
#include "frontend/menus/menu_model.h"
#include "frontend/menus/menu_navigation.h"
#include "frontend/screens.h"
#include "frontend/tickets/ticket_state.h"
#include "game/game_state.h"
#include "game/run/game_frame.h"
#include "platform/qgl.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "render/colour.h"
#include "render/frame/front_end_frame.h"
#include "tests/drawn_quads.h"
#include "tests/sample_fixture.h"
#include "tests/spoken_texts.h"

namespace {

// These are derived by offset from VK_F1, whose F-key codes are consecutive.
constexpr int32_t kF2 = VK_F1 + 1, kF3 = VK_F1 + 2, kF9 = VK_F1 + 8, kF10 = VK_F1 + 9;

// Each test starts in the front end with default settings and control setting 1. The highest stage
// of each difficulty is 1, there is no ticket, the title is shown, the speech queue and status
// lines are empty, the speed index is 4 and no change animation runs. The game timer is running
// and GL calls are recorded, so colours and quads can be read back.
class MenuDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSys_Reset();
        TestInput_Reset();
        TestSpeech_Reset();
        GameSettings = GameSettingsRecord{};
        GameSettings.controlSetting = GameSettings.controlSettingMenuCopy = 1;
        ProgressBlock = ProgressBlockRecord{};
        for (int32_t& highest : ProgressBlock.stageMaxByDifficulty) highest = 1;
        ResetFrontEndBlock();
        InFrontEnd = 1;
        TicketState = 0;
        TitleShown = 1;
        AppliedContrastMode = 0;
        ClearSpeechQueue();
        SpeechVoice = SpeechVoiceRecord{};
        SpeechMuted = 0;
        SpeechSwitchOffPending = 0;
        StatusLines = StatusLinesRecord{};
        SpeedIndex = 4;
        ClearMenuTransition();
        InitGameTimer(true);
        QGL_InitRecording();
    }
    // These globals are set by several tests. They are reset here so that contrast or a ticket
    // cannot leak into the next test.
    void TearDown() override {
        ShutdownGameTimer();
        QGL_ClearRecording();
        AppliedContrastMode = 0;
        TicketState = 0;
    }

    // Clears MenuChanged so a test begins with no change animation pending. Tests that want the
    // animation call BuildMenu directly.
    static void Build(int32_t menuId) {
        BuildMenu(menuId);
        MenuChanged = 0;
    }

    // The width with no kerning: 8 for a blank, the glyph width less 5 for '<', and less 6 for any
    // other character. "a v" therefore comes to (width of a - 6) + 8 + (width of v - 6). The cases
    // below subtract the kerning from this.
    static int Advance(const char* text) {
        int x = 0;
        for (const char* c = text; *c; c++)
            x += *c == ' ' ? 8 : MenuFontWidths[MenuFontGlyph(*c)] - (*c == '<' ? 5 : 6);
        return x;
    }

    // Whether a colour was set with these components since the recording began.
    static bool ColourSet(double r, double g, double b, double a) {
        // Scans every recorded glColor4d and glColor4f call since the last clear. The 1e-6
        // tolerance lets a float call match a double such as 0.7.
        for (const QglCall& call : QGL_RecordedCalls())
            if ((call.fn == QGL_glColor4d || call.fn == QGL_glColor4f) && std::abs(call.args[0] - r) < 1e-6 &&
                std::abs(call.args[1] - g) < 1e-6 && std::abs(call.args[2] - b) < 1e-6 &&
                std::abs(call.args[3] - a) < 1e-6)
                return true;
        return false;
    }
};

// "av" loses 1 to kerning, while "ay." loses 1 and then 2 for its two pairs. A leading '*' fixes
// the width at 145 whatever follows, and the empty string measures 0.
TEST_F(MenuDrawingTest, TextWidthsFollowTheAdvancesAndTheKerning) {
    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {
        {"a", Advance("a")},
        {"av", Advance("av") - 1},        // a kerned pair
        {"a v", Advance("a v")},          // a blank breaks the pair
        {"<back", Advance("<back")},      // the mirrored arrow advances by one more
        {"*", 145},                       // the play symbol
        {"*anything", 145},
        {"ay.", Advance("ay.") - 1 - 2},  // two pairs in a row
        {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MeasureMenuText(c.text), c.width) << c.text;
        QGL_ClearRecording();
        // The width that drawing returns must equal the measured one, because the layout places
        // text by measuring it.
        EXPECT_EQ(DrawMenuText(100.0, 200.0, c.text, 2, 0.0, 1, 0, 0, nullptr), c.width)
            << "drawing gives the measured width: " << c.text;
    }
}

// For five menus, the drawing is recorded into MenuTransition's pieces, which the count assertion
// checks. Each piece is matched to a row by its y and by x within the row's left and right. The
// '*' symbol is skipped because it always measures 145.
TEST_F(MenuDrawingTest, TheDrawnLettersLieInsideTheRectanglesThePointerHits) {
    for (int32_t menu : {MENU_MAIN, MENU_STAGE_SELECTION, MENU_VOLUMES, MENU_CONTROLS, MENU_SPEECH}) {
        Build(menu);
        DrawMenuItems(MenuItemSlots, 1, 1);
        ASSERT_GT(MenuTransition.count, 0);
        for (int slot = 0; slot < kMenuSlots; slot++) {
            MenuItemSlot& row = MenuItemSlots[slot];
            if (!row.present) continue;
            // Every recorded letter of the row (label and value) ends inside
            // the row's rectangle.
            for (int i = 0; i < MenuTransition.count; i++) {
                const MenuTextPiece& p = MenuTransition.pieces[i];
                // rowRect holds the left and right edges at 0 and 1 and the top and bottom at 2
                // and 3, as the hover point built from them below shows.
                if (p.y != row.y || p.x < row.x || p.x > row.rowRect[1] || p.character == '*') continue;
                const char letter[2] = {p.character, 0};
                EXPECT_LE(p.x + MeasureMenuText(letter), row.rowRect[1]) << menu << " " << row.label;
            }
            if (row.disabled) continue;
            // The pointer over the row's middle selects that row.
            MenuState.selectedSlot = kNoMenuSlot;
            InputEvent.x = static_cast<int32_t>((row.rowRect[0] + row.rowRect[1]) / 2);
            InputEvent.y = static_cast<int32_t>((row.rowRect[2] + row.rowRect[3]) / 2);
            MenuMouseHover();
            EXPECT_EQ(MenuState.rememberedSlot, slot) << menu << " " << row.label;
        }
    }
}

// Item 16 is the sound volume. For each level from 0 to 3, the value's right edge must stay the
// same and equal the row's right edge. The column must also be at least as wide as "medium".
TEST_F(MenuDrawingTest, AValueColumnKeepsItsWidthAsTheValueChanges) {
    Build(MENU_VOLUMES);
    const int32_t slot = FindMenuSlot(16);
    ASSERT_GE(slot, 0);
    std::vector<double> rights;
    for (int32_t level = 0; level < 4; level++) {
        GameSettings.soundLevel = level;
        DrawMenuItems(MenuItemSlots, 0, 1);
        rights.push_back(MenuItemSlots[slot].valueRect[1]);
        EXPECT_EQ(MenuItemSlots[slot].rowRect[1], MenuItemSlots[slot].valueRect[1]);
    }
    EXPECT_EQ(rights, std::vector<double>(4, rights[0]));
    // The widest value name fits the column.
    EXPECT_GE(rights[0] - MenuItemSlots[slot].valueRect[0], MeasureMenuText("medium"));
}

TEST_F(MenuDrawingTest, OnlyTheSelectedRowIsHighlightedAndNotUnderATicket) {
    Build(MENU_MAIN);
    // The selection is also set directly to slot 1, so the tint checked is the one for that row.
    SelectEnabledMenuItem(1);
    MenuState.selectedSlot = 1;
    DrawMenuItems(MenuItemSlots, 1, 1);
    EXPECT_TRUE(ColourSet(0.7, 0.6, 0.2, 1.0)) << "the selected label's tint";

    QGL_ClearRecording();
    // A ticket state of 1 stands for a ticket open over the menus. With it, the same draw must not
    // set the tint.
    TicketState = 1;
    DrawMenuItems(MenuItemSlots, 1, 1);
    EXPECT_FALSE(ColourSet(0.7, 0.6, 0.2, 1.0)) << "a ticket open over the menus";
}

TEST_F(MenuDrawingTest, ValueColourClasses) {
    struct Case {
        int32_t item, value, colourClass;
    };
    const Case cases[] = {
        {7, 0, 0}, {7, 1, 1}, {7, 3, 2},            // difficulty: easier, default, harder
        {16, 0, 2}, {16, 1, 0}, {16, 3, 1},         // sound volume
        {18, 1, 1}, {18, 2, 2}, {18, 9, 2},         // the keyboard is the default scheme
        {21, 4, 0}, {21, 5, 1}, {21, 7, 2},         // game speed: 100 %, 125 %, 200 %
        {47, 0, 2}, {47, 2, 0}, {49, 4, 2},
        {8, 0, 0}, {8, 3, 1}, {8, 9, 2}, {8, 10, 0},  // stages on very easy
        {99, 0, 3},                                  // no class: white
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuValueColourClass(c.item, c.value), c.colourClass) << c.item << " " << c.value;

    // Hard, with the finale reached there: a stage not yet finished is orange.
    DifficultyIndex = 2;
    ProgressBlock.progressBytes[kStageClearedTrackingByte + 2] = 1;
    ProgressBlock.stageClearedFlags[0][2] = 1;
    EXPECT_EQ(MenuValueColourClass(8, 2), 6);
    EXPECT_EQ(MenuValueColourClass(8, 3), 1);
}

// The change is started from the settings menu's recorded letters into the main menu. After 34
// steps some old letter has fallen more than 50. The step that crosses 35 swaps in the main menu's
// pieces, each at 110. Then the pieces settle below 1 until MenuChanged clears and the timer
// returns to 0.
TEST_F(MenuDrawingTest, AMenuChangeLetsTheOldLettersFallAndTheNewOnesSettle) {
    Build(MENU_SETTINGS);
    DrawMenuItems(MenuItemSlots, 1, 1);
    BuildMenu(MENU_MAIN);
    ASSERT_TRUE(MenuChanged);
    // This draw only serves to count the main menu's pieces. The count is compared once the swap
    // is made.
    DrawMenuItems(MenuItemSlots, 0, 1);
    const int mainCount = MenuTransition.count;
    Build(MENU_SETTINGS);
    DrawMenuItems(MenuItemSlots, 1, 1);
    // The two menus must give different counts, so that the check on the count after the swap can
    // tell which menu's letters are shown.
    ASSERT_NE(MenuTransition.count, mainCount);
    BuildMenu(MENU_MAIN);

    double fallen = 0.0;
    for (int step = 0; step < 34; step++) UpdateMenuTransition(1.0);
    for (int i = 0; i < MenuTransition.count; i++) fallen = std::max(fallen, MenuTransition.pieces[i].displacement);
    EXPECT_GT(fallen, 50.0) << "the old letters have fallen";

    UpdateMenuTransition(1.5);  // crosses 35: the new menu's letters, all below
    EXPECT_EQ(MenuTransition.count, mainCount);
    for (int i = 0; i < MenuTransition.count; i++) EXPECT_EQ(MenuTransition.pieces[i].displacement, 110.0);

    for (int step = 0; step < 40 && MenuChanged; step++) UpdateMenuTransition(1.0);
    EXPECT_FALSE(MenuChanged);
    EXPECT_EQ(MenuTransition.timer, 0.0);
    for (int i = 0; i < MenuTransition.count; i++) EXPECT_LT(MenuTransition.pieces[i].displacement, 1.0);
}

// At very high contrast a single update after the rebuild ends the change.
TEST_F(MenuDrawingTest, VeryHighContrastChangesTheMenuAtOnce) {
    Build(MENU_SETTINGS);
    AppliedContrastMode = kContrastVeryHigh;
    BuildMenu(MENU_MAIN);
    UpdateMenuTransition(1.0);
    EXPECT_FALSE(MenuChanged);
}

TEST_F(MenuDrawingTest, TheLightningShowsOnlyAboveTheRestingStormColour) {
    // The strength is the summed excess of the three components over the resting colour, times 1.4
    // / 653. "full" exceeds it by 653 / 1.4 and gives 1. "brighter" exceeds it by 300. "darker",
    // below the resting colour, gives 0 just as the resting colour does.
    const double rest[3] = {20, 30, 65}, full[3] = {20 + 200, 30 + 200, 65 + 653 / 1.4 - 400},
                 brighter[3] = {120, 130, 165}, darker[3] = {10, 10, 10};
    EXPECT_EQ(LightningFlashStrength(rest), 0.0);
    EXPECT_EQ(LightningFlashStrength(darker), 0.0);
    EXPECT_NEAR(LightningFlashStrength(full), 1.0, 1e-9);
    EXPECT_NEAR(LightningFlashStrength(brighter), 300.0 / 653.0 * 1.4, 1e-9);
}

TEST_F(MenuDrawingTest, HighContrastDarkensTheMenuBandByHalf) {
    FrontEndScreen = SCREEN_MENUS;
    AppliedContrastMode = kContrastHigh;
    Build(MENU_MAIN);
    DrawFrontEndFrame();
    // Black at half alpha is the darkening colour. It is set at high contrast and not at regular
    // contrast.
    EXPECT_TRUE(ColourSet(0.0, 0.0, 0.0, 0.5));
    QGL_ClearRecording();
    AppliedContrastMode = kContrastRegular;
    DrawFrontEndFrame();
    EXPECT_FALSE(ColourSet(0.0, 0.0, 0.0, 0.5));
}

// At very high contrast the menus spell the title in blocks: green and red
// blocks, then a white core on every one, so the coloured blocks outline
// white letters; the three bands of rows sit 40 pixels apart.
TEST_F(MenuDrawingTest, VeryHighContrastSpellsTheTitleInOutlinedBlocks) {
    // Collects the recorded quads with slot -1 that have exactly this width and height.
    auto untextured = [](double w, double h) {
        std::vector<Quad> found;
        for (const Quad& q : DrawnQuads())
            if (q.slot == -1 && q.x1 - q.x0 == w && q.y1 - q.y0 == h) found.push_back(q);
        return found;
    };
    AppliedContrastMode = kContrastVeryHigh;
    QGL_ClearRecording();
    DrawMenuBackground();
    // Each block is 25 by 29 and each core is 15 by 18. A block extends 5 to the left, 5 to the
    // right, 5 above and 6 below its core, which is what the onBlock check matches.
    const std::vector<Quad> blocks = untextured(25, 29), cores = untextured(15, 18);
    int green = 0, red = 0;
    for (const Quad& b : blocks) {
        green += b.r == 0.3f && b.g == 1.0f && b.b == 0.3f;
        red += b.r == 1.0f && b.g == 0.3f && b.b == 0.3f;
    }
    EXPECT_GT(green, 50);
    EXPECT_GT(red, 50);
    EXPECT_EQ(green + red, static_cast<int>(blocks.size()));
    ASSERT_EQ(cores.size(), blocks.size()) << "every block has its white core";
    for (const Quad& c : cores) {
        EXPECT_EQ(std::vector<float>({c.r, c.g, c.b}), std::vector<float>({1, 1, 1}));
        const bool onBlock = std::any_of(blocks.begin(), blocks.end(), [&](const Quad& b) {
            return b.x0 == c.x0 - 5 && b.y0 == c.y0 - 5 && b.y1 == c.y1 + 6;
        });
        EXPECT_TRUE(onBlock) << c.x0 << ", " << c.y0;
    }
    // Row r's top edge lies at 45 + 13 r, 40 lower from row 7 and 40 more
    // from row 14: every band is used.
    int bands[3] = {0, 0, 0};
    // For example, row 7 starts at 45 + 91 + 40 = 176 and row 14 at 45 + 182 + 80 = 307. The
    // columns start at x 125 and are 15 apart.
    for (const Quad& b : blocks) {
        bool placed = false;
        for (int r = 0; r < 21 && !placed; r++) {
            if (b.y0 != 45 + 13 * r + (r >= 7 ? 40 : 0) + (r >= 14 ? 40 : 0)) continue;
            placed = true;
            bands[r / 7]++;
        }
        EXPECT_TRUE(placed) << b.y0;
        EXPECT_EQ(static_cast<int>(b.x0 - 125) % 15, 0);
    }
    EXPECT_GT(bands[0], 0);
    EXPECT_GT(bands[1], 0);
    EXPECT_GT(bands[2], 0);
    // High contrast shows the title picture instead.
    AppliedContrastMode = kContrastHigh;
    QGL_ClearRecording();
    DrawMenuBackground();
    EXPECT_TRUE(untextured(15, 18).empty());
}

// Speech is on at volume 2 with the main menu built. Its announcement is drained first, so that
// Press returns only what a hotkey says.
class StatusHotkeysTest : public MenuDrawingTest {
protected:
    void SetUp() override {
        MenuDrawingTest::SetUp();
        GameSettings.speechVolume = 2;
        ASSERT_TRUE(InitSpeech());
        ApplySpeechSettings();
        Build(MENU_MAIN);
        SpeakPendingTexts();
    }
    // One step with the keys held, then one with them let go.
    static std::vector<std::string> Press(const std::vector<int32_t>& keys) {
        for (int32_t k : keys) TestInput_SetKeyDown(k, true);
        HandleStatusHotkeys(1.0, 1);
        for (int32_t k : keys) TestInput_SetKeyDown(k, false);
        HandleStatusHotkeys(1.0, 1);
        return SpeakPendingTexts();
    }
};

TEST_F(StatusHotkeysTest, EachKeyStepsItsSettingShowsItsLineAndSaysSo) {
    struct Case {
        std::vector<int32_t> keys;
        int32_t* setting;
        int32_t before, after;
        int line;
        const char* spoken;
    };
    const Case cases[] = {
        {{VK_F1}, &GameSettings.showDistance, 0, 1, 0, "Progress shown."},
        {{VK_F1}, &GameSettings.showDistance, 1, 0, 0, "Progress hidden."},
        {{kF2}, &GameSettings.showPoints, 0, 1, 1, "Points shown."},
        {{kF9}, &GameSettings.musicLevel, 3, 0, 3, "Music off."},
        {{kF9}, &GameSettings.musicLevel, 1, 2, 3, "Music medium."},
        {{VK_SHIFT, kF9}, &GameSettings.musicLevel, 0, 3, 3, "Music high."},
        {{kF10}, &GameSettings.soundLevel, 2, 3, 4, "Sound high."},
        {{VK_SHIFT, kF10}, &GameSettings.soundLevel, 1, 0, 4, "Sound off."},
    };
    for (const Case& c : cases) {
        // The status lines are reset for each case, so that the timer check sees only this press.
        StatusLines = StatusLinesRecord{};
        *c.setting = c.before;
        std::vector<std::string> said = Press(c.keys);
        EXPECT_EQ(*c.setting, c.after) << c.spoken;
        EXPECT_EQ(said, std::vector<std::string>{c.spoken});
        EXPECT_GT(StatusLines.timers[c.line], 9.0) << c.spoken;
    }
    // The last case leaves the sound level at 0. This checks that the applied effects level
    // follows it.
    EXPECT_EQ(AppliedEffectsLevel, 0) << "the last sound step is applied";
    EXPECT_EQ(ProgressBlock.progressBytes[0], 1) << "points shown once";
}

// F1 is held over five steps. It must act only on the first step, so the distance setting ends at
// 1 and not 0.
TEST_F(StatusHotkeysTest, AHeldKeyActsOnceAndLinesTakeTheLowestFreeRow) {
    TestInput_SetKeyDown(VK_F1, true);
    for (int step = 0; step < 5; step++) HandleStatusHotkeys(1.0, 1);
    TestInput_SetKeyDown(VK_F1, false);
    HandleStatusHotkeys(1.0, 1);
    EXPECT_EQ(GameSettings.showDistance, 1) << "held, it toggles once";

    Press({kF2});
    EXPECT_EQ(StatusLines.rows[0], 0u);
    EXPECT_EQ(StatusLines.rows[1], 1u);
    // The progress line runs out (10 units at 0.05 a unit = 200 units) while
    // the points line is pressed again and keeps its row; the music line then
    // takes the freed row 0.
    for (int step = 0; step < 150; step++) HandleStatusHotkeys(1.0, 1);
    Press({kF2});
    for (int step = 0; step < 60; step++) HandleStatusHotkeys(1.0, 1);
    ASSERT_EQ(StatusLines.timers[0], 0.0);
    Press({kF9});
    EXPECT_EQ(StatusLines.rows[1], 1u);
    EXPECT_EQ(StatusLines.rows[3], 0u);
}

TEST_F(StatusHotkeysTest, F3SwitchesTheSpokenInterfaceOnWithoutAnnouncingTheMenuAgain) {
    // Off first: the sentence is heard, then the voice falls silent.
    EXPECT_EQ(Press({kF3}), std::vector<std::string>{"Spoken interface disabled"});
    EXPECT_EQ(GameSettings.speechVolume, 0);
    EXPECT_FALSE(SpeechOn());
    MenuState.selectedSlot = 2;
    EXPECT_EQ(Press({kF3}), std::vector<std::string>{"Spoken interface enabled"});
    EXPECT_EQ(GameSettings.speechVolume, 3);
    EXPECT_EQ(MenuState.menuId, MENU_MAIN);
    EXPECT_EQ(MenuState.selectedSlot, 2) << "the selection is kept";
    EXPECT_FALSE(MenuChanged);
    EXPECT_GT(StatusLines.timers[2], 9.0);
}

// The fixture watches only sample 21 and starts after the first F3. The switch-off press is
// therefore not counted, and exactly one play follows the switch-on in the menus screen.
TEST_F(StatusHotkeysTest, F3RebuildsTheMenuWithItsChangeSound) {
    Press({kF3});
    SampleFixture samples;
    samples.Start({21});
    AppState = APP_FRONT_END;
    FrontEndScreen = SCREEN_MENUS;
    Press({kF3});
    ASSERT_EQ(GameSettings.speechVolume, 3);
    auto playing = samples.Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].first, 21);
    samples.Stop();
}

// The old letters wait (seed mod 10) + 1 units and drift by (seed mod 7) - 3,
// the seed being what their layout stored.
TEST_F(MenuDrawingTest, AMenuChangeStartsEachLetterBySeed) {
    // For example, seed 13 gives a delay of 3 + 1 = 4 and a drift of 6 - 3 = 3. Seed 199 gives 9 +
    // 1 = 10 and 3 - 3 = 0. Seed 0 gives 1 and -3.
    MenuTransition = MenuTransitionRecord{};
    MenuTransition.count = 3;
    const int32_t seeds[] = {0, 13, 199};
    for (int i = 0; i < 3; i++) MenuTransition.pieces[i].seed = seeds[i];
    MenuTransition.pieces[150].displacement = 40.0;  // beyond the count: reset too
    Build(MENU_MAIN);
    const double delays[] = {1, 4, 10}, sides[] = {-3, 3, 0};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(MenuTransition.pieces[i].delay, delays[i]) << seeds[i];
        EXPECT_EQ(MenuTransition.pieces[i].sideSpeed, sides[i]) << seeds[i];
    }
    EXPECT_EQ(MenuTransition.pieces[150].displacement, 0.0);
    EXPECT_EQ(MenuTransition.timer, 0.0);
}

}  // namespace
