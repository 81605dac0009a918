// Process entry: the game takes no command-line arguments.
#include "framework/shell.h"
#include "platform/heap.h"

int main() {
    ConfigureHeap();
    return WinMain();
}
