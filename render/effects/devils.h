// The devils of the heroine's difficulties.
#pragma once

void UpdateDevils(double dt);
// Places one devil; false when the spot was taken.
bool PlaceDevil();
void DrawDevils();
