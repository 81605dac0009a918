// The devils of the heroine's difficulties.
#pragma once

#include <cstdint>

// A devil: its place on the screen (y from the top), its heading in degrees
// (0 moving up the screen, 180 down) and the heading it turns to.
struct DevilRecord {
    uint8_t active;
    double x, y;
    double frameTimer;
    double heading;
    double targetHeading;
    double speed;
    uint8_t frame;  // 0..7
};
constexpr int kDevils = 3;
extern DevilRecord Devils[kDevils];

void UpdateDevils(double dt);
// Places one devil; false when the spot was taken.
bool PlaceDevil();
void DrawDevils();
