// The name-entry screen as the recording GL backend sees it: the heading by
// the number of places, the contrast forms, the lights, the board's
// highlight and flying letters, and the wheel's highlighted key.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "framework/settings.h"
#include "framework/textures.h"
#include "frontend/front_end_state.h"
#include "frontend/name_entry/letter_board.h"
#include "frontend/name_entry/name_entry_drawing.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "scores/score_blocks.h"

namespace {

// Each texture slot gets the name kNameBase plus its index in SetUp, so DrawnQuads subtracts
// kNameBase from a bound name to recover the slot that kGreatScore and kAlphabet are compared
// against.
constexpr GLuint kNameBase = 1000;
constexpr int kGreatScore = 257;
constexpr int kAlphabet = 81;

// One textured quad: its slot, the texel at its first corner and that
// corner on the canvas (y from the top).
struct Quad {
    int slot, u, v, x, y;
};

// Replays the recording and keeps the last bound slot and the last texture coordinate. The first
// vertex of each group of four after a glBegin yields one Quad. Its texels are the coordinate
// times 256, rounded, so t 0.3515625 gives v 90. Its y is flipped as 600 minus the ceiling, so a
// vertex at y 492.3 gives 107.
std::vector<Quad> DrawnQuads() {
    std::vector<Quad> quads;
    int slot = 0, vertex = 0;
    double s = 0, t = 0;
    for (const QglCall& call : QGL_RecordedCalls()) {
        if (call.fn == QGL_glBindTexture) slot = static_cast<int>(call.args[1]) - static_cast<int>(kNameBase);
        if (call.fn == QGL_glBegin) vertex = 0;
        if (call.fn == QGL_glTexCoord2d || call.fn == QGL_glTexCoord2f) {
            s = call.args[0];
            t = call.args[1];
        }
        if (call.fn == QGL_glVertex2i || call.fn == QGL_glVertex2d) {
            // The counter restarts at each glBegin, so a batch of several quads yields one entry
            // per four vertices, each with the texcoord last set before that corner.
            if (vertex++ % 4 == 0)
                quads.push_back({slot, static_cast<int>(std::lround(s * 256)), static_cast<int>(std::lround(t * 256)),
                                 static_cast<int>(std::floor(call.args[0])),
                                 600 - static_cast<int>(std::ceil(call.args[1]))});
        }
    }
    return quads;
}

// Needs an exact match on slot, texel and place; CountAt ignores the texel and counts repeats, so
// it can tell one drawn letter from two.
bool Has(const std::vector<Quad>& quads, int slot, int u, int v, int x, int y) {
    for (const Quad& q : quads)
        if (q.slot == slot && q.u == u && q.v == v && q.x == x && q.y == y) return true;
    return false;
}
int CountAt(const std::vector<Quad>& quads, int slot, int x, int y) {
    int n = 0;
    for (const Quad& q : quads) n += q.slot == slot && q.x == x && q.y == y;
    return n;
}

class NameEntryDrawingTest : public ::testing::Test {
protected:
    // The summary starts with one local place, so a test that leaves the counts alone gets the
    // one-place heading.
    void SetUp() override {
        for (int i = 0; i < kTextureSlotCount; i++) TextureNames[i] = kNameBase + i;
        QGL_InitRecording();
        GameSettings = GameSettingsRecord{};
        AppliedContrastMode = 0;
        RunSubmitSummary = RunSubmitSummaryRecord{};
        RunSubmitSummary.localCount = 1;
        NameEntryState = NameEntryRecord{};
        for (NameEntryLight& light : NameEntryLights) light = NameEntryLight{};
    }
    void TearDown() override {
        for (GLuint& name : TextureNames) name = 0;
        NameEntryState = NameEntryRecord{};
        AppliedContrastMode = 0;
        RunSubmitSummary = RunSubmitSummaryRecord{};
    }
    // The recording is cleared first, so the quads come only from this one DrawNameEntry call.
    static std::vector<Quad> Draw() {
        QGL_ClearRecording();
        DrawNameEntry();
        return DrawnQuads();
    }
    // LayoutNameWheel runs after the name and length are set because the keys it disables depend
    // on the current name. A selection of -1 leaves no key highlighted.
    static void Board(const char* name) {
        NameEntryState.phase = 6;
        std::strcpy(NameEntryState.name, name);
        NameEntryState.length = static_cast<int32_t>(std::strlen(name));
        NameEntryState.selected = -1;
        LayoutNameWheel();
    }
};

// Texel row 0 is the one-place heading and row 90 the several-places form. For example, phase 6
// with one local place and one global place totals two, so row 90 is expected at 294,107. At
// contrast 2 on phase 6, neither form is drawn.
TEST_F(NameEntryDrawingTest, TheHeadingCountsThePlacesAndVeryHighContrastDropsItOnTheBoard) {
    struct {
        int phase;
        uint32_t local, global;
        int contrast;
        int v, x, y;  // the heading's texel row and place; v -1: no heading
    } cases[] = {
        {6, 1, 0, 0, 0, 302, 107}, {6, 1, 1, 0, 90, 294, 107}, {6, 2, 0, 1, 90, 294, 107},
        {6, 1, 0, 2, -1, 0, 0},    {3, 1, 0, 0, 0, 302, 187},  {4, 0, 2, 0, 90, 294, 137},
        {1, 1, 1, 0, 90, 294, 226},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " contrast " << c.contrast);
        Board("Ann");
        NameEntryState.phase = c.phase;
        RunSubmitSummary.localCount = c.local;
        RunSubmitSummary.globalCount = c.global;
        AppliedContrastMode = c.contrast;
        std::vector<Quad> quads = Draw();
        // These flags look at every quad whatever its place, so the check below also proves that
        // the other form appears nowhere.
        bool one = false, several = false;
        for (const Quad& q : quads) {
            one = one || (q.slot == kGreatScore && q.u == 0 && q.v == 0);
            several = several || (q.slot == kGreatScore && q.u == 0 && q.v == 90);
        }
        if (c.v < 0) {
            EXPECT_FALSE(one || several);
        } else {
            EXPECT_TRUE(Has(quads, kGreatScore, 0, c.v, c.x, c.y));
            EXPECT_FALSE(c.v == 0 ? several : one);
        }
    }
}

TEST_F(NameEntryDrawingTest, TheLightsTurnOnlyAtNormalContrast) {
    // Light i turns by 10·(i+1), so at normal contrast the glRotated angles must come in light
    // order as 10 to 50. At contrasts 1 and 2 none are recorded.
    for (int i = 0; i < 5; i++) NameEntryLights[i] = NameEntryLight{0.5, 10.0 * (i + 1), {100, 100, 100}, {}};
    NameEntryState.phase = 3;
    for (int contrast : {0, 1, 2}) {
        AppliedContrastMode = contrast;
        Draw();
        std::vector<double> angles;
        for (const QglCall& call : QGL_RecordedCalls())
            if (call.fn == QGL_glRotated) angles.push_back(call.args[0]);
        EXPECT_EQ(angles, contrast == 0 ? (std::vector<double>{10, 20, 30, 40, 50}) : std::vector<double>{});
    }
}

TEST_F(NameEntryDrawingTest, TheBoardHighlightsTheSelectedKey) {
    struct {
        int key;
        int u, x, y;
    } cases[] = {{10, 199, 149 + 56, 226 + 60}, {27, 199, 150, 402}, {29, 199, 149 + 252 + 1, 402},
                 {30, 199, 149 + 378 - 2 + 1, 402}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Board("Ann");
        NameEntryState.selected = c.key;
        NameEntryState.highlightColumn = c.key % 9;
        NameEntryState.highlightRow = c.key / 9;
        EXPECT_TRUE(Has(Draw(), kGreatScore, c.u, 0, c.x, c.y));
    }
}

TEST_F(NameEntryDrawingTest, ANewLetterOnTheBoardShowsInTheNameWhileACopyFliesFromItsKey) {
    for (int contrast : {0, 2}) {
        SCOPED_TRACE(contrast);
        AppliedContrastMode = contrast;
        Board("");
        NameEntryState.phase = 5;
        InputEventRecord typed{};
        typed.type = INPUT_CHARACTER;
        typed.character = 'A';
        // The typed event goes through the board's own input path, so the flying copy is started
        // just as a real keypress would start it.
        LetterBoardKeyInput(typed);
        ASSERT_STREQ(NameEntryState.name, "A");
        std::vector<Quad> quads = Draw();
        if (contrast == 0) {
            EXPECT_EQ(CountAt(quads, kAlphabet, 320, 151), 1) << "the name";
            EXPECT_EQ(CountAt(quads, kAlphabet, 175, 250), 1) << "the copy leaving its key";
        } else {
            EXPECT_EQ(CountAt(quads, kAlphabet, 244, 101), 1) << "the name at double size";
            EXPECT_EQ(CountAt(quads, kAlphabet, 175, 250), 0) << "no flying letters";
        }
    }
}

TEST_F(NameEntryDrawingTest, TheWheelMarksTheKeyOnOfferAndTheConfirmationWindow) {
    InitNameWheel();
    NameEntryState.phase = 1;
    // Setting the angle and its target equal leaves the wheel still, and a scan timer at the dwell
    // puts the candidate on offer for this draw.
    NameEntryState.wheelAngle = NameEntryState.wheelTarget = 10 * 0.20268 + 0.01;
    NameEntryState.scanTimer = NameEntryState.dwell;
    NameEntryState.newNameRow = 2;
    std::vector<Quad> quads = Draw();
    EXPECT_EQ(NameEntryState.lastKey, 9);  // trunc(10.05 - 3 + 2)
    double dx = NameEntryState.highlightColumn - 400.0, dy = NameEntryState.highlightRow - 280.0;
    EXPECT_NEAR(std::hypot(dx, dy), 150.0, 1e-6) << "the highlighted key's place on the wheel";
    // The confirmation window's quad appears only once doneTimer is non-zero, so the same draw
    // must lack it before and have it after.
    EXPECT_FALSE(Has(quads, kGreatScore, 213, 96, 381, 163));
    NameEntryState.doneTimer = 100.0;
    EXPECT_TRUE(Has(Draw(), kGreatScore, 213, 96, 381, 163));
}

}  // namespace
