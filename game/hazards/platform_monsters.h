// The monsters that walk on platforms.
#pragma once

struct PlatformRecord;

// Animates the platform's monster for one step.
void UpdatePlatformMonster(PlatformRecord* p, double dt);
// The monster meets the hero on its platform.
void UpdateMonsterContact(PlatformRecord* p, double dt);
// Hell's hazards and pushers on a landing; true when a pusher threw the hero.
bool ApplyHellHazards(PlatformRecord* p, bool fresh);
// The hero left the platform: Hell's pusher is disarmed.
void DisarmHellPusher(PlatformRecord* p);
// The destruction sound of what a hit box held, with debris burst over the
// box (quiet: no sound).
void PlayHitBoxSound(int index, bool quiet);
