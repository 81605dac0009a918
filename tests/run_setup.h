// The start of a harness run that does not depend on the backend: the
// settings, the run's modes and the seed, then the run's start as the state
// loop makes it (state 4, then 5). The scripted harness and the runs drawn
// in a real window both start their runs here.
#pragma once

#include "tests/run_harness.h"

void BeginHarnessRun(const HarnessRunSetup& setup);
