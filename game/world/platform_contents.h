// What a platform's content kind and feature flags do in its step: the
// kind's geometry, frame timers, traps and the effects on a standing hero.
#pragma once

#include <cstdint>

struct PlatformRecord;

// Hit width, sprite height and stand offset of the platform's kind, with
// the exceptions of the Mall's pieces, tar and the Crypt's launchers.
struct KindGeometry {
    int32_t width;
    int32_t height;
    int32_t standOffset;
};
KindGeometry PlatformKindGeometry(const PlatformRecord* p);

// The kind's frame timers (belts, launchers, lasers).
void UpdateContentFrames(PlatformRecord* p, double dt);
// Attached objects, kind 93 and lasers.
void UpdateAttachedObjects(PlatformRecord* p, double dt);
// Spikes, boulder and arrow triggers, coffins and doors.
void UpdateContentTraps(PlatformRecord* p, double dt);
// A landing on a coffin whose lid is open ends the fall inside it.
void CatchHeroInCoffin(PlatformRecord* p, bool fresh);
// Launchers, belts, crumbling and timed platforms, attached objects and tar
// act on the standing hero; false when the hero was thrown off.
bool ActOnStandingHero(PlatformRecord* p, bool fresh, double dt);
// The hero is not on the platform this step: timed platforms and belts let go.
void EndContentStand(PlatformRecord* p);
// A contact with a platform that does not crumble restarts the count of
// crumbling platforms spared in a row.
void ResetSpareCounter();
// The platform's own looping sound stops (the platform leaves play).
void ReleasePlatformLoopSound(PlatformRecord* p);
