// The stage banners: the very-high-contrast block word after a fall, the
// result panel of word pictures, and the bottom strip with the scrolling
// result sentence.
#pragma once

constexpr int kHeadingSheetSlot = 222;     // "Delrubriker_tga.tga", sheets 0..6
constexpr int kReducedKeySheetSlot = 174;  // "Mantle_plattformar_tga.tga", second sheet

// The key caps of the result panel's rows, as the data builder letters them:
// the key that tries or plays again and the one that gives up or exits. The
// game-over prompt speaks the same keys.
constexpr const char* kAgainKeyCap = "SPACE";
constexpr const char* kLeaveKeyCap = "ESC";

void DrawStageBanners();
// How far left of the canvas's left edge the result sentence scrolls before
// it starts again (the negative of its left limit).
double ResultTickerWidth();
