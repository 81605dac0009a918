// The monsters that walk on platforms: their walk, their attacks on the
// hero and Hell's pushers.
#pragma once

#include "game/hazards/monster_animation.h"

struct PlatformRecord;

// Jump speeds of the Bedrock jumper by difficulty.
extern const double PusherSpring[4];

// The monster walks and meets the hero on its platform (once a step).
void UpdateMonsterContact(PlatformRecord* p, double dt);
// Hell's pushers and hidden objects on a standing hero; true when a pusher
// threw the hero off.
bool ApplyHellHazards(PlatformRecord* p, bool fresh);
// The hero is not on the platform: Hell's pusher is disarmed.
void DisarmHellPusher(PlatformRecord* p);
