// The devils of the heroine's difficulties.
#pragma once

// Places one devil; false when the spot was taken.
bool PlaceDevil();
void DrawDevils();
