/*
 * Decides whether a run can enter the global tables and shows the online state as coloured squares
 * at the top right of the canvas. The optional first square shows the lag class, turned red when
 * the run cannot go online; the second shows the online client's status.
 */
#include "render/hud/online_badge.h"

#include "framework/progress.h"
#include "framework/settings.h"
#include "game/game_state.h"
#include "game/run/game_frame.h"
#include "render/colour.h"
#include "render/hud/hud_quads.h"
#include "scores/online/online_client.h"
#include "scores/online/online_state.h"
#include "scores/score_blocks.h"

namespace {

struct Colour {
    double r, g, b;
};
constexpr Colour kGreen = {0.3, 1.0, 0.3}, kYellow = {1.0, 1.0, 0.3}, kOrange = {1.0, 0.75, 0.0},
                 kRed = {1.0, 0.3, 0.3}, kGrey = {0.3, 0.3, 0.3}, kWhite = {1.0, 1.0, 1.0},
                 kMagenta = {1.0, 0.3, 1.0};

void DrawSquare(double left, Colour c) {
    SetDrawColor(c.r, c.g, c.b, 1.0);
    // Each square is 53 x 40 pixels, starting 5 pixels below the top.
    DrawBox(left, 5, left + 53, 45);
}

}  // namespace

bool RunCannotGoOnline() {
    const uint8_t* markers = ProgressBlock.unlockMarkers;
    // The second table matters only when these two marker bytes hold exactly these values.
    const bool secondTableNeeded = markers[19] == 0x53 && markers[20] == 0xDE;
    return GlobalServerTimes[0] == 0 || (GlobalServerTimes[13] == 0 && secondTableNeeded) || !OnlineRunValid ||
           RequestsBlocked;
}

void DrawOnlineStatusBadge(int32_t withDetail) {
    if (!GameSettings.onlineScoresOn) return;
    if (withDetail) {
        static constexpr Colour kByClass[4] = {kGreen, kYellow, kOrange, kRed};
        // A lag class outside 0..3 shows grey.
        Colour c = LagClass >= 0 && LagClass < 4 ? kByClass[LagClass] : kGrey;
        if (RunCannotGoOnline()) c = kRed;
        DrawSquare(682, c);
    }
    static constexpr Colour kByStatus[7] = {kGreen, kYellow, kGrey, kWhite, kOrange, kRed, kMagenta};
    const int32_t s = GetOnlineScoresStatus();
    // Status values outside 0..6, including negative ones, fall back to grey.
    DrawSquare(740, s >= 0 && s < 7 ? kByStatus[s] : kGrey);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}
