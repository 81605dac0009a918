// Process entry: the game takes no command-line arguments.
#include "framework/shell.h"
#include "platform/heap.h"
#include "platform/sys.h"

int main() {
    ConfigureHeap();
    // The game ends the way every other way out ends, without returning from
    // main: the exit handlers of the C and C++ runtimes and of the libraries
    // would run while the speech engine's, the sound output's and the
    // renderer's threads still live and write into what they tear down.
    Sys_Exit(WinMain());
}
