// The menus' value rows drawn on a real OpenGL context from the built game
// data: a value in the darkest colour class, the stage selection's green,
// keeps a pale rim that sets it off the dark band behind the rows. With
// DROPVALE_SCREENSHOT_DIR set the frame is also written there as
// stage_value.ppm.
#include <vector>

#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/setting_texts.h"
#include "framework/textures.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "frontend/menu_transition.h"
#include "frontend/menus/menu_drawing.h"
#include "frontend/menus/menu_model.h"
#include "frontend/tickets/ticket_queue.h"
#include "frontend/tickets/ticket_state.h"
#include "framework/texture_tables.h"
#include "tests/gl/canvas_context.h"

namespace {

class MenuValuesGlTest : public CanvasContextTest {
protected:
    void SetUp() override {
        CanvasContextTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadTextureStrip(256, "Alfabet_meny_v2_tga.tga", 253, 2, kTextureFilterNearest, 2, 253);
        ProgressBlock = ProgressBlockRecord{};
        for (int32_t& highest : ProgressBlock.stageMaxByDifficulty) highest = 1;
        ResetFrontEndBlock();
        InFrontEnd = 1;
        TicketState = 0;
        TitleShown = 1;
        ClearMenuTransition();
    }
    void TearDown() override {
        ProgressBlock = ProgressBlockRecord{};
        CanvasContextTest::TearDown();
    }
};

TEST_F(MenuValuesGlTest, TheStageValuesGreenStandsOffTheDarkBand) {
    BuildMenu(MENU_STAGE_SELECTION);
    MenuChanged = 0;
    MenuState.selectedSlot = 0;  // the play button, not the stage row
    const MenuItemSlot* stage = nullptr;
    for (const MenuItemSlot& row : MenuItemSlots)
        if (row.present && row.itemId == 8) stage = &row;
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(MenuValueColourClass(8, *MenuSettingField(8)), 0) << "the prologue reads green";
    // The dark band of the title picture behind the rows.
    SetClearColor(42 / 255.0, 8 / 255.0, 8 / 255.0, 1.0);
    qglClear(GL_COLOR_BUFFER_BIT);
    DrawMenuItems(MenuItemSlots, 1, 1);
    const std::vector<uint8_t> rgb = Frame("stage_value");
    int letters = 0, rim = 0;
    for (int y = static_cast<int>(stage->valueRect[2]); y < static_cast<int>(stage->valueRect[3]); y++)
        for (int x = static_cast<int>(stage->valueRect[0]); x < static_cast<int>(stage->valueRect[1]); x++) {
            const uint8_t* p = At(rgb, x, y);
            letters += p[1] > 80 && p[1] > p[0] + 40;  // the class's green
            rim += p[0] > 100 && p[2] > 90;             // pale, neither green nor the band's red
        }
    EXPECT_GT(letters, 300) << "no green value drawn";
    EXPECT_GT(rim, letters / 3) << "the green letters have no pale rim against the dark band";
}

// The two game-mode menus show each option's value after its label, in the
// colour of what it does to the game: yellow for the usual game, green for
// an easier one, red for a harder one; every value stays inside its own
// column.
TEST_F(MenuValuesGlTest, TheGameModeValuesShowInTheirColours) {
    enum Hue { kGreen, kYellow, kRed };
    struct Row {
        int32_t item;
        int32_t value;
        Hue hue;
    };
    struct Menu {
        int32_t id;
        Row rows[3];
    } menus[] = {
        {MENU_GAME_MODE, {{35, 0, kYellow}, {37, 3, kRed}, {38, 1, kGreen}}},        // all, vicky, no death
        {MENU_MORE_GAME_MODES, {{36, 4, kRed}, {49, 1, kGreen}, {39, 0, kYellow}}},  // evil, half, all
    };
    for (const Menu& menu : menus) {
        SCOPED_TRACE(menu.id);
        for (const Row& row : menu.rows) *MenuSettingField(row.item) = row.value;
        BuildMenu(menu.id);
        MenuChanged = 0;
        MenuState.selectedSlot = 3;  // "more>", no value row
        SetClearColor(42 / 255.0, 8 / 255.0, 8 / 255.0, 1.0);
        qglClear(GL_COLOR_BUFFER_BIT);
        DrawMenuItems(MenuItemSlots, 1, 1);
        const std::vector<uint8_t> rgb = Frame("game_mode_values");
        for (const Row& row : menu.rows) {
            SCOPED_TRACE(row.item);
            const MenuItemSlot* slot = nullptr;
            for (const MenuItemSlot& s : MenuItemSlots)
                if (s.present && s.itemId == row.item) slot = &s;
            ASSERT_NE(slot, nullptr);
            // The left column's values end before the right column begins.
            if (slot->x < 360.0) {
                EXPECT_LT(slot->valueRect[1], 360.0);
            }
            EXPECT_LE(slot->valueRect[1], 800.0);
            int hues[3] = {0, 0, 0};
            for (int y = static_cast<int>(slot->valueRect[2]); y < static_cast<int>(slot->valueRect[3]); y++)
                for (int x = static_cast<int>(slot->valueRect[0]); x < static_cast<int>(slot->valueRect[1]); x++) {
                    const uint8_t* p = At(rgb, x, y);
                    if (p[1] > 80 && p[1] > p[0] + 40 && p[2] < 60) hues[kGreen]++;
                    if (p[0] > 120 && p[1] > 110 && p[2] < 60 && p[0] < p[1] + 40) hues[kYellow]++;
                    if (p[0] > 120 && p[1] < 80 && p[2] < 60) hues[kRed]++;
                }
            for (int h = 0; h < 3; h++) {
                if (h == row.hue)
                    EXPECT_GT(hues[h], 150) << "the value is not drawn in its colour";
                else
                    EXPECT_LT(hues[h], hues[row.hue] / 10) << "the value shows a colour " << h << " not its own";
            }
        }
    }
    for (int32_t& option : GameSettings.gameModeOptions) option = 0;
    ClearTicketBlock();  // the menu's own ticket was queued
}

}  // namespace
