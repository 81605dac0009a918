// The menu tree, moving through it by keys, pointer and scanning, the menu
// actions and the value rows, on the test backend with the speech engine's
// record as the spoken log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/audio.h"
#include "framework/clock.h"
#include "framework/input.h"
#include "framework/progress.h"
#include "framework/setting_texts.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "frontend/menus/menu_drawing.h"
#include "frontend/menus/menu_model.h"
#include "frontend/menus/menu_navigation.h"
#include "frontend/menus/menu_values.h"
#include "frontend/screens.h"
#include "frontend/tickets/ticket_queue.h"
#include "frontend/title.h"
#include "game/game_state.h"
#include "game/items/holiday_theme.h"
#include "game/hero/score_multiplier.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "scores/online/online_state.h"
#include "scores/score_blocks.h"
#include "tests/sample_fixture.h"
#include "tests/spoken_texts.h"

namespace {

// Fixture for the menu tests, built on the test backend. ResetShared runs both before and after
// each test, so a test never starts from another test's settings, progress, speech queue or
// tickets. The static helpers read the slot table MenuItemSlots by each row's spokenName and write
// MenuState.selectedSlot. Tests can therefore name rows instead of slot indices.
class MenusTest : public ::testing::Test {
protected:
    // Restores every global the tests below change to one baseline: control scheme 1 in both the
    // live field and its menu copy, the high score list on, sound and music at level 2, speed
    // index 4, and each difficulty's highest stage at 1. The front end is the app state, and no
    // holiday theme is set.
    static void ResetShared() {
        TestSys_Reset();
        TestInput_Reset();
        TestSpeech_Reset();
        GameSettings = GameSettingsRecord{};
        // The live control setting and its menu copy are set together. The one-switch test shows
        // the live field follows the copy only after a front-end step ends the edit, so two fields
        // that disagree would mislead later tests.
        GameSettings.controlSetting = GameSettings.controlSettingMenuCopy = 1;
        GameSettings.highScoreListMode = 1;
        GameSettings.soundLevel = GameSettings.musicLevel = 2;
        GameSettings.speedIndex = 4;  // 100%
        ProgressBlock = ProgressBlockRecord{};
        // The highest stage per difficulty limits the stage row's range. The value-row and
        // option-count cases raise one entry to widen it; for example, 9 on difficulty 1 lets a
        // step back from 0 reach stage 9.
        for (int32_t& highest : ProgressBlock.stageMaxByDifficulty) highest = 1;
        AppState = APP_FRONT_END;
        ResetFrontEndBlock();
        InFrontEnd = 1;
        QuitRequested = GoodbyePending = 0;
        // Only the ticket block is cleared and the title never runs. Tickets that a build queues
        // therefore stay in TicketQueue, where QueuedTickets can read them.
        ClearTicketBlock();  // the title is not entered: queued tickets stay queued
        ClearSpeechQueue();
        SpeechVoice = SpeechVoiceRecord{};
        SpeechQueueFlags = SpeechQueueFlagsRecord{0, -1, 0, 0, -1.0};
        SpeechMuted = 0;
        RememberedMenuSlot = 0;
        MenuSoundMuteOnce = 0;
        StageIndex = 0;
        AlpsMode = 0;
        ChaosMode = 0;
        CinematicActive = DemoRunActive = 0;
        FreestyleFlags = 0;
        ClearStageRepeatRecord();
        OnlineBarred = 0;
        OnlineNotRecognised = OnlineUpdateNow = 0;
        // GlobalServerTimes is an array, so memset zeroes all of it at once rather than assigning
        // a value.
        std::memset(GlobalServerTimes, 0, sizeof GlobalServerTimes);
        NoSoundFlag = 0;
        InputEvent = InputEventRecord{};
        // An ordinary day, as the title would find it: no holiday keeps the
        // menus' ambience quiet.
        HolidayTheme = HOLIDAY_NONE;
    }
    // The game timer is started after the reset here and shut down before the closing reset in
    // TearDown. The reset state is therefore the same on both sides of every test.
    void SetUp() override {
        ResetShared();
        InitGameTimer(true);
    }
    void TearDown() override {
        ShutdownGameTimer();
        ResetShared();
    }

    // Turns speech on with a voice level of 2 and a chosen detail level. Detail is written after
    // ApplySpeechSettings, so the value given here is the one that lasts. If InitSpeech fails,
    // ASSERT_TRUE returns only from this helper and marks the test failed; the caller keeps
    // running.
    static void SpeechOnWithVoice(int32_t detail = 2) {
        GameSettings.speechVolume = 2;
        ASSERT_TRUE(InitSpeech());
        ApplySpeechSettings();
        GameSettings.speechDetailOptions = detail;
    }

    // A menu built and settled, as it is once its change has run.
    static void Build(int32_t menuId) {
        // Clearing MenuChanged makes the built menu count as settled, as if its change had already
        // played out. The key-walk test instead steps the front end until MenuChanged clears.
        BuildMenu(menuId);
        MenuChanged = 0;
    }

    // Everything pending is spoken, each text heard to its end; the texts
    // spoken since the last call.
    static std::vector<std::string> SpeakAll() { return SpeakPendingTexts(); }

    // The present rows by spoken name, a disabled one marked with "-".
    static std::string Rows() {
        // Joins the present slots in slot order, not navigation order, with "|" between them. A
        // disabled row gets "-" right after its name, and absent slots are skipped. A menu with no
        // present slot, such as menu 11, gives an empty string.
        std::string rows;
        for (const MenuItemSlot& slot : MenuItemSlots) {
            if (!slot.present) continue;
            if (!rows.empty()) rows += "|";
            rows += slot.spokenName;
            if (slot.disabled) rows += "-";
        }
        return rows;
    }

    // Each queued id is followed by one space, in queue order. One ticket reads "2 ", two read "2
    // 144 ", and an empty queue reads "".
    static std::string QueuedTickets() {
        std::string ids;
        for (int i = 0; i < TicketQueue.count; i++) ids += std::to_string(TicketQueue.entries[i].id) + " ";
        return ids;
    }

    // Returns "-" when the selected slot is outside 0..kMenuSlots-1 or holds no present row. For
    // example, after the pointer leaves every row, selectedSlot equals kNoMenuSlot.
    static std::string Selected() {
        int32_t slot = MenuState.selectedSlot;
        return slot >= 0 && slot < kMenuSlots && MenuItemSlots[slot].present ? MenuItemSlots[slot].spokenName : "-";
    }

    // Checks every slot, so if two present rows share a name the later slot wins. The assertion
    // reports a name with no present row, but it returns only from this helper.
    static void Select(const char* spokenName) {
        for (int i = 0; i < kMenuSlots; i++)
            if (MenuItemSlots[i].present && std::strcmp(MenuItemSlots[i].spokenName, spokenName) == 0)
                MenuState.selectedSlot = i;
        ASSERT_EQ(Selected(), spokenName);
    }

    // The pointer at a point of the canvas.
    static void PointAt(double x, double y) {
        // The casts truncate, so a centre computed as 10.9 lands on pixel 10.
        InputEvent.x = static_cast<int32_t>(x);
        InputEvent.y = static_cast<int32_t>(y);
    }
    // Aims at the centre of the row's rowRect. Elements 0 and 1 bound the row horizontally and 2
    // and 3 bound it vertically. FAIL is reached only when no present row has the name.
    static void PointAtRow(const char* spokenName) {
        for (const MenuItemSlot& slot : MenuItemSlots)
            if (slot.present && std::strcmp(slot.spokenName, spokenName) == 0)
                return PointAt((slot.rowRect[0] + slot.rowRect[1]) / 2, (slot.rowRect[2] + slot.rowRect[3]) / 2);
        FAIL() << spokenName;
    }
    // An unknown name returns the slot at index kNoMenuSlot rather than failing, so callers read
    // whatever that slot holds.
    static const MenuItemSlot& Row(const char* spokenName) {
        for (const MenuItemSlot& slot : MenuItemSlots)
            if (slot.present && std::strcmp(slot.spokenName, spokenName) == 0) return slot;
        return MenuItemSlots[kNoMenuSlot];
    }

    // Writes the marker's entry from UnlockMarkerOpenValues, the same value Veteran writes for its
    // four markers.
    static void Unlock(int marker) { ProgressBlock.unlockMarkers[marker] = UnlockMarkerOpenValues[marker]; }
};

// A veteran: a run played, every menu unlock won, the voice ready, very high
// contrast, the score list off and no sound device.
void Veteran() {
    // Speech is initialised here without checking the result, and the detail level keeps whatever
    // value the fixture left.
    GameSettings.runStartedOnce = 1;
    for (int marker : {15, 16, 19, 20}) ProgressBlock.unlockMarkers[marker] = UnlockMarkerOpenValues[marker];
    GameSettings.speechVolume = 2;
    InitSpeech();
    ApplySpeechSettings();
    GameSettings.contrastMode = 2;
    GameSettings.highScoreListMode = 0;
    NoSoundFlag = 1;
}

// Checks each menu's rows, in slot order with disabled marks, and the ticket ids one build queues,
// first for a new player and then for a veteran.
TEST_F(MenusTest, EveryMenuHasItsRowsAndTicketsForANewPlayerAndAVeteran) {
    struct MenuCase {
        int32_t menu;
        const char* rows;
        const char* tickets;
    };
    // New-player cases cover every menu id the tests use. Menu 11 builds no present row and queues
    // nothing.
    const MenuCase newPlayer[] = {
        {MENU_MAIN, "stage selection|settings menu|tutorial screen|exit game", ""},
        {MENU_STAGE_SELECTION, "play|difficulty|stage|back to main", ""},
        {MENU_SETTINGS,
         "full screen|accessibility menu|volumes menu|online scores|miscellaneous menu|back to main", "2 "},
        {MENU_VOLUMES, "sound effect volume|music volume|back to settings", ""},
        {MENU_ACCESSIBILITY, "graphics menu|speech menu-|game speed|controls menu|mode menu|back to settings",
         "9 4 "},
        {MENU_GRAPHICS, "contrast|color|lightning effect|parallax scroll|hud|back to accessibility", "6 "},
        {MENU_SPEECH, "volume|pitch|rate|detail|back to accessibility", "8 "},
        {MENU_GAME_MODE, "traps|monsters|items|more modes|back to accessibility", "11 "},
        {MENU_MORE_GAME_MODES, "moving platforms|damage|debris|more modes|back to accessibility", ""},
        {MENU_CONTROLS, "menu scan speed|game controls|back to accessibility", "10 "},
        {MENU_MISCELLANEOUS, "show points|show distance|high score list|auto advance|back to settings", "5 "},
        {MENU_SPEECH_DETAIL,
         "menu|health status|level progress|score|more detail settings|back to speech settings", "29 "},
        {MENU_MORE_DETAIL, "monsters|items|traps|locator ping|more detail settings|back to speech settings", ""},
        {MENU_AWARDS, "award stars|credits-|chaos-|the alps-|back to main", ""},
        {11, "", ""},
    };
    // The veteran list repeats only six menus, each checked against the state Veteran sets. Very
    // high contrast, for example, disables show points and shortens the graphics menu to four
    // rows.
    const MenuCase veteran[] = {
        {MENU_MAIN, "stage selection|settings menu|scores screen-|tutorial screen|exit game|awards menu", "13 "},
        {MENU_SETTINGS,
         "full screen|accessibility menu|volumes menu-|online scores-|miscellaneous menu|back to main", "2 "},
        {MENU_ACCESSIBILITY, "graphics menu|speech menu|game speed|controls menu|mode menu|back to settings", "4 "},
        {MENU_GRAPHICS, "contrast|color|mode|back to accessibility", "6 "},
        {MENU_MISCELLANEOUS, "show points-|show distance|high score list|auto advance|back to settings", "5 "},
        {MENU_AWARDS, "award stars|credits|chaos|the alps|back to main", ""},
    };
    // Veteran runs once before the second pass and is never undone inside the loop. All veteran
    // builds therefore share its settings, on top of whatever the new-player builds left.
    for (bool old : {false, true}) {
        if (old) Veteran();
        for (const MenuCase& c : old ? std::vector<MenuCase>(std::begin(veteran), std::end(veteran))
                                     : std::vector<MenuCase>(std::begin(newPlayer), std::end(newPlayer))) {
            SCOPED_TRACE(testing::Message() << (old ? "veteran " : "new player ") << c.menu);
            // Clearing before each build makes QueuedTickets show only the tickets from this one
            // build.
            ClearTicketBlock();
            Build(c.menu);
            EXPECT_EQ(Rows(), c.rows);
            EXPECT_EQ(QueuedTickets(), c.tickets);
            EXPECT_EQ(MenuState.menuId, c.menu);
        }
    }
    // The tutorial row moves right to make room for the scores row.
    ResetShared();
    // The mid-test reset drops the veteran state. Slot 3's x then moves from 350 to 462 once
    // runStartedOnce alone adds the scores row.
    Build(MENU_MAIN);
    EXPECT_EQ(MenuItemSlots[3].x, 350);
    GameSettings.runStartedOnce = 1;
    Build(MENU_MAIN);
    EXPECT_EQ(MenuItemSlots[3].x, 462);
}

// Each case sets one condition, can build a preceding menu, and then checks the first and the last
// spoken texts of the target build. The description names the rows and then the reason for each
// disabled row.
TEST_F(MenusTest, AMenuIsAnnouncedAndDescribedWithTheReasonsOfItsDisabledRows) {
    struct {
        std::function<void()> setup;
        int32_t from, menu;
        const char* announcement;
        const char* description;
    } const cases[] = {
        {[] { ProgressBlock.unlockMarkers[20] = 0xDE; }, 0, MENU_MAIN, "Entering the main menu.",
         "This menu has four options. Stage selection menu, settings menu, tutorial screen and exit game."},
        {[] { GameSettings.runStartedOnce = 1; }, 0, MENU_MAIN, "Entering the main menu.",
         "This menu has five options. Stage selection menu, settings menu, scores screen, tutorial screen and "
         "exit game."},
        {[] {
             GameSettings.runStartedOnce = 1;
             ProgressBlock.unlockMarkers[20] = 0xDE;
             GameSettings.highScoreListMode = 0;
         },
         0, MENU_MAIN, "Entering the main menu.",
         "This menu has six options. Stage selection menu, awards menu, settings menu, scores screen, tutorial "
         "screen and exit game. The top scores option is disabled because high scores are deactivated in the "
         "miscellaneous settings."},
        {[] { NoSoundFlag = 1; }, MENU_MAIN, MENU_SETTINGS, "Entering the settings menu.",
         "This menu has six options. Full screen, volumes menu, accessibility menu, online scores, miscellaneous "
         "menu and back to main. The volumes menu is disabled because sound is turned off."},
        {[] { GameSettings.contrastMode = 2; }, MENU_SETTINGS, MENU_MISCELLANEOUS,
         "Entering the miscellaneous menu.",
         "This menu has five options. Show points, high score list, show distance, auto advance and back to "
         "settings. The show points option is disabled because the contrast setting is very high."},
        {[] { GameSettings.contrastMode = 2; }, MENU_ACCESSIBILITY, MENU_GRAPHICS, "Entering the graphics menu.",
         "This menu has four options. Contrast, mode, color and back to accessibility."},
        {[] {}, MENU_ACCESSIBILITY, MENU_GAME_MODE, "Entering the game mode menu.",
         "This menu has five options. Traps, items, monsters, more modes and back to accessibility."},
        {[] {}, MENU_MORE_GAME_MODES, MENU_GAME_MODE, "Showing more game modes.",
         "This menu has five options. Traps, items, monsters, more modes and back to accessibility."},
        {[] {}, MENU_MORE_DETAIL, MENU_SPEECH_DETAIL, "Showing more detail settings.",
         "This menu has six options. Menu, health status, more detail settings, level progress, score and back "
         "to speech settings."},
        {[] {}, MENU_MAIN, MENU_AWARDS, "Entering the awards menu.",
         "This menu has five options. Award stars, credits, the alps, chaos and back to main."},
    };
    // Detail level 2 is needed here, because the build-speech test shows that a lower level speaks
    // no menu description.
    SpeechOnWithVoice(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        // All cases share one fixture state, so every field that any case's setup changes is put
        // back before the next setup runs.
        GameSettings.runStartedOnce = 0;
        GameSettings.highScoreListMode = 1;
        GameSettings.contrastMode = 0;
        ProgressBlock.unlockMarkers[20] = 0;
        NoSoundFlag = 0;
        c.setup();
        // A from of 0 means no previous menu. The previous menu changes the announcement: the game
        // mode menu built after the more game modes menu says "Showing more game modes." instead
        // of an "Entering" sentence.
        if (c.from) Build(c.from);
        // Drains whatever the preceding build or the last case said, so said holds only the target
        // menu's build.
        SpeakAll();
        Build(c.menu);
        std::vector<std::string> said = SpeakAll();
        // At least three texts are expected: the announcement, the selected row's name, and the
        // description.
        ASSERT_GE(said.size(), 3u);
        EXPECT_EQ(said[0], c.announcement);
        EXPECT_EQ(said[1], Selected());  // the first row, announced as selected
        // Last, or followed by the first row's option count.
        EXPECT_NE(std::find(said.end() - 2, said.end(), c.description), said.end());
    }
}

// Detail 0 says nothing. Detail 1 says the announcement, the selected row and its value. Detail 2
// adds the menu description and then the first row's option count.
TEST_F(MenusTest, WhatABuildSaysFollowsTheSpeechDetail) {
    struct {
        int32_t detail;
        std::vector<std::string> said;
    } const cases[] = {
        {0, {}},
        {1, {"Entering the volumes menu.", "sound effect volume", " is selected and set to \"medium\""}},
        {2,
         {"Entering the volumes menu.", "sound effect volume", " is selected and set to \"medium\"",
          "This menu has three options. Sound effect volume, music volume and back to settings.",
          "Sound effect volume offers four options. Off, low, medium and high."}},
    };
    SpeechOnWithVoice();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        GameSettings.speechDetailOptions = c.detail;
        // The same menu is rebuilt for each level without a reset. SpeakAll drains between cases,
        // so each case sees only its own build.
        Build(MENU_VOLUMES);
        EXPECT_EQ(SpeakAll(), c.said);
    }
    // Speech off: the ticket is still queued, nothing is said.
    GameSettings.speechOn = 0;
    ClearTicketBlock();
    Build(MENU_SETTINGS);
    EXPECT_EQ(QueuedTickets(), "2 ");
    EXPECT_FALSE(SpeechQueue[SPEECH_MENU - 1].pending);
}

TEST_F(MenusTest, ARememberedSlotIsSelectedInWhicheverMenuIsBuilt) {
    // A RememberedMenuSlot of 3 leads to selectedSlot 2 in each of three different menus, and 0
    // leads back to slot 0.
    RememberedMenuSlot = 3;
    for (int32_t menu : {MENU_MAIN, MENU_VOLUMES, MENU_AWARDS}) {
        Build(menu);
        EXPECT_EQ(MenuState.selectedSlot, 2) << menu;
    }
    RememberedMenuSlot = 0;
    Build(MENU_MAIN);
    EXPECT_EQ(MenuState.selectedSlot, 0);
}

// A move from a row by each direction, as scripted key sequences.
TEST_F(MenusTest, MovesFollowEachMenusRowAndColumnOrdersPassingOverRowsThatCannotBeChosen) {
    // Each case lists direction codes 1 to 4, applied one at a time, and the row selected after
    // each move. The route follows each menu's own order, not the slot order. For example, in the
    // graphics menu at very high contrast, direction 2 from contrast reaches mode and then color,
    // although the slots read contrast|color|mode.
    struct {
        std::function<void()> setup;
        int32_t menu;
        const char* start;
        std::vector<int32_t> directions;
        std::vector<std::string> reached;
    } const cases[] = {
        {[] {
             GameSettings.runStartedOnce = 1;
             ProgressBlock.unlockMarkers[20] = 0xDE;
         },
         MENU_MAIN,
         "stage selection",
         {2, 2, 2, 2, 2, 2},
         {"awards menu", "settings menu", "scores screen", "tutorial screen", "exit game", "stage selection"}},
        {[] {}, MENU_MAIN, "stage selection", {4, 4, 4, 4, 3}, {"settings menu", "tutorial screen", "exit game",
                                                                 "stage selection", "exit game"}},
        {[] {}, MENU_STAGE_SELECTION, "play", {2, 2, 2, 1, 4}, {"stage", "back to main", "difficulty",
                                                               "back to main", "difficulty"}},
        {[] {}, MENU_AWARDS, "award stars", {2, 1, 4, 3, 2}, {"back to main", "award stars", "back to main",
                                                             "award stars", "back to main"}},
        {[] { GameSettings.highScoreListMode = 0; }, MENU_SETTINGS, "full screen", {4, 4, 4}, {"volumes menu",
                                                                                              "miscellaneous menu",
                                                                                              "accessibility menu"}},
        {[] { GameSettings.contrastMode = 2; }, MENU_GRAPHICS, "contrast", {2, 2, 2, 4, 4}, {"mode", "color",
                                                                                            "back to accessibility",
                                                                                            "contrast", "color"}},
        {[] {}, MENU_SPEECH_DETAIL, "menu", {4, 4, 4, 4, 4, 2}, {"level progress", "health status", "score",
                                                                "more detail settings", "back to speech settings",
                                                                "menu"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.menu << " from " << c.start);
        // Each case resets, so one setup, such as very high contrast, cannot change the rows of a
        // later case.
        ResetShared();
        c.setup();
        Build(c.menu);
        Select(c.start);
        std::vector<std::string> reached;
        for (int32_t d : c.directions) {
            // One MenuNavigate call per code. Selected is read after each call, so a wrap back to
            // the first row shows up as that row's name.
            MenuNavigate(d);
            reached.push_back(Selected());
        }
        EXPECT_EQ(reached, c.reached);
    }
}

TEST_F(MenusTest, KeysWalkTheMainMenuIntoASubmenuAndBackWithEveryRowSpoken) {
    // Detail level 1 keeps each build's speech to the announcement, the row, and a value or " is
    // selected".
    SpeechOnWithVoice(1);
    StartTitle();
    MenuChanged = 0;
    // The title's ticket flag is cleared so the menus' tickets wait rather than being read, which
    // keeps them out of the spoken log.
    TicketTitleEntered = 0;  // the menus' tickets wait
    SpeakAll();
    // One key press: key down for one step, key up for one step, then up to 100 more steps while a
    // menu change is still playing. The repeat timer is reset to 0 so each press starts from the
    // same state.
    auto press = [](int32_t key) {
        TestInput_SetKeyDown(key, true);
        FrontEndStep(1.0);
        TestInput_SetKeyDown(key, false);
        FrontEndStep(1.0);
        for (int step = 0; step < 100 && MenuChanged; step++) FrontEndStep(1.0);  // the menu change plays out
        FrontEndKeyRepeat = 0.0;
    };
    press(VK_DOWN);
    // at(0) throws if nothing was spoken, which fails the test instead of reading past the end of
    // the log.
    EXPECT_EQ(SpeakAll().at(0), "settings menu");
    press(VK_RETURN);
    EXPECT_EQ(SpeakAll(), (std::vector<std::string>{"Entering the settings menu.", "full screen",
                                                    " is selected and set to \"off\""}));
    press(VK_RIGHT);
    EXPECT_EQ(SpeakAll(), std::vector<std::string>{"volumes menu"});
    // Key latch 1 is cleared before Escape is pressed.
    KeyLatches[1] = 0;
    press(VK_ESCAPE);
    EXPECT_EQ(MenuState.menuId, MENU_MAIN);
    EXPECT_EQ(SpeakAll(), (std::vector<std::string>{"Entering the main menu.", "stage selection", " is selected"}));
}

// Scanning with speech off: 150 steps at 25 units per row is six periods, enough to pass all six
// main-menu rows and come back to the first. The scan order puts awards menu after tutorial
// screen.
TEST_F(MenusTest, ScanningStepsThroughEveryRowAndWaitsForTheVoice) {
    GameSettings.runStartedOnce = 1;
    Unlock(20);
    GameSettings.menuScanSpeed = GameSettings.menuScanSetting = 5;  // a step every 25 units
    Build(MENU_MAIN);
    // The list starts with the row selected before any step, so every later entry marks one scan
    // move.
    std::vector<std::string> reached{Selected()};
    for (int step = 0; step < 6 * 25; step++) {
        FrontEndStep(1.0);
        if (reached.empty() || reached.back() != Selected()) reached.push_back(Selected());
    }
    EXPECT_EQ(reached, (std::vector<std::string>{"stage selection", "settings menu", "scores screen",
                                                 "tutorial screen", "awards menu", "exit game",
                                                 "stage selection"}));

    // With the voice still speaking the scan holds; once it is silent the
    // row stays for the second half of the period.
    SpeechOnWithVoice(1);
    // The voice is still speaking, so the scan holds the row for all 60 steps, more than two full
    // periods.
    SpeakText("a long sentence");
    std::string held = Selected();
    for (int step = 0; step < 60; step++) FrontEndStep(1.0);
    EXPECT_EQ(Selected(), held);
    TestSpeech_FinishSpeaking();
    // With a 25-unit period, half is 12.5. The row is unchanged 12 steps after the voice stops and
    // has moved once 14 steps have passed.
    for (int step = 0; step < 12; step++) FrontEndStep(1.0);
    EXPECT_EQ(Selected(), held);
    for (int step = 0; step < 2; step++) FrontEndStep(1.0);
    EXPECT_NE(Selected(), held);
}

// A player scanning with speech on chooses a row once its name has been
// heard: the row stays selected for half a period after its last word, also
// when its name and value take longer to say than a whole period and the
// value follows the name after a pause of the queue.
TEST_F(MenusTest, AScannedRowStaysSelectedHalfAPeriodAfterItIsHeard) {
    // Scan setting 3 gives a period of 100 units. At 1.0 unit per step, half a period is about 50
    // steps.
    SpeechOnWithVoice(1);
    GameSettings.menuScanSpeed = GameSettings.menuScanSetting = 3;  // 100 units
    Build(MENU_STAGE_SELECTION);
    // Sets scanTimer to 100, the value a finished menu change leaves, so the test starts from the
    // same point a player would.
    MenuState.scanTimer = 100.0;  // as the menu change leaves it
    SpeakAll();
    std::string row = Selected();
    int selectedAt = 0, heardAt = 0, speakingUntil = -1;
    size_t handed = 0;
    std::vector<std::string> passed;
    for (int step = 0; step < 1500; step++) {
        // Each step also advances the backend clock by 16 ms of real time, alongside the 1.0 unit
        // given to FrontEndStep.
        TestSys_AdvanceMs(16);  // one front-end step of real time
        FrontEndStep(1.0);
        // When the row changes, its last hearing must come after its selection. At least 49 steps
        // must separate the hearing from the move, which is half the 100-unit period less one
        // step.
        if (Selected() != row) {
            EXPECT_GE(heardAt, selectedAt) << row << " was left before it was heard";
            EXPECT_GE(step - heardAt, 49) << row << " was left " << step - heardAt << " steps after it was heard";
            passed.push_back(row);
            row = Selected();
            selectedAt = step;
        }
        // The voice takes five steps a letter, so "difficulty" and its value
        // outlast the period.
        const std::vector<TestSpokenText>& spoken = TestSpeech_Spoken();
        if (spoken.size() > handed) {
            // At five steps per letter, "difficulty" takes 50 steps and its value text more. Only
            // the newest spoken text sets the finish step, so an earlier text still speaking is
            // cut short by a later one.
            speakingUntil = step + 5 * static_cast<int>(spoken.back().text.size());
            handed = spoken.size();
        }
        // The test ends the voice itself once the computed time has passed. This step is the
        // moment the row counts as heard.
        if (speakingUntil >= 0 && step >= speakingUntil) {
            TestSpeech_FinishSpeaking();
            heardAt = step;
            speakingUntil = -1;
        }
    }
    EXPECT_GE(passed.size(), 6u) << "the scan went round the menu";
}

// A scanned switch press on difficulty starts the edit, later scan periods step the value, and a
// second press confirms it and speaks the change.
TEST_F(MenusTest, AScannedSwitchChangesAValueAndConfirmsIt) {
    SpeechOnWithVoice(1);
    GameSettings.menuScanSpeed = GameSettings.menuScanSetting = 5;
    Build(MENU_STAGE_SELECTION);
    Select("difficulty");
    GameSettings.difficultyIndex = 1;
    ScanConfirm = 1;  // the switch
    // One step with the switch set begins editing item 7, the difficulty row.
    FrontEndStep(1.0);
    EXPECT_EQ(MenuState.editedItemId, 7);
    // 60 steps at a 25-unit period is 2.4 periods, so the value steps twice, from 1 to 3. SpeakAll
    // drains the log on each step, so only the confirmation is left afterwards.
    for (int step = 0; step < 60; step++) {
        FrontEndStep(1.0);
        SpeakAll();
    }
    EXPECT_EQ(GameSettings.difficultyIndex, 3) << "two scan periods step the value twice";
    ScanConfirm = 1;
    FrontEndStep(1.0);
    EXPECT_EQ(MenuState.editedItemId, 0);
    EXPECT_EQ(SpeakAll(), std::vector<std::string>{"difficulty:  changed to  very hard"});
}

TEST_F(MenusTest, ThePointerSelectsTheRowUnderItAndStepsTheValueUnderIt) {
    Build(MENU_STAGE_SELECTION);
    // DrawMenuItems fills in each slot's rowRect and valueRect, which the pointer tests hit
    // against. Input mode 1 is the one the pointer calls below run in.
    DrawMenuItems(MenuItemSlots, 0, 1);
    MenuState.inputMode = 1;
    const MenuItemSlot& difficulty = Row("difficulty");
    // The value box begins to the right of the row's left edge and shares its right edge. A point
    // near the row's left edge is therefore over the label only.
    EXPECT_LT(difficulty.rowRect[0], difficulty.valueRect[0]);
    EXPECT_EQ(difficulty.rowRect[1], difficulty.valueRect[1]);

    // Over the label: the row is selected, no edit begins.
    PointAt(difficulty.rowRect[0] + 5, difficulty.y + 10);
    EXPECT_TRUE(MenuMouseHover());
    EXPECT_EQ(Selected(), "difficulty");
    BeginEditMenuValueByMouse();
    EXPECT_EQ(MenuState.editedItemId, 0);

    // Into the value box: the edit begins; presses in its upper and lower
    // halves step the value up and down.
    double middle = (difficulty.valueRect[2] + difficulty.valueRect[3]) / 2;
    PointAt(difficulty.valueRect[0] + 10, middle - 5);
    EXPECT_TRUE(MenuMouseHover());
    BeginEditMenuValueByMouse();
    EXPECT_EQ(MenuState.editedItemId, 7);
    // An edit begun by the pointer leaves keyEditSlot at -1.
    EXPECT_EQ(MenuState.keyEditSlot, -1);
    // The first press, above the middle, returns 1 and moves difficulty from 0 to 1. The two
    // presses below the middle then bring it to 3.
    EXPECT_EQ(MenuPress(), 1);
    EXPECT_EQ(GameSettings.difficultyIndex, 1);
    PointAt(difficulty.valueRect[0] + 10, middle + 5);
    MenuPointerMove(true, 10.0);
    EXPECT_EQ(MenuPress(), 1);
    MenuPress();
    EXPECT_EQ(GameSettings.difficultyIndex, 3);
    EXPECT_EQ(MenuState.editStartValue, 0) << "moves inside the box keep the value the edit began with";

    // Away from every row: nothing is selected and the edit ends, keeping
    // the value.
    PointAt(5, 5);
    EXPECT_TRUE(MenuMouseHover());
    EXPECT_EQ(MenuState.selectedSlot, kNoMenuSlot);
    EXPECT_EQ(MenuState.editedItemId, 0);
    EXPECT_EQ(GameSettings.difficultyIndex, 3);
    EXPECT_FALSE(MenuMouseOverValue());

    // A click on the play symbol starts the run.
    PointAtRow("play");
    MenuPointerMove(true, 10.0);
    EXPECT_EQ(Selected(), "play");
    MenuPress();
    EXPECT_EQ(PendingFrontEndAction, ACTION_START_STAGE);
    EXPECT_EQ(StartInputDevice, 1);
}

// After the click opens the settings menu, the new menu selects the row whose rectangle lies under
// the unmoved pointer, not its first row.
TEST_F(MenusTest, AClickOnASubmenuSelectsTheRowUnderThePointerInTheNewMenu) {
    Build(MENU_MAIN);
    DrawMenuItems(MenuItemSlots, 0, 1);
    MenuState.inputMode = 1;
    PointAtRow("settings menu");
    MenuPointerMove(true, 10.0);
    MenuPress();
    EXPECT_EQ(MenuState.menuId, MENU_SETTINGS);
    // The settings row sat where the online scores row is now.
    EXPECT_EQ(Selected(), "online scores");
}

// Each case activates a row, either normally or as a back press, and checks the returned action
// code, the menu afterwards and the selected row. A back press from a row inside a menu returns to
// that menu's parent. Tutorial screen taken as back stays on the main menu.
TEST_F(MenusTest, ActivatingRowsOpensMenusAndBackRowsReturnToTheirParents) {
    struct {
        int32_t menu;
        const char* row;
        uint8_t asBack;
        int32_t menuAfter;
        const char* selectedAfter;
        int32_t code;
    } const cases[] = {
        {MENU_MAIN, "stage selection", 0, MENU_STAGE_SELECTION, "play", 0},
        {MENU_STAGE_SELECTION, "difficulty", 1, MENU_MAIN, "stage selection", 0},
        {MENU_GRAPHICS, "color", 1, MENU_ACCESSIBILITY, "back to settings", 0},
        {MENU_MORE_DETAIL, "items", 1, MENU_SPEECH, "back to accessibility", 0},
        {MENU_VOLUMES, "back to settings", 0, MENU_SETTINGS, "back to main", 0},
        {MENU_GAME_MODE, "more modes", 0, MENU_MORE_GAME_MODES, "more modes", 0},
        {MENU_SPEECH_DETAIL, "more detail settings", 0, MENU_MORE_DETAIL, "more detail settings", 0},
        {MENU_ACCESSIBILITY, "controls menu", 0, MENU_CONTROLS, "menu scan speed", 0},
        {MENU_MAIN, "exit game", 0, MENU_MAIN, "exit game", MENU_ACTION_EXIT},
        {MENU_MAIN, "tutorial screen", 1, MENU_MAIN, "tutorial screen", 0},
        {MENU_STAGE_SELECTION, "play", 0, MENU_STAGE_SELECTION, "play", MENU_ACTION_PLAY},
        {MENU_AWARDS, "award stars", 0, MENU_AWARDS, "award stars", MENU_ACTION_AWARD_STARS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Build(c.menu);
        Select(c.row);
        EXPECT_EQ(ActivateMenuItem(c.asBack, 0), c.code);
        EXPECT_EQ(MenuState.menuId, c.menuAfter);
        EXPECT_EQ(Selected(), c.selectedAfter);
    }
    // The accessibility menu waits for its warning to be read once.
    ClearTicketBlock();
    Build(MENU_SETTINGS);
    Select("accessibility menu");
    // The first activation stays on the settings menu and queues ticket 144 after the build's
    // ticket 2. Only when menuActivationFlag is set does the same activation open the menu.
    ActivateMenuItem(0, 0);
    EXPECT_EQ(MenuState.menuId, MENU_SETTINGS);
    EXPECT_EQ(QueuedTickets(), "2 144 ");
    GameSettings.menuActivationFlag = 1;
    ActivateMenuItem(0, 0);
    EXPECT_EQ(MenuState.menuId, MENU_ACCESSIBILITY);
}

// One value-row case: the menu and row, a setup, the step codes, the final value of the edited
// field, and the text spoken for the last step.
struct ValueCase {
    int32_t menu;
    const char* row;
    std::function<void()> setup;
    std::vector<int32_t> steps;  // 2 next, 1 previous
    int32_t value;
    const char* lastSpoken;
};

TEST_F(MenusTest, ValueRowsStepThroughTheirRangesAndSpeakEachNewValue) {
    const ValueCase cases[] = {
        {MENU_STAGE_SELECTION, "stage", [] { ProgressBlock.stageMaxByDifficulty[1] = 3; }, {2, 2, 2, 2}, 0,
         " prologue: tobbin's wet date"},
        {MENU_STAGE_SELECTION, "stage", [] { ProgressBlock.stageMaxByDifficulty[1] = 9; }, {1}, 9,
         " epilogue: the game (hard)"},
        {MENU_STAGE_SELECTION, "stage",
         [] {
             GameSettings.stageSelectDifficulty = 2;
             ProgressBlock.stageMaxByDifficulty[2] = 10;
             ProgressBlock.progressBytes[kStageClearedTrackingByte + 2] = 1;
         },
         {2, 2, 1, 1, 1},
         10,
         " coda: endless void"},
        {MENU_STAGE_SELECTION, "stage",
         [] {
             GameSettings.stageSelectDifficulty = 2;
             ProgressBlock.stageMaxByDifficulty[2] = 7;
             ProgressBlock.progressBytes[kStageClearedTrackingByte + 2] = 1;
         },
         {1},
         7,
         " finale: dropvale. Not cleared."},
        {MENU_STAGE_SELECTION, "difficulty", [] {}, {1, 1}, 3, " very hard"},
        {MENU_ACCESSIBILITY, "game speed", [] { GameSettings.speedIndex = 0; }, {1}, 4, " 100%"},
        {MENU_ACCESSIBILITY, "game speed",
         [] {
             GameSettings.speedIndex = 0;
             Unlock(5);
         },
         {1},
         5,
         " 125%"},
        {MENU_ACCESSIBILITY, "game speed",
         [] {
             GameSettings.speedIndex = 0;
             Unlock(7);
         },
         {1, 1},
         6,
         " 150%"},
        {MENU_ACCESSIBILITY, "game speed", [] {}, {2}, 0, " 25%"},
        {MENU_GAME_MODE, "monsters", [] {}, {2, 2, 2}, 0, " all"},
        {MENU_GAME_MODE, "monsters", [] { Unlock(8); }, {2, 2, 2}, 3, " vicky"},
        {MENU_MORE_GAME_MODES, "damage", [] {}, {1}, 2, " none"},
        {MENU_MORE_GAME_MODES, "damage", [] { Unlock(4); }, {1}, 4, " critical"},
        {MENU_CONTROLS, "game controls", [] {}, {1}, 9, " one switch (scheme 3)"},
        {MENU_CONTROLS, "game controls", [] { GameSettings.frameworkSettings[21] = 1; }, {2, 1}, 1,
         " keyboard or joystick"},
        {MENU_CONTROLS, "menu scan speed", [] {}, {2, 2, 2}, 3, " medium"},
        {MENU_GRAPHICS, "color", [] {}, {1, 1}, 5, " crystal"},
        {MENU_GRAPHICS, "hud", [] {}, {2, 2, 1}, 1, " on"},
        {MENU_MISCELLANEOUS, "high score list", [] {}, {2, 2}, 0, " off"},
        {MENU_SPEECH_DETAIL, "menu", [] {}, {1}, 1, " brief"},
        {MENU_MORE_DETAIL, "locator ping", [] {}, {2}, 1, " on"},
    };
    // Every case starts from a reset, speech detail 2, and difficulty 1 for both the game and the
    // stage selection, before its own setup runs.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.lastSpoken);
        ResetShared();
        SpeechOnWithVoice(2);
        GameSettings.difficultyIndex = GameSettings.stageSelectDifficulty = 1;
        c.setup();
        Build(c.menu);
        Select(c.row);
        // SpeakAll right after BeginEditMenuValue drops the edit's opening speech, so said gathers
        // only the texts for the steps.
        BeginEditMenuValue();
        SpeakAll();
        std::vector<std::string> said;
        for (int32_t step : c.steps) {
            StepMenuValue(step);
            for (const std::string& s : SpeakAll()) said.push_back(s);
        }
        // MenuSettingField gives the field behind the edited item's id. The ASSERT below checks
        // that each step spoke exactly one text.
        EXPECT_EQ(*MenuSettingField(MenuState.editedItemId), c.value);
        ASSERT_EQ(said.size(), c.steps.size());
        EXPECT_EQ(said.back(), c.lastSpoken);
    }
}

// The stage text for stage 2 differs between difficulty 0 and difficulty 1. Item 8 is the stage
// item, the same one the option-count cases use.
TEST_F(MenusTest, TheDifficultyRowNamesTheHeroinesStagesOnTheVeryDifficulties) {
    SpeechOnWithVoice(1);
    GameSettings.stageSetting[0] = GameSettings.stageSetting[1] = 2;
    for (int32_t d : {0, 1}) {
        GameSettings.difficultyIndex = d;
        char text[200] = "";
        // The text is built into a local buffer, and the call also leaves that same text in the
        // spoken log.
        AppendOptionValueText(text, sizeof text, 8);
        EXPECT_EQ(SpeakAll(), std::vector<std::string>{d == 0 ? " episode 2: tail in the crypt"
                                                               : " episode 2: tales from the crypt"});
    }
}

TEST_F(MenusTest, EditsBeginWithTheirLabelAndEndConfirmedOrReverted) {
    SpeechOnWithVoice(1);
    Build(MENU_VOLUMES);
    Select("music volume");
    SpeakAll();
    // Activating a value row returns 0, begins the edit of item 17, and speaks only the label
    // prefix.
    EXPECT_EQ(ActivateMenuItem(0, 0), 0);
    EXPECT_EQ(MenuState.editedItemId, 17);
    EXPECT_EQ(SpeakAll(), std::vector<std::string>{"change music: "});

    // While the edit lasts, directions step the value and select does not
    // activate.
    MenuNavigate(4);
    MenuNavigate(4);
    MenuNavigate(4);
    EXPECT_EQ(GameSettings.musicLevel, 3) << "medium, low, off, high";
    // While an edit lasts, activation returns 0 and the selection stays on the edited row.
    EXPECT_EQ(ActivateMenuItem(0, 0), 0);
    EXPECT_EQ(Selected(), "music volume");
    SpeakAll();

    // Escape brings the old level back at once, silently; the front-end step
    // applies it again.
    CommitMenuValue();
    EXPECT_EQ(GameSettings.musicLevel, 2);
    EXPECT_EQ(MenuState.editedItemId, 0);
    EXPECT_TRUE(SpeakAll().empty());
    // The level restored by CommitMenuValue reaches AppliedMusicLevel only when the next front-end
    // step runs.
    FrontEndStep(1.0);
    EXPECT_EQ(AppliedMusicLevel, 2);

    // Each confirm case begins from level 2. Stepping away and back to the start confirms as "not
    // changed", and detail 0 says nothing at all.
    struct {
        int32_t detail;
        std::vector<int32_t> steps;
        std::vector<std::string> said;
    } const confirms[] = {
        {1, {2}, {" high", "music:  changed to  high"}},
        {1, {2, 1}, {" high", " medium", "music:  not changed"}},
        {0, {}, {}},
    };
    for (const auto& c : confirms) {
        GameSettings.musicLevel = 2;
        GameSettings.speechDetailOptions = c.detail;
        BeginEditMenuValue();
        SpeakAll();
        std::vector<std::string> said;
        for (int32_t step : c.steps) {
            StepMenuValue(step);
            for (const std::string& s : SpeakAll()) said.push_back(s);
        }
        ConfirmMenuValue();
        for (const std::string& s : SpeakAll()) said.push_back(s);
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(MenuState.editedItemId, 0);
    }
}

TEST_F(MenusTest, RevertingTheDifficultyAlsoRestoresTheStageSelectionsOwnChoice) {
    Build(MENU_STAGE_SELECTION);
    Select("difficulty");
    BeginEditMenuValue();
    // During the edit, stepping difficulty leaves stageSelectDifficulty at 1. After the revert and
    // two rebuilds, difficultyIndex reads 0.
    StepMenuValue(2);
    EXPECT_EQ(GameSettings.stageSelectDifficulty, 1);
    CommitMenuValue();
    Build(MENU_MAIN);
    Build(MENU_STAGE_SELECTION);
    EXPECT_EQ(GameSettings.difficultyIndex, 0);
}

TEST_F(MenusTest, OneSwitchControlsTurnScanningOnAndOffWhenConfirmed) {
    struct {
        // Each case gives the scheme before the edit, the steps (negative means previous), and the
        // scan setting before and after the confirm. Going from 6 to 7 with scan 0 sets it to 3.
        // Going from 7 to 6 with scan 4 clears it. A scan of 2 that is already on stays 2.
        int32_t before, steps, scanBefore, scanAfter;
    } const cases[] = {{6, 1, 0, 3}, {7, -1, 4, 0}, {6, 1, 2, 2}, {1, 3, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " + " << c.steps);
        Build(MENU_CONTROLS);
        Select("game controls");
        GameSettings.controlSettingMenuCopy = GameSettings.controlSetting = c.before;
        GameSettings.menuScanSpeed = GameSettings.menuScanSetting = c.scanBefore;
        BeginEditMenuValue();
        // The absolute value of steps gives the count. Code 1 steps back and code 2 steps forward.
        for (int i = 0; i < (c.steps < 0 ? -c.steps : c.steps); i++) StepMenuValue(c.steps < 0 ? 1 : 2);
        ConfirmMenuValue();
        EXPECT_EQ(GameSettings.menuScanSpeed, c.scanAfter);
        EXPECT_EQ(GameSettings.menuScanSetting, c.scanAfter);
    }
    // The new scheme takes effect once its row is no longer edited.
    FrontEndStep(1.0);
    // The last case stepped the menu copy from 1 to 4. One front-end step with no edit running
    // carries that value into controlSetting.
    EXPECT_EQ(GameSettings.controlSetting, 4);
}

// Option counts are spoken at detail 2 and are silent at detail 1. The stage row's sentence
// changes with the highest stage reached and with the difficulty.
TEST_F(MenusTest, OptionCountsAreSpokenOnlyInDetailedSpeech) {
    struct {
        std::function<void()> setup;
        int32_t item;
        const char* sentence;
    } const cases[] = {
        {[] {}, 21, "Speed offers five options. 25, 40, 60, 80 and 100 percent."},
        {[] { Unlock(6); }, 21, "Speed offers seven options. 25, 40, 60, 80, 100, 125 and 150 percent."},
        {[] {}, 38, "Items offers four options. All, no death, no bad and none."},
        {[] { Unlock(4); }, 38, "Items offers five options. All, no death, no bad, none and no good."},
        {[] { ProgressBlock.stageMaxByDifficulty[1] = 1; }, 8,
         "Stage offers 2 options. The prologue and episode one."},
        {[] { ProgressBlock.stageMaxByDifficulty[1] = 5; }, 8,
         "Stage offers 6 options. The prologue and episode one to 5."},
        {[] { ProgressBlock.stageMaxByDifficulty[1] = 9; }, 8,
         "Stage offers 10 options. The prologue, all episodes, and both easy and hard game."},
        {[] {
             GameSettings.difficultyIndex = 2;
             ProgressBlock.stageMaxByDifficulty[2] = 10;
         },
         8, "Stage offers 11 options. The prologue, all episodes, both levels of void and the coda endless void."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        ResetShared();
        SpeechOnWithVoice(2);
        GameSettings.difficultyIndex = 1;
        c.setup();
        // Each case calls SpeakOptionCount once at detail 2, which must give the sentence, and
        // once at detail 1, which must give nothing.
        SpeakOptionCount(c.item);
        EXPECT_EQ(SpeakAll(), std::vector<std::string>{c.sentence});
        GameSettings.speechDetailOptions = 1;
        SpeakOptionCount(c.item);
        EXPECT_TRUE(SpeakAll().empty());
    }
}

TEST_F(MenusTest, PlayStartsTheExitFadeWithItsNotesAndRecord) {
    GameSettings.difficultyIndex = GameSettings.stageSelectDifficulty = 1;
    GameSettings.stageSetting[1] = 0;
    // Arguments 3 and 4 are 1 and 0 here. The return value is 3, the stage-start action becomes
    // pending, the exit fade begins, and the start device is 3.
    EXPECT_EQ(RunMenuAction(MENU_ACTION_PLAY, 0, 1, 0), 3);
    EXPECT_EQ(PendingFrontEndAction, ACTION_START_STAGE);
    EXPECT_EQ(ExitFade.state, 1);
    EXPECT_EQ(StartInputDevice, 3);
    EXPECT_EQ(CinematicActive, 1) << "the prologue opens with the intro";

    // A second choice while the first is pending does nothing.
    EXPECT_EQ(RunMenuAction(MENU_ACTION_TUTORIAL, 0, 0, 0), -1);
    EXPECT_EQ(PendingFrontEndAction, ACTION_START_STAGE);

    // Chaos and the Alps come back to the awards menu.
    PendingFrontEndAction = ACTION_NONE;
    CinematicActive = 0;
    EXPECT_EQ(RunMenuAction(MENU_ACTION_CHAOS, 0, 0, 0), 3);
    EXPECT_EQ(ChaosMode, 1);
    EXPECT_EQ(AlpsMode, 0);
    EXPECT_EQ(ReturnToAwardsMenu, 1);
    // The chaos choice records lastSpecialRunMode 3, sets ReturnToAwardsMenu, plays no cinematic,
    // and records start device 2.
    EXPECT_EQ(GameSettings.lastSpecialRunMode, 3);
    EXPECT_EQ(CinematicActive, 0);
    EXPECT_EQ(StartInputDevice, 2);
}

TEST_F(MenusTest, TheThirdStartInARowOfOneStageSuggestsAutoAdvanceOnce) {
    GameSettings.autoAdvance = 1;
    GameSettings.difficultyIndex = 1;
    GameSettings.stageSetting[1] = 3;
    std::vector<int> offered;
    // Each start clears the tickets and the pending action; otherwise RunMenuAction would return
    // -1 and do nothing. Of four starts of stage 3, only the third queues ticket 209.
    for (int start = 0; start < 4; start++) {
        ClearTicketBlock();
        PendingFrontEndAction = ACTION_NONE;
        RunMenuAction(MENU_ACTION_PLAY, 0, 0, 0);
        offered.push_back(QueuedTickets() == "209 ");
    }
    EXPECT_EQ(offered, (std::vector<int>{0, 0, 1, 0}));
}

TEST_F(MenusTest, StartNotesAndCreditNotesFollowTheSettings) {
    struct {
        std::function<void()> setup;
        int32_t code;
        uint8_t byJoystick;
        const char* tickets;
    } const cases[] = {
        {[] {}, MENU_ACTION_PLAY, 0, ""},
        {[] {
             GameSettings.stageSetting[2] = 8;
             GameSettings.gameModeOptions[1] = 2;
         },
         MENU_ACTION_PLAY, 0, "15 "},
        // A game-mode option makes a regular run on hard freestyle: no unlocks.
        {[] { GameSettings.gameModeOptions[1] = 2; }, MENU_ACTION_PLAY, 0, "18 "},
        {[] {
             GameSettings.stageSetting[2] = 10;
             GameSettings.controlSetting = 6;
         },
         MENU_ACTION_PLAY, 0, "204 "},
        {[] {
             GameSettings.stageSetting[2] = 10;
             GameSettings.controlSetting = 8;
         },
         MENU_ACTION_PLAY, 0, "200 "},
        {[] {
             GameSettings.onlineScoresOn = 1;
             OnlineNotRecognised = OnlineUpdateNow = 1;
         },
         MENU_ACTION_SCORE_TABLES, 0, "21 "},
        {[] { GameSettings.controlSetting = 5; }, MENU_ACTION_CREDITS, 0, "203 "},
        {[] { GameSettings.controlSetting = 9; }, MENU_ACTION_CREDITS, 0, "201 "},
        {[] {}, MENU_ACTION_CREDITS, 0, ""},
        {[] {}, MENU_ACTION_CREDITS, 1, "205 "},
    };
    // Every case starts from difficulty 2 at stage 3. Each must leave an action pending, so the
    // tickets are checked after a run actually began.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tickets);
        ResetShared();
        GameSettings.difficultyIndex = 2;
        GameSettings.stageSetting[2] = 3;
        c.setup();
        RunMenuAction(c.code, 0, c.byJoystick, 0);
        EXPECT_EQ(QueuedTickets(), c.tickets);
        EXPECT_NE(PendingFrontEndAction, ACTION_NONE);
    }
}

TEST_F(MenusTest, ExitWithSpeechOnSaysGoodbyeOnce) {
    SpeechOnWithVoice(1);
    // With speech on, exit returns -1 and sets GoodbyePending. A second exit while the goodbye is
    // pending also returns -1, and "Goodbye." is spoken only once.
    EXPECT_EQ(RunMenuAction(MENU_ACTION_EXIT, 0, 0, 0), -1);
    EXPECT_EQ(GoodbyePending, 1);
    EXPECT_EQ(RunMenuAction(MENU_ACTION_EXIT, 0, 0, 0), -1);
    std::vector<std::string> said = SpeakAll();
    EXPECT_EQ(said, std::vector<std::string>{"Goodbye."});
    GameSettings.speechOn = 0;
    GoodbyePending = 0;
    // With speech off and no goodbye pending, exit returns 0 and sets QuitRequested.
    EXPECT_EQ(RunMenuAction(MENU_ACTION_EXIT, 0, 0, 0), 0);
    EXPECT_EQ(QuitRequested, 1);
}

// The sounds as the audio engine plays them.
class MenuSoundsTest : public MenusTest {
protected:
    // Starts the sample fixture with the five sample ids the menu sounds use, after the base SetUp
    // has reset everything.
    void SetUp() override {
        MenusTest::SetUp();
        samples.Start({10, 20, 21, 22, 23});
        AppState = APP_FRONT_END;
    }
    void TearDown() override {
        samples.Stop();
        MenusTest::TearDown();
    }
    // Lists the ids now playing, then stops every sample. Each call therefore shows only the
    // sounds made since the previous call.
    std::vector<int> Played() {
        std::vector<int> ids;
        for (const auto& [id, channel] : samples.Playing()) ids.push_back(id);
        StopAllSamples();
        return ids;
    }
    // Owned by each test of this fixture, started in SetUp and stopped before the base TearDown
    // resets the shared state.
    SampleFixture samples;
};

TEST_F(MenuSoundsTest, MovesBuildsAndActionsSoundOnlyWhereTheyShould) {
    // Building a menu plays sample 21 only while the menus screen is showing. Under the score
    // tables screen, the build makes no sound.
    Build(MENU_MAIN);
    EXPECT_EQ(Played(), std::vector<int>{21});
    FrontEndScreen = SCREEN_SCORE_TABLES;
    Build(MENU_MAIN);
    EXPECT_TRUE(Played().empty()) << "no change sound under another screen";
    FrontEndScreen = SCREEN_MENUS;

    // Each direction has its own pitch while speech is on.
    SpeechOnWithVoice(1);
    // With speech on, each of the four directions plays sample 20 at its own pitch: direction 1 at
    // 1.0 up to direction 4 at 1.6.
    const double pitches[] = {1.0, 0.7, 1.3, 1.6};
    for (int32_t d = 1; d <= 4; d++) {
        MenuNavigate(d);
        auto playing = samples.Playing();
        ASSERT_EQ(playing.size(), 1u);
        EXPECT_EQ(playing[0].first, 20);
        EXPECT_NEAR(SampleFixture::Pitch(playing[0].second), pitches[d - 1], 1e-3) << d;
        StopAllSamples();
    }

    // Stepping a value: next and previous sounds.
    Build(MENU_GRAPHICS);
    // Drains the build's sound, so the next check sees only sample 22 for the step forward and 23
    // for the step back.
    Played();
    BeginEditMenuValue();
    StepMenuValue(2);
    StepMenuValue(1);
    EXPECT_EQ(Played(), (std::vector<int>{22, 23}));

    // An action sounds, but not while another is pending.
    RunMenuAction(MENU_ACTION_TUTORIAL, 0, 0, 0);
    // An action plays sample 21. A second action while the first is pending returns early and
    // plays nothing.
    EXPECT_EQ(Played(), std::vector<int>{21});
    RunMenuAction(MENU_ACTION_TUTORIAL, 0, 0, 0);
    EXPECT_TRUE(Played().empty());
}

TEST_F(MenuSoundsTest, TheEffectsVolumeRowRestartsTheMenuAmbienceOrSilencesIt) {
    Build(MENU_VOLUMES);
    Select("sound effect volume");
    BeginEditMenuValue();
    Played();
    // Stepping the effects level forward from 2 plays ambience sample 10 with the step sound 22
    // and leaves an ambience channel open.
    StepMenuValue(2);
    EXPECT_EQ(Played(), (std::vector<int>{10, 22}));
    EXPECT_NE(MenuAmbienceChannel, 0u);
    GameSettings.soundLevel = 1;
    // From level 1, one step back reaches 0. It plays nothing, closes the ambience channel and
    // sets EffectsVolume to 0.
    StepMenuValue(1);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(MenuAmbienceChannel, 0u);
    EXPECT_EQ(EffectsVolume, 0.0);
}

}  // namespace
