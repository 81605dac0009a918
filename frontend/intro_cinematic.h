// The intro cinematic's frame: the intro picture, the cover, the
// time-and-place captions (each spoken once), the scene objects, the devils,
// debris and sparks, and the dialogue bubbles.
#pragma once

// One frame of the intro, drawn from the cinematic clock and the scene state.
void DrawCinematic();
// The caption lines; speaks each line the first time it shows, in order.
void DrawCinematicCaptions();
// The moving objects of the intro scene.
void DrawCinematicScene();
// The dialogue bubbles of the intro and of the scenes.
void DrawDialogueBubbles();

// The alpha of caption line i (0..5) at a cinematic clock time, 0 when the
// line is not shown.
double CaptionAlpha(int line, double clock);
