// The structure that closes the Mall, and the story characters of the scenes.
#pragma once

void DrawMallStructureBack();
void DrawMallStructureFront();
// Both characters of a scene actor record: 0 the intro, 1 the ending.
void DrawStoryCharacter(int record);
