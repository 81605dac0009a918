// Process entry: the game takes no command-line arguments.
#include "framework/shell.h"

int main() { return WinMain(); }
