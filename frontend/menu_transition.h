// The menu transition and the drawing of the front-end screens.
#pragma once

#include <cstdint>

// One laid-out character of a menu row (or a '*' symbol), recorded as the
// rows are laid out so that a menu change can animate the letters one by
// one: the old ones fall away, the new ones settle in.
struct MenuTextPiece {
    char character;
    double x, y;
    int32_t style;
    double colour[4];   // r <= -1: drawn in white at the alpha
    double bandBottom;  // the lower edge of the drawn band of the glyph (0..1)
    int32_t seed;
    int32_t number;
    double displacement;  // downwards, in pixels
    double speed;
    double delay;
    double sideSpeed;
    double sideOffset;
};
constexpr int kMenuTextPieces = 200;
struct MenuTransitionRecord {
    double timer;  // 0..65 units while a change runs
    int32_t oldMenu, newMenu;
    int32_t count;
    MenuTextPiece pieces[kMenuTextPieces];
};
extern MenuTransitionRecord MenuTransition;

// The menus' update: the menu-change animation, the pointer's idle
// repeat, the pending scan speed and control setting, and the menu scan.
void UpdateMenuTransition(double dt);
// A menu was built: the animation starts over with the new rows.
void StartMenuTransition();
// Clears the transition's rows, particles and timer.
void ClearMenuTransition();
void DrawMenuTransition();
void DrawTransitionMenuItems();
// The title sprite of a menu drawn at an alpha (nothing for menus without one).
void DrawMenuTitleSprite(int32_t menuId, double alpha);
void DrawTitleLogo();
void DrawMenuOnlineIcon();
// One whole frame of a non-menu screen, ended with the common frame end.
void DrawFrontEndScreen();

// The five turning lights of name entry (NameEntryLights).
void InitNameEntryLights();
void UpdateNameEntryLights(double dt);
