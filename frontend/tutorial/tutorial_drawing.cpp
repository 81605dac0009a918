/*
 * Draws the tutorial selector and the online status icon. The selector draws its heading from
 * texture slot 226, then four centred rows. At contrast mode 2 the rows are large, 50 pixels
 * apart, and the selected row sits on a white box in colour mode 2. Otherwise the prompt frame is
 * drawn too, and the selected row grows or pulses.
 */
#include "frontend/tutorial/tutorial_drawing.h"

#include <cmath>
#include <cstdint>

#include "framework/settings.h"
#include "frontend/front_end_state.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/text.h"
#include "scores/online/online_client.h"

namespace {

constexpr int kHeadingSlot = 226;     // the tutorial heading in the heading strip
constexpr int kGreatscoreSlot = 257;  // the prompt and the status frames
constexpr int kRows = 4;

// At very high contrast the rows are drawn large in the big glyph set.
constexpr double kVeryHighScale = 1.5;

// With draw false this only measures and returns the text's width, which the callers use to centre
// each row on x 400.
double Draw(const char* text, double x, double y, double scale, int colourMode, bool draw) {
    return DrawGlyphText(text, 1, 0, draw ? 1 : 0, colourMode, nullptr, 0, 0, 0, x, y, scale, 1.0);
}

void DrawRegularRows() {
    static const char* const kRowTexts[kRows] = {"The basics", "Items", "Scoring", "Back"};
    for (int i = 0; i < kRows; i++) {
        double s = 1.0;
        // While scanning, the selected row pulses between scale 1.0 and 1.2 with the scan phase;
        // with scanning off it holds at 1.2.
        if (i == NameEntryState.selected)
            s = GameSettings.menuScanSpeed != 0 ? 1.1 - 0.1 * std::cos(NameEntryState.scanTimer) : 1.2;
        double width = Draw(kRowTexts[i], 0.0, 0.0, s, 0, false);
        // Lifting the row 13 per unit of growth keeps it steady as it scales (s 1.2 lifts it 2.6).
        // "Back" sits 20 lower.
        double y = 213.0 + 25.0 * i - 13.0 * (s - 1.0) + (i == 3 ? 20.0 : 0.0);
        Draw(kRowTexts[i], 400.0 - width / 2.0, y, s, 0, true);
    }
}

void DrawVeryHighContrastRows() {
    static const char* const kRowTexts[kRows] = {"the basics", "items", "scoring", "back"};
    for (int i = 0; i < kRows; i++) {
        double width = Draw(kRowTexts[i], 0.0, 0.0, kVeryHighScale, 0, false);
        double x = 400.0 - std::trunc(width / 2.0);
        double y = 203.0 + 50.0 * i;
        bool selected = i == NameEntryState.selected;
        if (selected) {
            SetDrawColor(1.0, 1.0, 1.0, 1.0);
            BindUntextured();
            // The box's y values are counted up from the canvas bottom, so they are subtracted
            // from kCanvasHeight.
            DrawUntexturedQuad(x - 2.0, kCanvasHeight - (199.0 + 50.0 * i), x + width + 8.0,
                               kCanvasHeight - (235.0 + 50.0 * i));
        }
        Draw(kRowTexts[i], x, y, kVeryHighScale, selected ? 2 : 0, true);
    }
}

}  // namespace

void DrawTutorialSelector() {
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    if (GameSettings.contrastMode == 2) {
        DrawTexturedQuadF(kHeadingSlot, 0.0, 0.0, 174.0, 43.0, 270.0, 100.0, 1.5);
        DrawVeryHighContrastRows();
    } else {
        DrawTexturedQuad(kHeadingSlot, 0, 0, 174, 43, 313, 137);
        DrawTexturedQuad(kGreatscoreSlot, 0, 127, 189, 26, 306, 366);
        DrawRegularRows();
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void DrawOnlineStatusIcon() {
    if (!GameSettings.onlineScoresOn) return;
    int32_t s = GetOnlineScoresStatus();
    // Statuses outside the seven frames draw nothing.
    if (s < 0 || s > 6) return;
    // Frame s, texels x 1..24 and y 159 + 14 s .. 170 + 14 s, stretched
    // over x 389..412, y 26..37 in the current colour.
    DrawTexturedQuadF(kGreatscoreSlot, 1.0, 159.0 + 14.0 * s, 24.0, 12.0, 389.0, 26.0, 1.0);
}
