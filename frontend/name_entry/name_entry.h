// High-score name entry: the input phase that suits the control scheme of
// the run, its prompts, typed entry, the list of remembered names, the
// screen's Escape and Enter, and the hand-over of the finished name to the
// score tables.
#pragma once

#include <cstdint>

#include "framework/input.h"

// Chooses the phase by ControlScheme, prepares the state and queues the prompt.
void PromptNameEntry();
void PromptNameEntryBoard(bool scanned);
void PromptNameEntryTyped();
void PromptNameEntrySelect();
// Passes a front-end input event to the phase's handler.
void RouteNameEntryEvent(InputEventRecord& event);
// The name-entry screen's share of a front-end step.
void NameEntryScreenStep(double dt);
// Runs the current phase for one step; false once the entry is finished.
bool NameEntryStep(double dt);
// A switch press on the list of remembered names.
void SelectPlayerName(InputEventRecord& event);
// The list scan; false once a name is chosen.
bool NameSlotListStep(double dt);
// Keyboard input of typed entry.
void TypedNameKeyInput(const InputEventRecord& event);
// The server table a named score is submitted under, -1 when the run is
// not submitted.
int32_t NameSubmissionIndex();
