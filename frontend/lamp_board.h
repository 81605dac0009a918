// The lamp board: the ring of 96 lamps along the bottom of the front-end
// screens, with its light patterns. Its state is kept in the settings.
#pragma once

#include <cstdint>

// One light-pattern record.
struct LampPatternRecord {
    uint32_t rows[4];  // lamp k of row r lit when bit k of rows[r] is set
    int32_t kind;      // 1 rotating, 2 blinking, 3 snake, 4 sparkle, 5 and 6 runners, 7 transition
    int32_t basePattern;
    int32_t headColumn, headStart;
    int32_t headRow, headRowStart;
    int32_t tailColumn, tailRow;
    int32_t tailDelay;
    int32_t snakeMode;
    int32_t direction;
    int32_t runLength, runsLeft;
    uint8_t hasTail, autoChange, canChange;
    double changeClock;
    double stepClock, stepPeriod;
};

// Sets the record up for its `kind`; true when the kind could be set up.
bool PickLightPattern(LampPatternRecord* record);
// Sets the record's step period and change time.
void SetLightPatternTiming(LampPatternRecord* record);
// True when any lamp of the board is broken.
bool AnyLampBroken();
// Repairs one randomly chosen broken lamp.
void RepairRandomLamp();

// The board takes pointer presses on the menus (lamps can be broken).
extern uint8_t LampBoardActive;
// The per-step tick of the board.
void UpdateLampBoard(LampPatternRecord* record, double dt);
// Breaks the lamp under the pointer.
void BreakLamp();
// The lamp ring around the menus, and the panel behind the non-menu
// front-end screens: its frame and its backdrop.
void DrawAwardStrip();
void DrawPanelFrame();
void DrawPanelBackdrop();
