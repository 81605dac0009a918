// For the rest of the SDL backend (the event reader, focus queries): the
// main window, or null while there is none.
#pragma once

#include <SDL.h>

SDL_Window* SdlMainWindow();
