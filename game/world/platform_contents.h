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

// Per difficulty (very easy .. very hard).
extern const double BeltFrameRate[4];
extern const double CrumbleDelay[4];
extern const double TarSlowdown[4];

// Crumbling platforms spared in a row (a stand on a solid platform resets it).
extern int32_t SpareCounter;

// The kind's frame timers (belts, launchers).
void UpdateContentFrames(PlatformRecord* p, double dt);
// Attached objects, kind 93 and lasers.
void UpdateAttachedObjects(PlatformRecord* p, double dt);
// Spikes, boulder and arrow triggers, coffins, doors, the Game's opening
// piece and the dip of a platform that fired its arrows.
void UpdateContentTraps(PlatformRecord* p, double dt);
// A landing on a coffin whose lid is open ends the fall inside it.
void CatchHeroInCoffin(PlatformRecord* p, bool fresh, double dt);
// Launchers, belts, crumbling and timed platforms, attached objects and tar
// act on the standing hero; false when the hero was thrown off.
bool ActOnStandingHero(PlatformRecord* p, bool fresh, double dt);
// The hero is not on the platform this step: timed platforms and belts let go.
void EndContentStand(PlatformRecord* p, double dt);
// Whether a crumbling platform the hero stands on is spared this time.
bool ShouldSparePlatform(const PlatformRecord* p);
// A contact with a platform that does not crumble restarts the count of
// crumbling platforms spared in a row.
void ResetSpareCounter();
// Keeps the platform's own looping sound going at x, following its
// `depthLink` (no sound once that is cleared).
void KeepPlatformLoopSound(PlatformRecord* p, int32_t soundId, double x, double range, double base, double pitch,
                           double factor);
// The platform's own looping sound stops (the platform leaves play).
void ReleasePlatformLoopSound(PlatformRecord* p);
// Start values of a stage.
void ResetPlatformTraps();
