// The collision boxes of the world step: one flat list rebuilt from nothing
// every step, the item boxes, the per-platform pass that drives movers,
// monsters, creatures, laser jets and platform pieces, and the platform-motion
// queries.
#pragma once

#include <cstdint>

struct PlatformRecord;

// Box kinds.
enum HitBoxKind : int32_t {
    HITBOX_ITEM = 1,
    HITBOX_PLATFORM = 2,    // owner set
    HITBOX_STAGE_BOTTOM = 3,
    HITBOX_HAZARD = 4,      // platform features, laser jets, arrows in Chaos, cherubs
    HITBOX_BALLOON = 5,     // Chaos
    HITBOX_SENTRY = 6,
    HITBOX_PORTER = 7,      // item index = porter
};

// Left, right, top, bottom in screen coordinates of the step (y from the top
// of the view).
struct HitBox {
    double x0, x1, y0, y1;
};
// Two boxes meet when they overlap as closed intervals on both axes:
// touching edges meet.
inline bool BoxesMeet(const HitBox& a, const HitBox& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Room for every box a step can make: every platform of the table with its
// feature boxes, every item, sentry, porter, cherub, arrow and balloon. The
// list keeps each box in a slot of its own, so none is ever overwritten.
constexpr int kHitBoxCapacity = 16384;

extern HitBox HitBoxes[kHitBoxCapacity];
extern int32_t HitBoxKinds[kHitBoxCapacity];
extern PlatformRecord* HitBoxOwnerPlatform[kHitBoxCapacity];
extern int32_t HitBoxItemIndex[kHitBoxCapacity];
extern int32_t HitBoxCount;  // entries 0 .. HitBoxCount - 1 count

// The shared countdown of the roaming-creature spawn chance (reset by the
// stage start).
extern double CreatureSpawnTimer;

// Appends one box; every producer goes through here. Returns its index.
int AddHitBox(double x0, double x1, double y0, double y1, int32_t kind, PlatformRecord* owner, int32_t itemIndex);

// One kind-1 box per item near the view.
void AddItemCollisionBoxes();
// The per-platform pass of the world step.
void UpdatePlatformCollisionBoxes(double dt);
void UpdateExtensionPieces(PlatformRecord* p, double dt);

// True when the platform may move by (dx, dy): nothing but its own boxes and
// the items lies within its widened, moved box.
bool CanMovePlatform(const PlatformRecord* p, double dx, double dy);
// True when the moved box meets no other platform's box.
bool PlatformMoveIsClear(const PlatformRecord* p, double dx, double dy);
// The owner of the first other platform box the moved box meets, or none.
PlatformRecord* FindOverlappingPlatform(const PlatformRecord* p, double dx, double dy);
// Moves the platform, its own boxes and its attached object.
void MovePlatform(PlatformRecord* p, double dx, double dy);
