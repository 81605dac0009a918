// The tutorial selector's and the award stars' input: keys per control
// scheme, the pointer, scanning that waits for the voice, and the spoken
// award list steered by the keys.
#include <cmath>

#include "frontend/award_stars.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/screen_entries.h"
#include "tests/sample_fixture.h"
#include "tests/tutorial_fixture.h"

namespace {

bool SelectorStep(double dt) { return TutorialSelectorStep(dt); }
bool AwardsStep(double dt) { return AwardsScreenStep(dt); }

class TutorialSelectorTest : public TutorialFixture {};

TEST_F(TutorialSelectorTest, KeysMoveAndChooseByControlScheme) {
    // A key's effect: the row it leaves, and whether it chose.
    struct Case {
        int32_t controlSetting;
        int32_t from;
        int32_t key;
        int32_t row;
        bool chosen;
    };
    const Case cases[] = {
        {1, 0, VK_DOWN, 1, false},  {1, 3, VK_DOWN, 0, false},   // wraps from "back"
        {1, 0, VK_UP, 3, false},    {1, 2, VK_UP, 1, false},     // wraps from "the basics"
        {1, 1, VK_RIGHT, 1, false}, {1, 1, VK_LEFT, 1, false},   // full keys: sideways does nothing
        {1, 2, VK_SPACE, 2, true},  {1, 1, VK_RETURN, 1, true},
        {4, 1, VK_RIGHT, 2, false}, {4, 1, VK_LEFT, 0, false},   // reduced keys: right down, left up
        {5, 0, VK_LEFT, 3, false},  {5, 3, VK_SPACE, 3, true},
        {6, 2, VK_RIGHT, 3, false}, {6, 2, VK_LEFT, 2, true},    // two keys: left chooses
    };
    for (const Case& c : cases) {
        GameSettings.controlSetting = c.controlSetting;
        NameEntryState.selected = c.from;
        bool chosen = PressKey(c.key, SelectorStep);
        EXPECT_EQ(NameEntryState.selected, c.row) << "setting " << c.controlSetting << " key " << c.key;
        EXPECT_EQ(chosen, c.chosen) << "setting " << c.controlSetting << " key " << c.key;
    }
}

TEST_F(TutorialSelectorTest, HeldKeyWaitsForTheRepeatAndChoosesOnce) {
    TestInput_SetKeyDown(VK_DOWN, true);
    SelectorStep(1.0);
    for (int i = 0; i < 14; i++) SelectorStep(1.0);
    EXPECT_EQ(NameEntryState.selected, 1) << "15 units before the next move";
    SelectorStep(1.0);
    SelectorStep(1.0);
    EXPECT_EQ(NameEntryState.selected, 2);
    TestInput_SetKeyDown(VK_DOWN, false);

    TestInput_SetKeyDown(VK_SPACE, true);
    EXPECT_TRUE(SelectorStep(1.0));
    EXPECT_FALSE(SelectorStep(1.0)) << "the latch keeps a held select from choosing twice";
    TestInput_SetKeyDown(VK_SPACE, false);
}

TEST_F(TutorialSelectorTest, MovesSpeakTheRow) {
    TurnSpeechOn();
    PressKey(VK_DOWN, SelectorStep);
    PressKey(VK_DOWN, SelectorStep);
    PressKey(VK_UP, SelectorStep);
    PressKey(VK_UP, SelectorStep);
    PressKey(VK_UP, SelectorStep);
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"items", "scoring", "items", "the basics", "back"}));
}

TEST_F(TutorialSelectorTest, ScanWaitsOnARowWhileItsNameIsSpoken) {
    TurnSpeechOn();
    GameSettings.menuScanSpeed = 3;  // 100 units a row
    // As the screen opens with speech: mid-period, the prompt still spoken.
    NameEntryState.scanTimer = 3.141592;
    NameEntryState.scanPeriod = 50.0;
    SpeakText("Select tutorial: the basics is selected");
    for (int i = 0; i < 300; i++) SelectorStep(1.0);
    EXPECT_EQ(NameEntryState.selected, 0) << "held while the voice speaks";

    TestSpeech_ClearRecord();
    TestSpeech_FinishSpeaking();
    int moves = 0;
    for (int i = 0; i < 50; i++) SelectorStep(1.0);
    EXPECT_EQ(NameEntryState.selected, 1);
    EXPECT_EQ(TestSpeech_Spoken().size(), 1u);
    // The row name is still being spoken at mid-period: the scan holds.
    for (int i = 0; i < 200; i++) {
        int before = NameEntryState.selected;
        SelectorStep(1.0);
        moves += NameEntryState.selected != before;
    }
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"items"});
    for (int i = 0; i < 100; i++) SelectorStep(1.0);
    EXPECT_EQ(NameEntryState.selected, 2) << "100 units a row once the voice is done";

    // From "back" the scan wraps to "the basics".
    NameEntryState.selected = 3;
    NameEntryState.scanPeriod = 1.0;
    TestSpeech_FinishSpeaking();
    SelectorStep(1.0);
    EXPECT_EQ(NameEntryState.selected, 0);
}

TEST_F(TutorialSelectorTest, AStillPointerHandsTheSelectorBackToTheKeysOnlyWhenScanning) {
    for (int scan : {0, 1}) {
        SCOPED_TRACE(scan);
        GameSettings.menuScanSpeed = scan;
        PointerInsideWindow(true);
        PointerIdle.idleCountdown = 5.0;
        FrontEndStep(1.0);
        EXPECT_EQ(PointerFlags.cursorHideWanted, 0) << "not idle long enough yet";
        FrontEndStep(5.0);
        EXPECT_EQ(PointerFlags.cursorHideWanted, scan == 0 ? 0 : 1);
    }
}

TEST_F(TutorialSelectorTest, PointerChoosesTheRowUnderIt) {
    // Rows by contrast: a point inside row 2, and the clicks outside.
    PointAt(400, 275);
    SelectorStep(1.0);
    EXPECT_EQ(NameEntryState.selected, 2);
    ButtonPressRequest = 1;
    EXPECT_TRUE(SelectorStep(1.0));
    EXPECT_EQ(ButtonPressRequest, 0);
    std::memset(KeyLatches, 0, sizeof KeyLatches);

    PointAt(400, 300);  // between "scoring" and "back"
    ButtonPressRequest = 1;
    EXPECT_FALSE(SelectorStep(1.0));
    EXPECT_EQ(NameEntryState.selected, -1);
    EXPECT_EQ(ButtonPressRequest, 0) << "a click outside every row is dropped";

    GameSettings.contrastMode = 2;
    PointAt(400, 300);  // "scoring" at very high contrast
    SelectorStep(1.0);
    EXPECT_EQ(NameEntryState.selected, 2);
}

// A pointer that went out of the window leaves the selector to the keys and
// the scan; moving back in over a row it takes over again.
TEST_F(TutorialSelectorTest, KeysAndScanWorkWhileThePointerRestsOutsideTheWindow) {
    auto queue = [](int32_t type, int32_t x, int32_t y) {
        SysEvent e{};
        e.type = type;
        e.x = x;
        e.y = y;
        TestInput_QueueEvent(e);
    };
    auto step = [](double dt) { return FrontEndStep(dt) == 1 && TutorialChosen; };
    queue(SYS_EVENT_POINTER_MOVE, 400, 300);  // over the window, on no row
    queue(SYS_EVENT_POINTER_LEAVE, 0, 0);
    FrontEndStep(1.0);
    ASSERT_EQ(PointerActivity, 2);

    PressKey(VK_DOWN, step);
    for (int i = 0; i < 20; i++) FrontEndStep(1.0);
    EXPECT_EQ(NameEntryState.selected, 1) << "the resting pointer takes the choice away";
    PressKey(VK_UP, step);
    PressKey(VK_UP, step);
    EXPECT_EQ(NameEntryState.selected, 3);

    GameSettings.menuScanSpeed = 5;  // half the old period (75 units) to go, then a row every 25
    for (int i = 0; i < 90; i++) FrontEndStep(1.0);
    EXPECT_EQ(NameEntryState.selected, 0) << "the scan moves on from \"back\"";
    GameSettings.menuScanSpeed = 0;
    EXPECT_TRUE(PressKey(VK_RETURN, step)) << "the basics chosen";

    TutorialChosen = 0;
    ScreenFade = FadeRecord{};
    queue(SYS_EVENT_POINTER_MOVE, 400, 275);  // back in, onto "scoring"
    FrontEndStep(1.0);
    EXPECT_EQ(NameEntryState.selected, 2);
}

// A pointer in use, resting over the middle of the window (on no row) as the
// selector opens, takes nothing: the first row stays chosen and no hand is
// drawn over the rows until the pointer moves; a click is a use of it.
TEST_F(TutorialSelectorTest, APointerRestingAsTheSelectorOpensTakesNoRowUntilItMoves) {
    PointAt(400, 300);
    ASSERT_EQ(PointerFlags.cursorHideWanted, 0);
    EnterTutorialScreen(1);
    EXPECT_EQ(PointerFlags.cursorHideWanted, 1) << "the hand stays drawn over the rows";
    for (int i = 0; i < 5; i++) FrontEndStep(1.0);
    EXPECT_EQ(NameEntryState.selected, 0);

    SysEvent click{};
    click.type = SYS_EVENT_BUTTON_DOWN;
    click.button = SYS_BUTTON_LEFT;
    click.x = 400;
    click.y = 300;  // between "scoring" and "back"
    TestInput_QueueEvent(click);
    FrontEndStep(1.0);
    EXPECT_EQ(TutorialChosen, 0) << "a click on no row chose the key's row";
    EXPECT_EQ(NameEntryState.selected, -1);
}

class AwardsInputTest : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        FrontEndScreen = SCREEN_AWARD_STARS;
        const double boxes[3][4] = {{160, 255, 395, 422}, {593, 659, 395, 422}, {184, 284, 395, 422}};
        std::memcpy(AwardsButtonBoxes, boxes, sizeof boxes);
    }
};

TEST_F(AwardsInputTest, KeysTurnThePageAndMoveAlongTheButtons) {
    PressKey(VK_RIGHT, AwardsStep);
    EXPECT_EQ(AwardsScreenCursor, 1);
    PressKey(VK_RIGHT, AwardsStep);
    PressKey(VK_RIGHT, AwardsStep);
    EXPECT_EQ(AwardsScreenCursor, 0) << "right wraps from back";
    PressKey(VK_LEFT, AwardsStep);
    EXPECT_EQ(AwardsScreenCursor, 2) << "left wraps from page 1";
    PressKey(VK_DOWN, AwardsStep);
    EXPECT_EQ(AwardScreenPage, 1);
    PressKey(VK_UP, AwardsStep);
    EXPECT_EQ(AwardScreenPage, 0);
    GameSettings.controlSetting = 6;
    PressKey(VK_RIGHT, AwardsStep);
    EXPECT_EQ(AwardsScreenCursor, 0);
    EXPECT_TRUE(PressKey(VK_LEFT, AwardsStep)) << "two keys: left chooses";
}

TEST_F(AwardsInputTest, ThePageShownGivesTheErrorSound) {
    SampleFixture samples;
    samples.Start({21, 255});
    AppState = APP_FRONT_END;
    auto played = [&] {
        auto playing = samples.Playing();
        int id = playing.empty() ? -1 : playing.back().first;
        double pitch = playing.empty() ? 0.0 : SampleFixture::Pitch(playing.back().second);
        StopAllSamples();
        return std::make_pair(id, pitch);
    };
    EXPECT_TRUE(PressKey(VK_SPACE, AwardsStep));
    auto error = played();
    EXPECT_EQ(error.first, 255) << "page 1 is already shown";
    EXPECT_NEAR(error.second, 0.75, 0.01);
    AwardsScreenCursor = 1;
    EXPECT_TRUE(PressKey(VK_SPACE, AwardsStep));
    EXPECT_EQ(played().first, 21);
    samples.Stop();
}

TEST_F(AwardsInputTest, PointerPicksButtonsAndClicksOutsideDoNothing) {
    PointAt(620, 400);
    AwardsStep(1.0);
    EXPECT_EQ(AwardsScreenCursor, 1);
    ButtonPressRequest = 1;
    EXPECT_TRUE(AwardsStep(1.0));
    std::memset(KeyLatches, 0, sizeof KeyLatches);
    FrontEndKeyRepeat = 0.0;

    PointAt(400, 200);
    ButtonPressRequest = 1;
    EXPECT_FALSE(AwardsStep(1.0));
    EXPECT_EQ(AwardsScreenCursor, 1);
    EXPECT_EQ(ButtonPressRequest, 0);
}

TEST_F(AwardsInputTest, SpokenListIsSteeredByTheKeys) {
    TurnSpeechOn();
    NewStarsSpeechPosition = -1;
    // The reader's cursor names the next line; left goes back over the line
    // just read to the one before it.
    struct Case {
        int32_t key;
        int32_t from;
        int32_t to;
    };
    const Case cases[] = {
        {VK_LEFT, 2, 30}, {VK_LEFT, 1, 29}, {VK_LEFT, 10, 8},  {VK_LEFT, 0, 29},
        {VK_DOWN, 5, 16}, {VK_UP, 20, 1},   {VK_DOWN, 16, 16}, {VK_RIGHT, 7, 7},
    };
    for (const Case& c : cases) {
        AwardSpeechPosition = c.from;
        PressKey(c.key, AwardsStep);
        EXPECT_EQ(AwardSpeechPosition, c.to) << "key " << c.key << " from " << c.from;
    }
    AwardSpeechPosition = 20;
    AwardsStep(1.0);
    EXPECT_EQ(AwardScreenPage, 1) << "the page follows the line read";

    AwardsScreenCursor = 0;
    EXPECT_TRUE(PressKey(VK_RETURN, AwardsStep));
    EXPECT_EQ(AwardsScreenCursor, 2) << "a choice in the spoken list goes back";
}

}  // namespace
