#include "frontend/screen_entries.h"

#include <cstdio>

#include "framework/audio.h"
#include "framework/input.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "framework/window.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/menu_transition.h"
#include "frontend/name_entry/letter_board.h"
#include "frontend/name_entry/name_entry.h"
#include "frontend/tutorial/tutorial_selector.h"
#include "game/bonus/void_tiles.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/score_multiplier.h"
#include "game/run/game_frame.h"
#include "game/run/stage_start.h"
#include "game/scenes/awards.h"
#include "scores/score_blocks.h"
#include "frontend/scoretables/score_list_cursor.h"
#include "frontend/scoretables/score_board.h"

namespace {

constexpr int32_t kMenuAmbience = 10;
constexpr int32_t kNameEntryMusic = 2;
constexpr int32_t kVoidBackdrop = 7;
constexpr double kScanStartPhase = 3.141592;

// The live Void stage behind a screen, its fade and the end of the menu
// ambience.
void StartVoidBackdrop() {
    ScreenLeaving = 0;
    SceneBrightness = 1.0;  // a sun caught in the last run does not light the screen
    BackdropStage = kVoidBackdrop;
    StartStage(START_PLAIN);
    FillVoidTileField();
    StopSample(kMenuAmbience);
}

void StartScreenScan() {
    int32_t speed = GameSettings.menuScanSpeed;
    NameEntryState.scanTimer = 0.0;
    NameEntryState.scanPeriod = MenuScanPeriods[speed > 0 && speed <= 5 ? speed : 2];
}

// With speech on, the scan starts half way so the first row is heard whole.
void HoldScanForSpeech() {
    NameEntryState.scanTimer = kScanStartPhase;
    NameEntryState.scanPeriod /= 2.0;
}

// The score tables' view by the kind of the last run: Chaos or the Alps
// first, the bonus table of the chosen stage entry first, or a freestyle
// run's dimmed local column.
void ChooseScoreView() {
    ScoreTablesScreenRecord& s = ScoreTablesScreen;
    s.columnAlpha[0] = s.columnAlpha[1] = 1.0;
    s.viewFlags[0] = s.viewFlags[1] = s.viewFlags[2] = 0;
    s.allColumnsShown = 1;
    s.hiddenColumns = 0;
    int32_t view = GameSettings.lastSpecialRunMode;
    int32_t stage = GameSettings.stageSetting[DifficultyIndex & 3];
    if (view == 3) {
        s.viewFlags[0] = 1;
    } else if (view == 2) {
        s.viewFlags[1] = 1;
    } else if (view == 4 && (stage == 8 || stage == 9)) {
        s.viewFlags[2] = stage == 8 ? 1 : 2;
    } else if (FreestyleFlags || view == 1) {
        s.columnAlpha[0] = s.columnAlpha[1] = 0.3;
        s.allColumnsShown = 0;
        s.hiddenColumns = 1;
    }
}

void OpenScoreTables() {
    ScoreTablesScreenRecord& s = ScoreTablesScreen;
    ChooseScoreView();
    // A first-to-Heaven record not shown yet opens the tables.
    s.firstToHeavenSection = FirstToHeaven.set && !FirstToHeaven.seen;
    if (s.firstToHeavenSection) FirstToHeaven.seen = 1;
    FrontEndScreen = SCREEN_SCORE_TABLES;
    if (GameSettings.onlineScoresOn) {
        s.globalScores = 1;
        if (GameSettings.scoreTableView == 0) GameSettings.scoreTableView = 3;
    } else {
        s.globalScores = 0;
        GameSettings.scoreTableView = 0;
    }
    s.scroll = 0.0;
    DemoRunActive = 0;
    s.scrollSpeed = 0.5;
    TutorialRun = 0;
    ScreenLeaving = 0;
    s.scrollPause = 0.0;
    StageIndex = kBonusStage;
    s.switchTime = s.switchValue = 0.0;
    s.rememberedDifficulty = s.shownDifficulty = s.currentTable = DifficultyIndex;
    s.shownTable = -1;
    EnterScreenFade();
    // The reading starts on the difficulty shown first.
    InitScoreListCursor(s.shownDifficulty, 0);
    BuildScoreBoard(true);
    // The select, Escape or Enter press that chose the tables, still held,
    // does not leave them again at once.
    KeyLatches[0] = KeyLatches[1] = KeyLatches[2] = 1;
    PointerIdle.idleCountdown = 0.0;
    PointerIdle.movementAllowance = 30.0;
    UpdateCursorVisibility(true);
}

}  // namespace

int32_t EnterNameEntryScreen() {
    FrontEndScreen = SCREEN_NAME_ENTRY;
    SpeedIndex = 4;
    InitNameEntryLights();
    DemoRunActive = 0;
    TutorialRun = 0;
    StartVoidBackdrop();
    EnterScreenFade();
    // A name offer accepted with the joystick button offers the joystick board.
    if (NameTicketJoystick) InputUseCounters = InputUseCountersRecord{5, 5};
    PromptNameEntry();
    NameEntryRequested = 0;
    PointerIdle.idleCountdown = 0.0;
    PointerIdle.movementAllowance = 30.0;
    if (NameEntryState.phase != 2) UpdateCursorVisibility(false);
    FadeOutAllStreams(500);
    PlayStream(kNameEntryMusic, 0.0, false);
    return 1;
}

int32_t EnterTutorialScreen(uint8_t fresh) {
    FrontEndScreen = SCREEN_TUTORIAL_SELECTOR;
    ButtonPressRequest = 0;
    SpeedIndex = 4;
    DemoRunActive = 1;
    TutorialRun = 0;
    TutorialChosen = 0;
    // A lesson's exit fade falls back over the selector it returns to, and
    // only its fall ends the lesson's hold on the front end; the backdrop's
    // stage start must not drop it, or every way back would lead here again.
    const FadeRecord lessonExit = ExitFade;
    StartVoidBackdrop();
    if (TutorialFinished) ExitFade = lessonExit;
    if (!TutorialFinished) EnterScreenFade();
    // A pointer resting where it was takes no row: it is in use again once
    // it moves (outside the window its cursor shows and the keys go on).
    UpdateCursorVisibility(false);
    PointerIdle.movementAllowance = 30.0;
    int32_t row = fresh ? 0 : NameEntryState.selected;
    if (row < 0 || row > 3) row = 0;
    InitNameWheel();
    NameEntryState.selected = row;
    StartScreenScan();
    if (SpeechOn() && SpeechVoiceReady()) {
        // The row that comes back with the selector is the one named.
        char text[64];
        std::snprintf(text, sizeof text, "Select tutorial: %s is selected", TutorialRowName(row));
        StopSpeech();
        SpeakText(text);
        HoldScanForSpeech();
    }
    CrossFadeToStream(0.0);
    return 1;
}

int32_t EnterAwardStarsScreen() {
    FrontEndScreen = SCREEN_AWARD_STARS;
    AwardSpeechPosition = 0;
    NewStarsSpeechPosition = 0;
    ButtonPressRequest = 0;
    TutorialChosen = 0;
    AwardsScreenCursor = 0;
    AwardScreenPage = 0;
    StartVoidBackdrop();
    EnterScreenFade();
    CrossFadeToStream(0.0);
    NameEntryState = NameEntryRecord{};
    StartScreenScan();
    if (CountNewAwardStars() != 0) AwardScreenPage = NewStarsOnSecondPage() ? 1 : 0;
    if (SpeechOn() && SpeechVoiceReady()) {
        StopSpeech();
        SpeakAwardEntry();
        HoldScanForSpeech();
    }
    return 1;
}

int32_t EnterScoreTablesScreen(uint8_t fresh) {
    SpeedIndex = 4;
    if (fresh) OpenScoreTables();
    // The backdrop visits the stages 0, 1, 2, 3, 5 and the Void in turn.
    do {
        StageIndex = (StageIndex + 1) % 8;
    } while (StageIndex == 4 || StageIndex == 6);
    SceneBrightness = 1.0;
    DifficultyIndex = 1;
    BackdropStage = StageIndex;
    StartStage(START_PLAIN);
    if (StageIndex == kVoidBackdrop) FillVoidTileField();
    StageScroll.viewDepth = 1000.0;
    ScoreTablesScreen.backdropTimer = 1000.0;
    DifficultyIndex = ScoreTablesScreen.rememberedDifficulty;
    if (fresh) {
        StopSample(kMenuAmbience);
        CrossFadeToStream(0.0);
    }
    return 1;
}
