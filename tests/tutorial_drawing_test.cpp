// The drawing of the award stars, the tutorial selector and the intro's
// captions, cover and bubbles as the recording GL backend sees it.
#include <algorithm>
#include <cmath>

#include "framework/textures.h"
#include "frontend/award_stars.h"
#include "frontend/intro_cinematic.h"
#include "frontend/tutorial/tutorial_drawing.h"
#include "game/items/holiday_theme.h"
#include "game/scenes/scenes.h"
#include "platform/qgl.h"
#include "render/actors/dialogue_bubbles.h"
#include "tests/drawn_quads.h"
#include "tests/tutorial_fixture.h"

namespace {

// Fixture for drawing tests: GL recording starts after the base set-up, and TearDown puts back
// every global these tests change (texture names, cinematic clock, caption speech, holiday theme,
// bubbles) before the base tear-down, so later tests start from defaults.
class TutorialDrawingTest : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        NameTextureSlotsForQuads();
        QGL_InitRecording();
        CaptionSpeechState = 0;  // no caption spoken yet, as at the intro's start
    }
    void TearDown() override {
        for (GLuint& name : TextureNames) name = 0;
        CinematicClock = 0.0;
        CaptionSpeechState = 0;
        HolidayTheme = HOLIDAY_NONE;
        for (DialogueBubble& b : DialogueBubbles) b = DialogueBubble{};
        TutorialFixture::TearDown();
    }
    template <typename Draw>
    static std::vector<Quad> Record(Draw draw) {
        // Clearing first means only the quads drawn by this one call are returned; draw can be a
        // plain drawing function or a lambda.
        QGL_ClearRecording();
        draw();
        return DrawnQuads();
    }
    // Quads with slot -1 are untextured boxes, so they are skipped; with no text quads the result
    // stays at 1e9.
    static double TopOfText(const std::vector<Quad>& quads) {
        double top = 1e9;
        for (const Quad& q : quads)
            if (q.slot != -1) top = std::min(top, q.y0);
        return top;
    }
};

TEST_F(TutorialDrawingTest, CountColumnFollowsTheLargestNextThreshold) {
    // The back button's box starts 13 left of its text at 11 x width + 320,
    // clear of "page 1" and of "page 2".
    struct Case {
        int32_t category;
        uint32_t count;
        int32_t width;
    };
    // Traced with the checks below: width 4 puts back at 351 and page 2 at 560, width 6 at 373 and
    // 582, width 7 at 384 and 593.
    const Case cases[] = {
        {15, 0, 4},        // platform landings: next 5000
        {15, 60000, 6},    // next 600000
        {15, 600000, 7},   // every threshold passed
        {28, 0, 4},
    };
    for (const Case& c : cases) {
        // A fresh block each case, so an earlier case's count cannot widen this one's column.
        ProgressBlock = ProgressBlockRecord{};
        ProgressBlock.awardCounters[c.category].count = c.count;
        DrawAwardsScreen();
        EXPECT_DOUBLE_EQ(AwardsButtonBoxes[2][0], 11.0 * c.width + 307.0) << c.category << " at " << c.count;
        EXPECT_DOUBLE_EQ(AwardsButtonBoxes[1][0], 11.0 * c.width + 516.0);
        EXPECT_GT(AwardsButtonBoxes[2][0], AwardsButtonBoxes[0][1]) << "back is clear of page 1";
        EXPECT_LT(AwardsButtonBoxes[2][1], AwardsButtonBoxes[1][0]) << "and of page 2";
    }
    // Page 1's box is checked once, after the loop, because its left edge 160 and its entry 3 at
    // 422 do not move with the width.
    EXPECT_DOUBLE_EQ(AwardsButtonBoxes[0][0], 160.0);
    EXPECT_DOUBLE_EQ(AwardsButtonBoxes[0][3], 422.0);
}

TEST_F(TutorialDrawingTest, SpokenAwardsListSitsLowerWithoutButtons) {
    auto plain = Record(DrawAwardsScreen);
    TurnSpeechOn();
    auto spoken = Record(DrawAwardsScreen);
    // Turning speech on drops the top of the text by exactly 17.
    EXPECT_DOUBLE_EQ(TopOfText(spoken) - TopOfText(plain), 17.0);
    auto belowList = [](const std::vector<Quad>& quads) {
        // Anything starting at y 412 or lower on screen lies below the list; without speech that
        // is the buttons and the page mark, with speech nothing.
        return std::count_if(quads.begin(), quads.end(), [](const Quad& q) { return q.y0 >= 412.0; });
    };
    EXPECT_GT(belowList(plain), 0) << "the buttons and the page mark";
    EXPECT_EQ(belowList(spoken), 0);
}

TEST_F(TutorialDrawingTest, StarsAndBarShowTheLevel) {
    // Games played: 150 of 500 is one star and a bar 12.5 % along.
    ProgressBlock.awardCounters[7].count = 150;
    auto quads = Record(DrawAwardsScreen);
    // The row's top is 128; the star quads sit one above it, at 127, in slot 68.
    double rowTop = 110.0 + 18.0;
    std::vector<Quad> stars;
    for (const Quad& q : quads)
        if (q.slot == 68 && q.y0 == rowTop - 1.0) stars.push_back(q);
    // Star places are 21 apart (462, 483, 504); the bar is a second quad at 483, 2 wide, so it
    // lands between the filled star and the last empty one in draw order.
    ASSERT_EQ(stars.size(), 4u) << "three star places and the bar";
    EXPECT_EQ(stars[0].x0, 462.0);
    EXPECT_EQ(stars[1].x0, 483.0);
    EXPECT_EQ(stars[2].x0, 483.0) << "the bar over the first empty star";
    EXPECT_EQ(stars[2].x1 - stars[2].x0, 2.0);
    EXPECT_EQ(stars[3].x0, 504.0);
}

TEST_F(TutorialDrawingTest, SelectedTutorialRowIsLargerOrBoxed) {
    NameEntryState.selected = 1;
    auto rowHeight = [](const std::vector<Quad>& quads, double from, double to) {
        double top = 1e9, bottom = -1e9;
        for (const Quad& q : quads)
            if (q.y0 >= from && q.y0 < to && q.slot != 226 && q.slot != 257) {
                top = std::min(top, q.y0);
                bottom = std::max(bottom, q.y1);
            }
        return bottom - top;
    };
    auto still = Record(DrawTutorialSelector);
    NameEntryState.selected = 0;
    auto other = Record(DrawTutorialSelector);
    // The selected row's band starts at 230 rather than 236 because the enlarged row also reaches
    // higher.
    double plain = rowHeight(other, 236.0, 250.0);
    EXPECT_NEAR(rowHeight(still, 230.0, 250.0) / plain, 1.2, 0.08) << "steadily 1.2 without scanning";

    // At contrast mode 2 the selection is an untextured box instead, here from 299 to 335 for row
    // 2.
    GameSettings.contrastMode = 2;
    NameEntryState.selected = 2;
    auto boxed = Record(DrawTutorialSelector);
    auto box = std::find_if(boxed.begin(), boxed.end(), [](const Quad& q) { return q.slot == -1; });
    ASSERT_NE(box, boxed.end());
    EXPECT_EQ(box->y0, 299.0);
    EXPECT_EQ(box->y1, 335.0);
    EXPECT_EQ(std::count_if(boxed.begin(), boxed.end(), [](const Quad& q) { return q.slot == 257; }), 0)
        << "no prompt at very high contrast";
}

TEST_F(TutorialDrawingTest, StatusIconOnlyWithOnlineScoresOn) {
    // Nothing at all is drawn while online scores are off.
    EXPECT_TRUE(Record(DrawOnlineStatusIcon).empty());
    GameSettings.onlineScoresOn = 1;
    EXPECT_FALSE(Record(DrawOnlineStatusIcon).empty()) << "no data yet is a status of its own";
}

TEST_F(TutorialDrawingTest, CaptionAlphasRiseAndFade) {
    EXPECT_DOUBLE_EQ(CaptionAlpha(0, 40.0), 0.5);
    for (int line = 0; line < 3; line++) EXPECT_NEAR(CaptionAlpha(line, 475.0), 0.5, 1e-9) << line;
    for (int line = 0; line < 3; line++) EXPECT_EQ(CaptionAlpha(line, 500.0), 0.0) << line;
    EXPECT_DOUBLE_EQ(CaptionAlpha(5, 1000.0), 1.0) << "the place lines hold until 1150";
    EXPECT_NEAR(CaptionAlpha(5, 1175.0), 0.5, 1e-9);
}

TEST_F(TutorialDrawingTest, CaptionsAreSpokenOnceInOrderWhenFramesSkip) {
    TurnSpeechOn();
    HolidayTheme = HOLIDAY_NEW_YEAR;
    // SetUp set CaptionSpeechState to 0, so no caption counts as spoken before this first draw.
    CinematicClock = 140.0;
    DrawCinematicCaptions();
    CinematicClock = 900.0;  // frames skipped past four more captions
    // The jump from 140 to 900 must speak every caption passed since, in order; the third draw at
    // the same clock must add nothing, so each text appears once in the list.
    DrawCinematicCaptions();
    DrawCinematicCaptions();
    EXPECT_EQ(Spoken(), (std::vector<std::string>{
                            "The time:", "January 1, 1997, 12:05 a.m.",
                            "Mere hours after Tobbin Quarterback's most important game to date.", "The place:",
                            "A ghost town next to the Old Hob Highway.",
                            "Halfway between the Wolverine Stadium and a celebratory sundae at the Silver Ring "
                            "Ice Cream Parlor."}));
}

TEST_F(TutorialDrawingTest, CoverAndBubblesByContrast) {
    CinematicActive = 1;
    CinematicClock = 900.0;
    // Key 12 is expected at full alpha at once.
    DialogueBubbles[0] = {12, 12, 1, 1.0};
    // Line 50 stays up for 100 units: two have passed.
    DialogueBubbles[1] = {50, 50, 0, 98.0};
    auto quads = Record(DrawCinematic);
    // The cover is found by its full 800 by 600 size rather than by slot.
    auto cover = std::find_if(quads.begin(), quads.end(),
                              [](const Quad& q) { return q.x1 - q.x0 == 800.0 && q.y1 - q.y0 == 600.0; });
    ASSERT_NE(cover, quads.end());
    EXPECT_FLOAT_EQ(cover->a, 0.5f);
    auto bubbles = [](const std::vector<Quad>& qs) {
        std::vector<float> alphas;
        for (const Quad& q : qs)
            if (q.slot >= kBubbleSheetSlot && q.slot < kBubbleSheetSlot + kBubblePages) alphas.push_back(q.a);
        return alphas;
    };
    // Alphas come back in bubble order: bubble 0, then bubble 1.
    EXPECT_EQ(bubbles(quads), (std::vector<float>{1.0f, 0.5f})) << "key 12 shows at once, key 50 fades in";

    GameSettings.contrastMode = 2;
    GameSettings.blendMode = 2;
    // With contrast mode 2 and blend mode 2 no bubble quad is drawn at all.
    EXPECT_TRUE(bubbles(Record(DrawCinematic)).empty());
    // At 1000 no quad 800 wide is left, so the cover has ended by then.
    CinematicClock = 1000.0;
    quads = Record(DrawCinematic);
    EXPECT_EQ(std::count_if(quads.begin(), quads.end(), [](const Quad& q) { return q.x1 - q.x0 == 800.0; }), 0)
        << "the cover is gone at 1000";
}

}  // namespace
