// What the score tables show while they are read aloud or scrolled: the
// table the voice reads stands in the frame's opening and the footer's tab
// names its difficulty, and without speech the tab names the difficulty
// whose tables are in view, whichever way the board moves. Every entry has
// a name of its own, so the rows drawn tell which table is on screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/clock.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "frontend/screens.h"
#include "frontend/scoretables/score_board.h"
#include "game/game_state.h"
#include "game/hero/score_multiplier.h"
#include "platform/qgl.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "scores/score_blocks.h"
#include "tests/drawn_quads.h"
#include "tests/score_tables_drawing.h"
#include "tests/score_tables_reset.h"

namespace {

constexpr int kChaosMarker = 15;
constexpr int kAlpsMarker = 16;
// The frame's opening, y from the top: the theatre's frame hides the band
// above it and the footer strip the band below it.
constexpr double kOpeningTop = 150.0;
constexpr double kOpeningBottom = 466.0;
// A voice speaks about 15 characters a second.
constexpr double kMsPerCharacter = 65.0;

class ScoreTablesViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        InitGameTimer(true);
        NameTextureSlotsForQuads();
        QGL_InitRecording();
        NameEveryEntry();
    }
    void TearDown() override {
        ShutdownGameTimer();
        Reset();
        FrontEndScreen = 0;
        for (GLuint& name : TextureNames) name = 0;
    }
    void Reset() {
        ResetScoreTablesShared();
        DifficultyIndex = 0;
        GameSettings.speedIndex = 4;
        FreestyleFlags = 0;
        AppState = APP_FRONT_END;
        InFrontEnd = 1;
        FrontEndScreen = 0;
        for (int d = 0; d < 4; d++) ProgressBlock.stageMaxByDifficulty[d] = 10;
        now = 0.0;
        heard = 0;
        silentAt = 0.0;
        said.clear();
        saidAt.clear();
    }

    // Every entry is named after its place: the block (A to D the local
    // blocks of the difficulties, S the local Chaos and Alps block; the
    // global blocks in small letters, f the freestyle block), the table
    // ("03") or record slot ("R1") and the place (a, b, ...).
    void Name(ScoreEntry& e, char block, const char* table, int place) {
        std::snprintf(e.name, sizeof e.name, "%c%s%c", block, table, 'a' + place);
        if (table[0] == 'R') e.name[3] = 0;
        e.value = 1000u * static_cast<uint32_t>(10 - place);
        names[GlyphsOfText(e.name, 0)] = e.name;
    }
    void NameBlock(ScoreTableBlock& block, char letter) {
        for (int t = 0; t < kScoreTables; t++)
            for (int e = 0; e < kScoreTableEntries; e++) {
                char table[4];
                std::snprintf(table, sizeof table, "%02d", t);
                Name(block.entries[t * kScoreTableEntries + e], letter, table, e);
            }
        for (int r = 1; r < 4; r++) {
            char slot[4];
            std::snprintf(slot, sizeof slot, "R%d", r);
            Name(block.records[r], letter, slot, 0);
        }
    }
    void NameEveryEntry() {
        names.clear();
        for (int b = 0; b < kLocalScoreBlocks; b++) NameBlock(LocalScoreBlocks[b], "ABCDS"[b]);
        for (int b = 0; b < kGlobalScoreBlocks; b++) NameBlock(GlobalScoreBlocks[b], "abcdfs"[b]);
        const char* const headings[4] = {"VERY EASY", "EASY", "HARD", "VERY HARD"};
        for (int d = 0; d < 4; d++) headingRuns[d] = GlyphsOfText(headings[d], 1);
    }
    static int DifficultyOfName(const std::string& name) {
        if (name[0] >= 'A' && name[0] <= 'D') return name[0] - 'A';
        return name[0] >= 'a' && name[0] <= 'd' ? name[0] - 'a' : -1;
    }

    static void SpeechOn() {
        GameSettings.speechVolume = 2;
        ASSERT_TRUE(InitSpeech());
        ApplySpeechSettings();
        TestSpeech_ClearRecord();
    }
    // Through the front end's screen switch, as the menu's scores row does.
    void Enter(double dt) {
        PendingFrontEndAction = ACTION_SCORE_TABLES;
        ExitFade = FadeRecord{0.1, 0.95, 1, 1};
        for (int i = 0; i < 200 && FrontEndScreen != SCREEN_SCORE_TABLES; i++) Frame(dt);
        ASSERT_EQ(FrontEndScreen, SCREEN_SCORE_TABLES);
    }

    // One frame: the front-end step, then the board and its footer drawn;
    // the voice ends each sentence once it has had the time to say it.
    void Frame(double dt) {
        FrontEndStep(dt);
        now += dt;
        QGL_ClearRecording();
        DrawHighScoreTable();
        drawn = DrawnTexts();
        tab = DrawnScoreTableTab();
        const std::vector<TestSpokenText>& spoken = TestSpeech_Spoken();
        for (; heard < spoken.size(); heard++) {
            said.push_back(spoken[heard].text);
            saidAt.push_back(now);
            silentAt = now + spoken[heard].text.size() * kMsPerCharacter / 16.0;
        }
        if (now >= silentAt) TestSpeech_FinishSpeaking();
    }
    void Press(int32_t vk, double dt) {
        TestInput_SetKeyDown(vk, true);
        Frame(dt);
        TestInput_SetKeyDown(vk, false);
    }

    // The name an entry's sentence reads, "" for a title.
    std::string NameIn(const std::string& sentence) const {
        for (const auto& n : names) {
            const std::string& name = n.second;
            const size_t at = sentence.find(name);
            if (at != std::string::npos && (at + name.size() == sentence.size() ||
                                            sentence[at + name.size()] == ' '))
                return name;
        }
        return "";
    }
    // Whether a text is drawn whole inside the opening.
    bool InOpening(const std::string& name) const {
        for (const DrawnText& t : drawn) {
            auto n = names.find(t.run);
            if (n != names.end() && n->second == name) return t.top >= kOpeningTop && t.bottom <= kOpeningBottom;
        }
        return false;
    }
    // The difficulties whose rows or heading show in the opening, at least
    // their upper part.
    std::vector<int> DifficultiesInView() const {
        std::vector<int> out;
        for (const DrawnText& t : drawn) {
            if (t.top < kOpeningTop || t.top >= kOpeningBottom) continue;
            int d = -1;
            auto n = names.find(t.run);
            if (n != names.end()) d = DifficultyOfName(n->second);
            for (int h = 0; h < 4; h++)
                if (t.run == headingRuns[h]) d = h;
            if (d >= 0) out.push_back(d);
        }
        return out;
    }

    std::map<GlyphRun, std::string> names;
    GlyphRun headingRuns[4];
    double now = 0.0;  // units of the front end
    size_t heard = 0;
    double silentAt = 0.0;
    std::vector<std::string> said;
    std::vector<double> saidAt;
    std::vector<DrawnText> drawn;
    int tab = -1;
};

// The difficulty a table's spoken title names.
int DifficultyOfTitle(const std::string& title) {
    const char* const starts[4][4] = {
        {"Very easy", "the mall", "Floor record", "Shopping record"},
        {"Easy", "the game", "Record goal difference", nullptr},
        {"Hard", "void", "Survival record", nullptr},
        {"Very hard", "heaven", "Balloon record", nullptr},
    };
    for (int d : {0, 3, 1, 2})
        for (const char* start : starts[d])
            if (start && title.rfind(start, 0) == 0) return d;
    return -1;
}

// Read aloud with no key pressed, a whole column and on into the next: at
// every frame once the board has glided, the footer's tab names the
// difficulty read and the entry read stands whole in the opening, at two
// frame times.
TEST_F(ScoreTablesViewTest, ReadAloudTheBoardShowsEveryTableOfAColumnAsItIsRead) {
    for (double ms : {16.7, 40.0}) {
        SCOPED_TRACE(ms);
        const double dt = ms / 16.0;
        Reset();
        NameEveryEntry();
        SpeechOn();
        DifficultyIndex = 1;
        Enter(dt);
        std::set<std::string> tablesRead;  // "B03" and the like
        double titleAt = -1.0, entryAt = -1.0;
        int titleDifficulty = -1;
        std::string entry;
        int faults = 0;
        size_t seen = said.size();
        while (now < 20000.0 && tablesRead.count("C00") == 0) {
            Frame(dt);
            for (; seen < said.size(); seen++) {
                const std::string name = NameIn(said[seen]);
                if (name.empty()) {
                    titleAt = saidAt[seen];
                    titleDifficulty = DifficultyOfTitle(said[seen]);
                } else {
                    entry = name;
                    entryAt = saidAt[seen];
                    tablesRead.insert(name.substr(0, 3));
                }
            }
            if (titleAt < 0.0) continue;
            // The tab fades over within 10 units of the title.
            if (now - titleAt >= 12.0 && tab != titleDifficulty && ++faults <= 3)
                ADD_FAILURE() << "at " << now << " the tab names " << tab << " while the voice reads "
                              << said[seen - 1];
            // The board glides to the table within 100 units of its title.
            if (entryAt > titleAt && now - titleAt >= 100.0 && !InOpening(entry) && ++faults <= 3)
                ADD_FAILURE() << "at " << now << " " << entry << " is read but not in the opening";
        }
        EXPECT_EQ(faults, 0);
        // Every table of easy was read, and the next column begun.
        for (const char* table : {"B00", "B01", "B02", "B03", "B04", "B05", "B06", "B07", "B08", "B09", "BR1",
                                  "BR2", "BR3", "C00"})
            EXPECT_EQ(tablesRead.count(table), 1u) << table;
    }
}

// Without speech the board scrolls by itself, then down carries it on by
// hand and up carries it back past the top round to its end: at every
// frame the tab names a difficulty whose rows or heading were in the
// opening within the tab's fade.
TEST_F(ScoreTablesViewTest, WithoutSpeechTheTabNamesTheDifficultyInViewBothWays) {
    for (double ms : {16.7, 40.0}) {
        SCOPED_TRACE(ms);
        const double dt = ms / 16.0;
        Reset();
        NameEveryEntry();
        DifficultyIndex = 1;
        Enter(dt);
        const struct {
            int32_t key;
            double units;
        } phases[] = {{0, 4500.0}, {VK_DOWN, 350.0}, {VK_UP, 750.0}, {0, 300.0}};
        double lastSeen[4] = {-1e9, -1e9, -1e9, -1e9};
        int faults = 0, checked = 0;
        for (const auto& phase : phases) {
            if (phase.key) TestInput_SetKeyDown(phase.key, true);
            for (double end = now + phase.units; now < end;) {
                Frame(dt);
                for (int d : DifficultiesInView()) lastSeen[d] = now;
                if (tab < 0 || lastSeen[tab] < -1e8) continue;
                checked++;
                if (now - lastSeen[tab] > 15.0 && ++faults <= 3)
                    ADD_FAILURE() << "at " << now << " (key " << phase.key << ") the tab names " << tab
                                  << ", last in view at " << lastSeen[tab];
            }
            if (phase.key) TestInput_SetKeyDown(phase.key, false);
            // Scrolling by itself the board has brought its second column,
            // very easy, into view.
            if (&phase == &phases[0]) {
                EXPECT_GT(lastSeen[0], 0.0) << "the board did not scroll on to very easy";
            }
        }
        EXPECT_EQ(faults, 0);
        EXPECT_GT(checked, 1000);
        for (int d = 0; d < 4; d++) EXPECT_GT(lastSeen[d], 0.0) << "difficulty " << d << " never came into view";
    }
}

// Each press that moves the reading to a table brings that table into the
// opening with its difficulty's tab: the special sections that open the
// board, the bonus table put first, and tables the board leaves out, for
// which it shows the last table listed before them in their column. A
// first-to-Heaven record that opens the board shows while it is read, and
// the first table once its title is.
TEST_F(ScoreTablesViewTest, EveryTableReadByKeysShowsInTheOpening) {
    struct Step {
        int32_t key;  // 0: no key, the reading goes on
        const char* shown;
        int tab;
        double units = 90.0;  // how long after the press it shows
    };
    const struct {
        const char* what;
        uint8_t lastRun;  // the last run's kind: 3 Chaos, 4 a bonus stage
        int32_t stageSetting;
        int32_t listMode;
        int32_t unlockedOnEasy;
        int32_t difficulty;
        bool firstToHeaven;  // the global view with a first-to-Heaven record
        std::vector<Step> steps;
    } walks[] = {
        {"Chaos first",
         3, 0, 2, 10, 3, false,
         {{0, "D00a", 3},       {VK_UP, "A00a", 0},   {VK_LEFT, "SR1", 3},
          {VK_LEFT, "S00a", 3}, {VK_LEFT, "DR3", 3},  {VK_LEFT, "DR3", 3},
          {VK_LEFT, "DR3", 3},  {VK_LEFT, "DR2", 3},  {VK_LEFT, "D09a", 3},  {VK_LEFT, "DR1", 3},
          {VK_LEFT, "D08a", 3}, {VK_LEFT, "D07a", 3}}},
        {"the hard bonus table first",
         4, 9, 2, 10, 2, false,
         {{0, "C00a", 2},        {VK_RIGHT, "C01a", 2}, {VK_RIGHT, "C02a", 2}, {VK_RIGHT, "C03a", 2},
          {VK_RIGHT, "C04a", 2}, {VK_RIGHT, "C05a", 2}, {VK_RIGHT, "C06a", 2}, {VK_RIGHT, "C07a", 2},
          {VK_RIGHT, "C08a", 2}, {VK_RIGHT, "CR1", 2},  {VK_RIGHT, "C09a", 2}, {VK_RIGHT, "CR2", 2},
          {VK_RIGHT, "CR3", 2}}},
        {"the smart list with three stages open on easy",
         0, 0, 1, 3, 1, false,
         {{0, "B00a", 1},
          {VK_RIGHT, "B01a", 1},
          {VK_RIGHT, "B02a", 1},
          {VK_RIGHT, "B03a", 1},
          {VK_RIGHT, "B03a", 1},
          {VK_UP, "C00a", 2},
          {VK_LEFT, "BR3", 1},
          {VK_LEFT, "B03a", 1}}},
        {"the first-to-Heaven record first",
         0, 0, 2, 10, 1, true,
         {{0, "Quill", 1}, {0, "Quill", 1}, {0, "b00a", 1, 200.0}, {VK_UP, "c00a", 2}}},
    };
    for (double ms : {16.7, 40.0}) {
        for (const auto& walk : walks) {
            SCOPED_TRACE(std::string(walk.what) + " at " + std::to_string(ms) + " ms");
            const double dt = ms / 16.0;
            Reset();
            NameEveryEntry();
            ProgressBlock.unlockMarkers[kChaosMarker] = UnlockMarkerOpenValues[kChaosMarker];
            ProgressBlock.unlockMarkers[kAlpsMarker] = UnlockMarkerOpenValues[kAlpsMarker];
            ProgressBlock.stageMaxByDifficulty[1] = walk.unlockedOnEasy;
            GameSettings.lastSpecialRunMode = walk.lastRun;
            GameSettings.highScoreListMode = walk.listMode;
            GameSettings.stageSetting[walk.difficulty] = walk.stageSetting;
            if (walk.firstToHeaven) {
                GiveFirstToHeavenRecord();
                names[GlyphsOfText("Quill", 1)] = "Quill";
            }
            SpeechOn();
            DifficultyIndex = walk.difficulty;
            Enter(dt);
            for (const Step& step : walk.steps) {
                if (step.key) Press(step.key, dt);
                for (double end = now + step.units; now < end;) Frame(dt);
                EXPECT_TRUE(InOpening(step.shown))
                    << step.shown << " is not in the opening; read: " << (said.empty() ? "" : said.back());
                EXPECT_EQ(tab, step.tab) << step.shown;
            }
        }
    }
}

}  // namespace
