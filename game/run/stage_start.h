// The start of a run's first stage (also a background stage behind a
// front-end screen, a tutorial demonstration and the run after the intro).
#pragma once

// Modes: 100 the run after the intro scene, 101 keeps the gate block
// (tutorial), any other value a plain start.
enum StageStartMode { START_PLAIN = 1, START_AFTER_INTRO = 100, START_KEEP_GATES = 101 };

void StartStage(int mode);
// Records the current stage in the progress block's seen flags.
void RecordStageSeen();
// The seen-flag index of the current stage and mode.
int StageSeenIndex();
