// The menus' value rows drawn on a real OpenGL context from the built game
// data: a value in the darkest colour class, the stage selection's green,
// keeps a pale rim that sets it off the dark band behind the rows. With
// DROPVALE_SCREENSHOT_DIR set the frame is also written there as
// stage_value.ppm.
#include <vector>

#include "framework/progress.h"
#include "framework/setting_texts.h"
#include "framework/textures.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "frontend/menu_transition.h"
#include "frontend/menus/menu_drawing.h"
#include "frontend/menus/menu_model.h"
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

}  // namespace
