// The least a program can do to show a picture here: SDL2 opens an 800 x 600
// OpenGL window, three frames are cleared and presented, and the program
// says so on its standard output and waits to be killed. The start-up
// benchmark times it beside the game and reads its resident set while it
// waits.
#include <SDL.h>
#include <SDL_opengl.h>
#include <unistd.h>

#include <cstdio>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    for (int frame = 0; frame < 3; frame++) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.2265625f, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    }
    glFinish();
    std::puts("drawn");
    std::fflush(stdout);
    // Killed by the benchmark once it has read the resident set.
    for (;;) pause();
}
