// The common end of every drawn frame, in a run and in the front end.
#pragma once

void FinishFrame();
