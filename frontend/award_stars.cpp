// The award stars screen: fifteen categories a page with their counts,
// stars and next thresholds, and the page and back buttons below.
#include "frontend/award_stars.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/front_end_state.h"
#include "frontend/tutorial/tutorial_selector.h"
#include "game/scenes/awards.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/text.h"

double AwardsAnimationPhase;
double AwardsButtonBoxes[3][4];
double StarBlinkTimer;

namespace {

// Stars and the progress bar come from the icon sheet.
constexpr int kIconSheetSlot = 68;
constexpr int kStarSize = 18;
constexpr int kEmptyStarV = 130;
constexpr int kStarU = 66;
constexpr int kFilledStarV[3] = {150, 170, 190};  // levels 1..3, 4, 5 and above
constexpr int kBarU = 130, kBarV = 130, kBarWidth = 20, kBarHeight = 17;

constexpr double kListX = 175.0;
constexpr double kCountX = 530.0;
constexpr int kRowsPerPage = 15;
constexpr double kButtonLine = 395.0;

// An untextured box given with y from the top.
void Box(double x0, double top, double x1, double bottom) {
    DrawUntexturedQuad(x0, kCanvasHeight - top, x1, kCanvasHeight - bottom);
}

int32_t Digits(uint32_t n) {
    int32_t d = 1;
    while (n >= 10 && d < 7) {
        n /= 10;
        d++;
    }
    return d;
}

double Text(const char* text, int glyphSet, bool tabular, double x, double y, double scale, double alpha) {
    return DrawGlyphText(text, glyphSet, tabular ? 1 : 0, 1, 0, nullptr, 0, 0, 0, x, y, scale, alpha);
}
double Measure(const char* text, int glyphSet, double scale) {
    return DrawGlyphText(text, glyphSet, 0, 0, 0, nullptr, 0, 0, 0, 0.0, 0.0, scale, 1.0);
}

// The count column: as many digits as the largest next threshold of the
// page needs, 7 when a row has passed all its thresholds.
int32_t CountColumnWidth(int32_t page) {
    int32_t width = 1;
    for (int32_t r = 0; r < kRowsPerPage; r++) {
        uint32_t next = NextAwardThreshold(StatisticsDisplayOrder[page * kRowsPerPage + r]);
        int32_t d = next >= kNoNextThreshold ? 7 : Digits(next);
        if (d > width) width = d;
    }
    return width;
}

void DrawStars(int32_t category, double top) {
    int32_t level = GetAwardLevel(category);
    uint32_t count = ProgressBlock.awardCounters[category].count;
    uint32_t next = NextAwardThreshold(category);
    int32_t fresh = ProgressBlock.awardCounters[category].newStars;
    bool blinkOff = StarBlinkTimer > 0.0 && std::fmod(StarBlinkTimer, 20.0) >= 10.0;
    int filledV = kFilledStarV[level >= 5 ? 2 : (level == 4 ? 1 : 0)];
    int32_t place = 0;
    for (int x = 462; x < 525; x += 21, place++) {
        int y = static_cast<int>(top) - 1;
        if (place < level) {
            bool newest = place >= level - fresh;
            if (!(newest && blinkOff)) DrawTexturedQuad(kIconSheetSlot, kStarU, filledV, kStarSize, kStarSize, x, y);
            continue;
        }
        DrawTexturedQuad(kIconSheetSlot, kStarU, kEmptyStarV, kStarSize, kStarSize, x, y);
        if (place == level && level < 3 && next < kNoNextThreshold) {
            // How far the count has come from the last threshold to the next.
            uint32_t from = level == 0 ? 0 : GetAwardThreshold(category, level - 1);
            double part = next > from ? (static_cast<double>(count) - from) / (next - from) : 0.0;
            int w = static_cast<int>(kBarWidth * (part < 0.0 ? 0.0 : (part > 1.0 ? 1.0 : part)));
            if (w > 0) DrawTexturedQuad(kIconSheetSlot, kBarU, kBarV, w, kBarHeight, x, y);
        }
    }
}

void DrawRow(int32_t category, double top, int32_t width) {
    const char* title = AwardTitle(category);
    double titleWidth = Text(title, 0, false, kListX, top, 1.0, 1.0);

    // Bands under the title, the stars and the count, with a dotted leader.
    double titleEnd = kListX + std::ceil(titleWidth / 5.0) * 5.0;
    SetDrawColor(1.0, 1.0, 1.0, 0.25);
    BindUntextured();
    Box(kListX, top + 12.0, titleEnd, top + 17.0);
    Box(460.0, top + 12.0, 525.0, top + 17.0);
    Box(528.0, top + 12.0, 800.0, top + 17.0);
    for (double x = titleEnd + 3.0; x + 2.0 < 458.0; x += 5.0) Box(x, top + 14.0, x + 2.0, top + 16.0);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);

    DrawStars(category, top);

    char text[24];
    uint32_t count = ProgressBlock.awardCounters[category].count;
    std::snprintf(text, sizeof text, "%*u", static_cast<int>(width), count);
    Text(text, 0, true, kCountX, top, 1.0, 1.0);

    uint32_t next = NextAwardThreshold(category);
    bool countsToMaximum = category <= 4 || category == kAwardStarsCategory;
    if (GetAwardLevel(category) < 3 || (countsToMaximum && next < kNoNextThreshold)) {
        Text("of", 0, false, 11.0 * width + 534.0, top, 1.0, 0.7);
        if (next < kNoNextThreshold)
            std::snprintf(text, sizeof text, "%u", next);
        else
            std::snprintf(text, sizeof text, "-");
        Text(text, 0, true, 11.0 * width + 556.0, top, 1.0, 0.7);
    }
}

struct ButtonPlace {
    const char* label;
    double x;
    double offsetX, offsetY;  // how far it moves left and up per unit of enlargement
};

// "back" stands between the page buttons: 11 x width + 120 would put it on
// top of "page 1" (at 173) for every column width, so it sits 200 further
// right, its box with it.
double BackX(int32_t width) { return 11.0 * width + 320.0; }
double Page2X(int32_t width) { return 11.0 * width + 516.0; }

void DrawButtons(int32_t width) {
    double backX = BackX(width);
    double page2X = Page2X(width);
    const ButtonPlace buttons[3] = {
        {"page 1", 173.0, 38.0, 15.0},
        {"page 2", page2X, 25.0, 13.0},
        {"back", backX, Measure("back", 1, 1.0) / 2.0, 13.0},
    };
    // Button codes: 0 page 1, 1 page 2, 2 back.
    double pulse = GameSettings.menuScanSpeed == 0 ? 1.3 : 1.1 - 0.1 * std::cos(NameEntryState.scanTimer);
    for (int32_t code = 0; code < 3; code++) {
        const ButtonPlace& b = buttons[code];
        double scale = code == AwardsScreenCursor ? pulse : 1.0;
        Text(b.label, 1, false, b.x - (scale - 1.0) * b.offsetX, kButtonLine - (scale - 1.0) * b.offsetY, scale, 1.0);
    }
    // The mark under the button of the page shown.
    double markY = kCanvasHeight - (GameSettings.menuScanSpeed != 0 ? 179.0 : 181.0);
    double markX = AwardScreenPage == 1 ? page2X : 173.0;
    SetDrawColor(1.0, 1.0, 0.8, 0.8);
    BindUntextured();
    Box(markX, markY, markX + Measure(AwardScreenPage == 1 ? "page 2" : "page 1", 1, 1.0), markY + 3.0);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void SetButtonBox(int32_t code, double left, double right) {
    AwardsButtonBoxes[code][0] = left;
    AwardsButtonBoxes[code][1] = right;
    AwardsButtonBoxes[code][2] = kButtonLine;
    AwardsButtonBoxes[code][3] = kButtonLine + 27.0;
}

}  // namespace

void DrawAwardsScreen() {
    int32_t page = AwardScreenPage == 1 ? 1 : 0;
    bool spoken = SpeechOn() && SpeechVoiceReady();
    double top = spoken ? 127.0 : 110.0;
    int32_t width = CountColumnWidth(page);
    for (int32_t r = 0; r < kRowsPerPage; r++) DrawRow(StatisticsDisplayOrder[page * kRowsPerPage + r], top + 18.0 * r, width);
    if (!spoken) DrawButtons(width);

    // The pointer boxes, each around its button's text.
    SetButtonBox(0, 160.0, 255.0);
    SetButtonBox(1, Page2X(width), Page2X(width) + 66.0);
    SetButtonBox(2, BackX(width) - 13.0, BackX(width) + 87.0);
}
