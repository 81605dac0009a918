// The pointer scheme's button panel: which panel shows, and its fade.
#pragma once

#include <cstdint>

enum PointerPanelMode { PANEL_NONE = 0, PANEL_AFTER_FALL = 1, PANEL_TOP = 2, PANEL_PAUSE = 3 };

struct PointerSchemeStateRecord {
    int32_t frame;  // the panel's animation frame, 0..5
    int32_t mode;   // PointerPanelMode
    int32_t trail;  // index of the pointer trail, 0..4
};
extern PointerSchemeStateRecord PointerSchemeState;
extern double PointerPanelAlpha;  // 0..1
// The button under the pointer (0 none), set by the panel's drawing.
extern int32_t HoveredButton;
extern int32_t LastHoveredButton;
// Cleared whenever the after-fall panel opens or closes.
extern uint8_t AfterFallPanelFlag;

void UpdatePointerPanel(double dt);
// A new run starts with no panel, no hover and an empty pointer trail.
void ClearPointerPanel();
// The pointer's last five positions on the canvas, for the pointer light;
// PointerSchemeState.trail is the entry written last.
struct PointerTrailPoint {
    int32_t x, y;
};
constexpr int kPointerTrailLength = 5;
extern PointerTrailPoint PointerLightTrail[kPointerTrailLength];
