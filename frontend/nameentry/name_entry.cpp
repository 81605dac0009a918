#include "frontend/nameentry/name_entry.h"

// Stand-ins until name entry lands.
void PromptNameEntry() {}
void RouteNameEntryEvent(InputEventRecord) {}
void NameEntryScreenStep(double) {}
