// How the process's heap hands memory to and from the system, set once at
// the start of the program before any thread runs.
#pragma once

void ConfigureHeap();
