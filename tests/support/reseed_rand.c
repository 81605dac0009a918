// Preloaded into a program to start the C library's generator somewhere
// other than its default, as code that calls rand() before would.
#include <stdlib.h>

__attribute__((constructor)) static void ReseedRand(void) {
    srand(20261212u);
    for (int i = 0; i < 1000; i++) rand();
}
