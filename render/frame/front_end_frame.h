// The drawing of one front-end frame.
#pragma once

// Draws and presents one front-end frame: the menus over their background
// here, any other screen through the front end's own screen drawer.
void DrawFrontEndFrame();
// The title background behind the menus: the picture with its lightning
// flash and the rain, or the title in blocks at very high contrast.
void DrawMenuBackground();
// How strongly the lightning shows for a scene colour (0..255 each): 0 at
// the resting storm colour, 1 at full flash.
double LightningFlashStrength(const double sceneColor[3]);
