// The lamp board: the ring of 96 lamps along the bottom of the front-end
// screens, with its light patterns. Its state is kept in the settings
// (levels, broken lamps and the pattern record); the next pattern of a
// transition and the lamp under the pointer live here.
#pragma once

#include <cstdint>

constexpr int kLampRows = 4;
constexpr int kLampsPerRow = 24;
constexpr int kLampRingSize = kLampRows * kLampsPerRow;
constexpr int kLampTransitionMax = 130;
constexpr int32_t kLampBreakSound = 196;
// "Bell_tga.tga": the lamp sheet (eight level pictures, four broken bulbs)
// and the score tables' footer strip and ornament.
constexpr int kLampSheetSlot = 80;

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
    int32_t direction;  // 3 backwards, 4 forwards, 8 a runner of kind 6 has finished
    int32_t runLength, runsLeft;
    uint8_t hasTail, autoChange;
    // The pattern may change into the blinking or the sparkle; the title
    // entry and the return to the menus clear it (their "pattern byte").
    uint8_t canChange;
    double changeClock;
    double stepClock, stepPeriod;
};

// The next pattern while a transition runs, and the (row, lamp) pairs that
// still differ from it.
struct LampTransitionRecord {
    LampPatternRecord next;
    uint8_t pairs[kLampTransitionMax][2];
    int32_t count;
};
extern LampTransitionRecord LampTransition;

// The lamp the last drawn ring found under the pointer: row + 1 (0 none)
// and lamp.
struct LampUnderPointerRecord {
    int32_t row;
    int32_t lamp;
};
extern LampUnderPointerRecord LampUnderPointer;
// The ring is on the screen: set by DrawAwardStrip, cleared by
// ForgetLampUnderPointer when a frame goes without it.
extern uint8_t LampBoardActive;

// Sets the record up for its `kind`; true when the kind could be set up.
bool PickLightPattern(LampPatternRecord* record);
// Sets the record's step period and change time.
void SetLightPatternTiming(LampPatternRecord* record);
// Chooses a new kind: at once for a blinking pattern (and the first one),
// through a transition otherwise.
void ChangeLightPattern(LampPatternRecord* record, bool first);
// One step of the current kind.
void StepLightPattern(LampPatternRecord* record);
// The per-step tick: shimmer, fade, the change clock and the step clock.
void UpdateLampBoard(LampPatternRecord* record, double dt);

// The level 0..7 of a lamp from the three level planes.
int LampLevel(int row, int lamp);
bool LampBroken(int row, int lamp);
// True when any lamp of the board is broken.
bool AnyLampBroken();
// Breaks the lamp under the pointer (the last drawn ring's record).
void BreakLamp();
// Repairs one broken lamp chosen at random.
void RepairRandomLamp();

// The ring's lamp at ring position p (0..95, clockwise from the upper
// edge's left end) and the centre it is drawn at.
struct LampPlace {
    int row, lamp;
    double x, y;
    int brokenPicture;  // 0..3; -1 on the lower edge, which cannot break
};
LampPlace RingLampPlace(int position);
// The lamp whose pointer box holds canvas (x, y): row + 1 and lamp, or row 0.
LampUnderPointerRecord FindLampAt(double x, double y);

// Draws the ring and records the lamp under the pointer.
void DrawAwardStrip();
// The frame went without the ring: no lamp is under the pointer.
void ForgetLampUnderPointer();
// The dark-red frame around the panel of the non-menu screens.
void DrawPanelFrame();
// The black cover of the panel while the screen fades.
void DrawPanelBackdrop();
