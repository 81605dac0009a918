// The in-game HUD: the face-shaped frame with its eyes and teeth, the music
// gauge, the online icons and the bonus stages' counters, or in very high
// contrast the same information as untextured blocks.
#pragma once

#include <cstdint>

constexpr int kHudFramePicture = 2;  // "hud_mockup_tga.tga" among the tiled pictures
constexpr int kHudSheetSlot = 220;   // "hud_ogon_tga.tga": eyes, teeth, online icons
constexpr int kGaugeSheetSlot = 164; // "Core_tga.tga", second page
constexpr int kVoidPanelSlot = 248;  // "Void2_tga.tga"
constexpr int kFieldDigitsSlot = 154;  // "Field_gubbar_tga.tga"

// The music position the HUD read in its last drawing.
extern int64_t MusicPositionCache;

void DrawGameHud();
// The Void's counter: the run's recorded value once the fall has ended, else
// the depth reached.
uint32_t VoidCounterValue();
