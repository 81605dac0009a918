// The drawing of one front-end frame.
#pragma once

// Draws and presents one front-end frame: the menus here, any other screen
// through the front end's own screen drawer.
void DrawFrontEndFrame();
