// High-score name entry.
#pragma once

#include "framework/input.h"

void PromptNameEntry();
// Passes a front-end input event to the phase's handler.
void RouteNameEntryEvent(InputEventRecord event);
// The name-entry screen's share of a front-end step.
void NameEntryScreenStep(double dt);
