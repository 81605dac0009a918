// The open ticket as the recording GL backend sees it: the dimmed backdrop,
// the banner, the hide switch and the buttons with their countdown.
#include <cmath>

#include "framework/textures.h"
#include "frontend/tickets/ticket_drawing.h"
#include "platform/qgl.h"
#include "tests/recorded_calls.h"
#include "tests/ticket_fixture.h"

namespace {

// SetUp names every texture slot kNameBase plus its index, so DrawnQuads can recover the slot from
// a bound name by subtracting this base, e.g. name 1260 is slot 260.
constexpr GLuint kNameBase = 1000;

// One quad of a texture slot: its texel corner, its top-left on the canvas
// and the alpha it was drawn with.
struct Quad {
    // The slot is the bound texture name minus kNameBase; u and v are texel positions scaled by
    // 256 from the texture coordinates; x and y are canvas positions with y measured as 600 minus
    // the vertex y.
    int slot, u, v, x, y;
    double alpha;
    // Positions must match exactly, but alpha only within 1e-6, since it comes from a float colour
    // call.
    bool operator==(const Quad& o) const {
        return slot == o.slot && u == o.u && v == o.v && x == o.x && y == o.y && std::fabs(alpha - o.alpha) < 1e-6;
    }
};

// Replays the recorded calls in order. The bound slot and the last glColor4f alpha stay in force
// across quads. Only the first glVertex2i after each glBegin makes a Quad, paired with the texture
// coordinate set just before it. Every other vertex of the quad is ignored.
std::vector<Quad> DrawnQuads() {
    std::vector<Quad> quads;
    int slot = 0;
    double alpha = 1.0;
    bool fresh = false;
    int u = 0, v = 0;
    for (const QglCall& call : QGL_RecordedCalls()) {
        // args[1] of glBindTexture is the texture name.
        if (call.fn == QGL_glBindTexture) slot = static_cast<int>(call.args[1]) - static_cast<int>(kNameBase);
        if (call.fn == QGL_glColor4f) alpha = call.args[3];
        if (call.fn == QGL_glBegin) fresh = true;
        if (call.fn == QGL_glTexCoord2d && fresh) {
            // Rounding after scaling by 256 absorbs float error, e.g. 0.078125 * 256 gives texel
            // 20.
            u = static_cast<int>(std::lround(call.args[0] * 256));
            v = static_cast<int>(std::lround(call.args[1] * 256));
        }
        if (call.fn == QGL_glVertex2i && fresh) {
            // y is flipped against 600, e.g. a vertex at y 278 is stored as 322. This clears
            // fresh, so the remaining vertices of the quad are skipped.
            quads.push_back({slot, u, v, static_cast<int>(call.args[0]), 600 - static_cast<int>(call.args[1]), alpha});
            fresh = false;
        }
    }
    return quads;
}

// The search goes through Quad::operator==, so the alpha has to match as well as the position.
bool Contains(const std::vector<Quad>& quads, const Quad& quad) {
    for (const Quad& q : quads)
        if (q == quad) return true;
    return false;
}
// Keeps the quads of one slot in their drawing order.
std::vector<Quad> OfSlot(const std::vector<Quad>& quads, int slot) {
    std::vector<Quad> out;
    for (const Quad& q : quads)
        if (q.slot == slot) out.push_back(q);
    return out;
}

class TicketDrawingTest : public TicketFixture {
protected:
    void SetUp() override {
        TicketFixture::SetUp();
        // The names are nonzero and offset by kNameBase so that DrawnQuads can map them back to
        // slots. TearDown zeroes them again for the tests that follow.
        for (int i = 0; i < kTextureSlotCount; i++) TextureNames[i] = kNameBase + i;
        QGL_InitRecording();
    }
    void TearDown() override {
        for (GLuint& name : TextureNames) name = 0;
        TicketFixture::TearDown();
    }
    static std::vector<Quad> Draw() {
        // Clearing first means only the calls of this one DrawTicket are replayed.
        QGL_ClearRecording();
        DrawTicket();
        return DrawnQuads();
    }
};

TEST_F(TicketDrawingTest, TheBackdropDarkensByTheDimLevel) {
    EXPECT_TRUE(Draw().empty()) << "nothing without a ticket";
    OpenInPlace(4);
    // The backdrop is taken to be the first glColor4f with black RGB. Its alpha is returned, or
    // -1.0 if there is none, which fails both checks below.
    auto backdropAlpha = [] {
        Draw();
        for (const QglCall& call : QGL_RecordedCalls())
            if (call.fn == QGL_glColor4f && call.args[0] == 0.0 && call.args[1] == 0.0 && call.args[2] == 0.0)
                return call.args[3];
        return -1.0;
    };
    EXPECT_NEAR(backdropAlpha(), 0.4, 1e-6);
    // With the dim level at 1.0 the backdrop alpha drops from 0.4 to 0.0.
    TicketDimLevel = 1.0;
    EXPECT_NEAR(backdropAlpha(), 0.0, 1e-6);
}

TEST_F(TicketDrawingTest, AnUnpromptedTicketCountsDownOnItsSelectedButton) {
    OpenInPlace(13);  // no (slot 0, selected), yes (slot 1), hide switch
    // The check for the digit 2 below depends on the delay starting at 2 or more.
    ASSERT_GE(TicketInputDelay, 2.0);
    std::vector<Quad> quads = Draw();
    // The selected button: highlighted plate, the digit 2 instead of "no".
    EXPECT_TRUE(Contains(quads, {260, 20, 127, 542, 322, 1.0}));
    EXPECT_TRUE(Contains(quads, {72, 22, 107, 593, 330, 1.0}));
    EXPECT_FALSE(Contains(quads, {260, 167, 0, 586, 323, 1.0}));
    // The other button is faint.
    EXPECT_TRUE(Contains(quads, {260, 138, 127, 407, 322, 0.3}));
    EXPECT_TRUE(Contains(quads, {260, 124, 43, 446, 324, 0.3}));

    while (TicketInputDelay >= 2.0) UpdateTicket(1.0);
    quads = Draw();
    EXPECT_TRUE(Contains(quads, {72, 3, 107, 593, 330, 1.0})) << "then 1";
    while (TicketInputDelay != 0.0 && TicketInputDelay >= 0.02) UpdateTicket(1.0);
    ASSERT_GT(TicketInputDelay, 0.0);
    quads = Draw();
    EXPECT_TRUE(OfSlot(quads, 72).empty()) << "then no label until the delay is over";
    EXPECT_FALSE(Contains(quads, {260, 167, 0, 586, 323, 1.0}));
    // One more second ends the delay. The label quad comes back and the other button goes from
    // alpha 0.3 to 1.0.
    UpdateTicket(1.0);
    quads = Draw();
    EXPECT_TRUE(Contains(quads, {260, 167, 0, 586, 323, 1.0})) << "the label is back";
    EXPECT_TRUE(Contains(quads, {260, 124, 43, 446, 324, 1.0}));
}

TEST_F(TicketDrawingTest, TheHideSwitchShowsOnlyWhereTheTicketHasOne) {
    struct Case {
        uint8_t id;
        uint8_t message;
        bool hasSwitch;
    } const cases[] = {{4, 0, true}, {100, 0, false}, {255, 40, false}, {255, 5, true}};
    for (const Case& c : cases) {
        // TicketTitleEntered is set again after the clear, because no ticket opens before the
        // title has been shown.
        ClearTicketBlock();
        TicketTitleEntered = 1;
        TicketMessageIndex = c.message;
        OpenInPlace(c.id);
        std::vector<Quad> quads = Draw();
        // The switch is two slot 260 quads. Both must show, or neither.
        EXPECT_EQ(Contains(quads, {260, 77, 217, 160, 358, 1.0}), c.hasSwitch) << int(c.id);
        EXPECT_EQ(Contains(quads, {260, 173, 183, 136, 354, 1.0}), c.hasSwitch) << int(c.id) << " switch on";
    }
    // The message banner is two pictures.
    std::vector<Quad> quads = Draw();
    EXPECT_TRUE(Contains(quads, {259, 101, 156, 222, 105, 1.0}));
    EXPECT_TRUE(Contains(quads, {72, 0, 0, 361, 105, 1.0}));
}

TEST_F(TicketDrawingTest, APageChangeSlidesThePagesSideBySide) {
    OpenInPlace(2);
    PressTicketButton();  // more
    // Worked: the leaving page's selected button lands at 640 - 660 + 600 - 58 = 522, while the
    // arriving page's lands at 640 + 542 = 1182.
    UpdateTicket(1.0);    // 660 -> 640
    std::vector<Quad> quads = Draw();
    // The page that leaves (x base -660) keeps its selection in the closing
    // look; the page that arrives sits 640 to the right.
    EXPECT_TRUE(Contains(quads, {260, 138, 127, 640 - 660 + 600 - 58, 322, 1.0}));
    EXPECT_TRUE(Contains(quads, {260, 65, 86, 640 - 660 + 600 - 28, 324, 1.0}));
    EXPECT_TRUE(Contains(quads, {260, 20, 127, 640 + 600 - 58, 322, 1.0}));
    EXPECT_TRUE(Contains(quads, {259, 0, 104, 640 + 363, 105, 1.0})) << "the info banner of the new page";
}

}  // namespace
