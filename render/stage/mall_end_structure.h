// The structure that closes the Mall, and the story characters of the scenes.
#pragma once

#include <cstdint>

// The structure's reference line: backdrop depth 25048 on the screen.
double MallStructureLine();
void DrawMallStructureBack();
void DrawMallStructureFront();

// One story character as drawn: where it stands, its sheet half, its sheets
// by facing, its state and mood with the mood's time and frame.
struct StoryFigure {
    double x, y;
    int32_t frame;      // 0 or 1, the half of the sheet
    int32_t sheetLeft;  // texture slot when facing left, when facing right (signs ignored; 0 none)
    int32_t sheetRight;
    int32_t facing;     // 1 right
    int32_t state;      // 31: the figure is not drawn (its mood icon is)
    int32_t mood;
    double moodTime;
    int32_t moodFrame;
};
// A pair of story characters: the first hidden as a whole when `firstHidden`.
struct StoryPair {
    StoryFigure figure[2];
    bool firstHidden;
    double scroll;  // the scene's scroll with the view, added to the first figure's height
};
// Draws a pair by the rules of the scenes (block forms, mood icons, the
// second figure's late entrance in the ending on easy and hard).
void DrawStoryPair(const StoryPair& pair);
// Both characters of a scene actor record: 0 the intro, 1 the ending.
void DrawStoryCharacter(int record);
