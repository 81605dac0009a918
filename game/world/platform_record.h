// The platform record, its feature flags and content kinds, and the creation
// of a platform for a stage, a difficulty and the game-mode options.
#pragma once

#include <cstdint>

#include "framework/positional_sound.h"

struct PlatformExtension;
struct RoamingCreature;

// One platform of the run. Other names used for these fields elsewhere:
// flags = featureFlags, work3 = figureX, monsterOffset = creatureX,
// gridColumn = chaosTag, hitLeft/hitRight/hitTop/hitBottom = x0/x1/y0/y1,
// stage = contents (monster kind); a laser's direction is kept in `direction`
// (0..3), never in `variant`.
struct PlatformRecord {
    double x;              // left edge on the 800-wide canvas
    double depth;          // top edge in stage depth
    double work0;          // depth minus the stand offset of the kind
    double baseLevel;      // sprite height of the kind (24.0 on Mall platforms at creation)
    double monsterPace;    // factor of the platform monster's motion; Game actors: stun time
    double monsterOffset;  // monster x from the left edge; Game actors: target centre x
    double featureTimer;   // frame count as a double, or a feature's countdown
    double breakTimer;     // countdown of a crumbling platform once stood on
    double spikeTimer;     // 1.0 on timed spikes; Game actors: speed factor 1.0 .. 1.9
    double moveSpeed;      // speed of a moving platform per step; Game actors: sideways speed
    double moveTimer;      // time left before a vertical mover reverses
    double movePeriod;     // full period of a vertical mover
    double work1;          // Game actors: running-animation phase
    double work2;          // landing cooldown
    double work3;          // x of the attached object (0 = none)
    int32_t gridColumn;    // the Gates: lane column; Chaos: 69 tags a kind-3 monster
    int32_t gridRow;       // the Gates: lane row
    int32_t shiftState;    // 0 idle; moving, stopped and settled states of the update
    int32_t work4;
    double slideX;         // the Gates: sideways slide progress (-4 .. 4)
    double slideY;         // the Gates: vertical slide progress (-12 .. 12)
    uint8_t placed;
    uint8_t heroOn;
    uint8_t landed;        // 0 never, 1 landed and scored, 2 thrown by its launcher
    uint8_t removed;
    uint8_t counted;
    uint8_t sounded;
    uint8_t announced;
    PlatformExtension* extension;
    RoamingCreature* creatureLink;
    int32_t work9;         // loop-sound channel
    double hitLeft, hitRight, hitTop, hitBottom;
    int32_t work10;
    int32_t monsterPhase;  // -20 when a monster is placed
    double* depthLink;     // the depth the platform follows (its own at creation)
    uint32_t flags;        // feature flags below
    int32_t soundClass;    // landing-sound class 1 .. 11 (2 until the content is chosen)
    int32_t width;         // cells x 40
    int32_t direction;     // +1/-1 movers and monsters; 0..3 lasers; 0 coffins and clouds
    int32_t frameCount;    // Game actors: the ball's spin counter
    int32_t kind;          // content kind 1 .. 126
    int32_t cells;         // 1 .. 5
    int32_t spikeState;    // 4 at creation for timed spikes
    int32_t stage;         // stage style 0 .. 7
    int32_t variant;
    int32_t solidWidth;
    int32_t work11;
    // The platform's own looping sound (belts, lasers, sliders, sinking
    // platforms): its depth pointer follows `depthLink` and its y offset
    // `monsterPhase`, so clearing `depthLink` lets the sound stop.
    LoopSoundLink loop;
    LoopSoundLink monsterLoop;  // the walking monster's own looping sound
};

// Feature flags.
enum PlatformFlag : uint32_t {
    PlatformPlain = 1u << 0,
    PlatformMonster = 1u << 1,
    PlatformCrumbles = 1u << 4,
    PlatformSpikes = 1u << 5,
    PlatformObject = 1u << 6,
    PlatformLauncher = 1u << 7,
    PlatformMovesSideways = 1u << 8,
    PlatformMovesUpDown = 1u << 9,
    PlatformFloor = 1u << 10,
    PlatformLaser = 1u << 11,
    PlatformGateStart = 1u << 12,
    PlatformTar = 1u << 13,
    PlatformBelt = 1u << 14,
    PlatformShifter = 1u << 15,
    PlatformBoulderTrigger = 1u << 16,
    PlatformArrowTrigger = 1u << 17,
    PlatformTimed = 1u << 18,
    PlatformCoffin = 1u << 19,
    PlatformActor = 1u << 20,
    PlatformDoor = 1u << 21,
    PlatformCloud = 1u << 22,
    PlatformGoal = 1u << 23,
    PlatformFirst = 1u << 24,
    PlatformArrowFired = 1u << 25,
};

constexpr int kPlatformTableSize = 2700;
extern PlatformRecord PlatformTable[kPlatformTableSize];
extern int32_t PlatformCount;

// References into PlatformTable. The table is kept to the stretch around the
// view by compaction (CollectVisiblePlatforms): records inside the window
// move towards the front, the others are freed. References are plain
// pointers, and every compaction fixes each of them up at once
// (RelinkPlatformReferences, in the visible lists): a reference to a moved
// record follows it to its new slot, a reference to a freed record becomes
// null. Code that keeps a pointer to a platform, or to a field of one (as
// `depthLink` does), from one step to the next must have its fix-up added
// there; RelocatedPlatform and RelocatedPlatformField do the arithmetic.
// Fixed up today: depth links, the lane grid, HeroPlatform (the platform
// under the hero), LastRollerPlatform (the belt), CoffinPlatform, the owners of the
// collision boxes, the Mall's door pointers, loop-sound owners that live
// in a platform, the extension blocks' owners, the roaming creatures'
// targets, sources and hop targets, and the range of the stage bottom's
// platforms.
// PlatformRelocation holds, during that fix-up, the new slot of every old
// slot (-1 for a freed one).
extern int16_t PlatformRelocation[kPlatformTableSize];
// Where a pointer into the table points after the last compaction: the same
// field of the moved record, null when its record was freed; a pointer
// outside the table is returned as it is.
const void* RelocatedPlatformAddress(const void* address);
inline PlatformRecord* RelocatedPlatform(PlatformRecord* p) {
    return static_cast<PlatformRecord*>(const_cast<void*>(RelocatedPlatformAddress(p)));
}
template <typename T>
T* RelocatedPlatformField(T* field) {
    return static_cast<T*>(const_cast<void*>(RelocatedPlatformAddress(field)));
}
// The slot of a record in the table, or -1.
int PlatformSlot(const void* address);

// Per content kind 1..126: anchor x, anchor y, attachment class 0..3, extra.
struct ObjectAnchor {
    uint8_t anchorX;
    uint8_t anchorY;
    uint8_t attachClass;
    uint8_t extra;
};
extern const ObjectAnchor (&ObjectAnchorTable)[127];
// True when a platform of the kind can carry an attached object.
bool KindCanCarryObject(int kind);

// Game-mode options by index.
enum GameModeOption { MODE_TRAPS = 0, MODE_MOVING = 1, MODE_MONSTERS = 2, MODE_ITEMS = 3, MODE_DEBRIS = 4, MODE_DAMAGE = 5 };
int32_t GameModeValue(GameModeOption option);

// Fills one record. ordinal: place in the generated sequence (the Gates: the
// fixed cell kind; tutorial runs: the layout row); column: the Gates' grid
// column; stage: the stage style; opening: the platform the hero starts on.
PlatformRecord* InitPlatform(int ordinal, int column, PlatformRecord* p, double depth, int stage, bool opening);
// Turns a featured platform back into a plain one with new content.
void ResetPlatformContent(PlatformRecord* p);
// Strips what the traps, moving-platforms and monsters options switch off.
PlatformRecord* ApplyGameModesToPlatform(PlatformRecord* p);
