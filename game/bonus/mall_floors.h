// The Mall's floors: their layout of floor pieces, holes, doors, robots,
// porters and lamps, and the shop rows of goods on them.
#pragma once

#include <cstdint>

#include "framework/positional_sound.h"

struct PlatformRecord;

// Floors 0..200; every index into MallFloors goes through MallFloor().
constexpr int kMallFloorCount = 201;
constexpr int kMallTopFloor = 200;

struct MallGoodsEntry {
    int32_t x;
    uint8_t code;  // 0..127, bit 7 set one time in twenty
};
struct MallShopRow {
    int8_t count;  // 1..3 goods
    MallGoodsEntry goods[3];
};
// The security camera hanging under a floor (slot j at x 203 + 40 j).
struct MallLamp {
    double presence;  // -1 or less: no camera (destroyed)
    double beamLevel; // = the drop speed
    double swing;     // hanging offset = the drop offset
    int32_t frame;    // 0..8
    uint8_t active;   // = the beam is on
    uint8_t hold;
    uint8_t state;    // 0 hanging, 10 falling, 1 fallen
    double frameTimer;
    double targetAngle;  // radians
    double angle;        // radians
    double dropCooldown;
    double beamTimer;
    int32_t targetFrame; // 0 or 8 while idle
    int32_t soundX;
    LoopSoundLink loop;
};

struct MallFloorRecord {
    uint32_t goodsMask;     // bit k: goods may stand at x 180 + 40 k
    int32_t number;         // counted from the bottom: 200 - index
    double depth;
    int8_t holeCount;       // 0..2
    int8_t holes[2];        // hole columns, left to right; a hole spans two columns
    uint8_t porter;         // porter index, 0 = none
    // The door over one of the holes, or null. Its variant is the floor's lock
    // state: 1 opens and shuts by itself, 2 stays shut until the floor's key
    // is taken, 3 opens once for the key (then 4, open for good).
    PlatformRecord* door;
    uint8_t blocked;        // no goods on this floor (laid as crumbling pieces)
    uint8_t freeByte;       // no goods on this floor or the one before
    uint8_t machine;        // a machine stands behind the floor (it reaches up past the floor above)
    uint8_t keyAllowed;     // a key may open this floor's door from any height
    uint8_t bandFlags[2];   // cleared by goods near x 420..520 and 275..410
    uint8_t robot;          // robot index standing on the floor, 0 = none
    int8_t shopRowCount;
    MallShopRow shopRows[2];
    MallLamp lamps[11];
    uint8_t camerasArmed;   // the floor's cameras drop on a hero passing under them
    uint8_t wrecked;        // the level line has torn the floor down (its slots are gone)
};
extern MallFloorRecord MallFloors[kMallFloorCount];
// The floor record, or null outside 0..200.
MallFloorRecord* MallFloor(int index);

// Robots stand on one-hole floors; records 1..29 are robots.
struct MallRobotRecord {
    double x, depth, homeX, targetX;
    double postX;  // where the robot walks to when it wakes
    double speedRamp, blinkTimer, frameTimer, eyeTimer;
    int32_t eyeFrame, frame, floor, facing, turnGoal, turnState;
    uint8_t active, homed, alarm, lightOn, announced;
    int32_t alarmChannel;
};
constexpr int kMallRobotCount = 30;
extern MallRobotRecord MallRobots[kMallRobotCount];

// Porters join the two holes of a floor; indexes 1..PorterCount are in use.
struct PorterRecord {
    int32_t x;     // left door x
    int32_t span;  // left door to right door
    int32_t row;   // the floor index
    int32_t frame;
    double depth;
    double frameTimer;
    uint8_t busy;       // the hero is being taken through it (= entered)
    uint8_t second;     // its sound has played
    uint8_t announced;
    LoopSoundLink hums[2];  // the hum of each door
};
constexpr int kPorterCount = 50;
extern PorterRecord Porters[kPorterCount];
extern int32_t PorterCount;
// The porter that has taken the hero (= PorterInView), 0 for none.
extern int32_t ActivePorter;

extern int32_t MallFloorCount;
extern uint32_t MallLoopChannel;  // the Mall's background loop (0 when it does not play)

// Lays floors 0..200 from the record index (the shop rows first); returns
// the index after the last record filled. Stops at the end of the table.
int LayMallFloors(int firstIndex);
// The shop rows of goods of every floor.
void ResetMallFloors();
// True when a robot of the floor walks across x.
bool RobotWalksAcross(int floor, double x);

// Clears the porters in use and the one that has taken the hero.
void ClearPorterCounts();
// The looping stage sound follows the hero's height above the floor line.
void UpdateMallLoopSound(double dt);
// A hero above the floor line bursts and rises.
void UpdateMallHeroRise(double dt);
// The porters' warning, frames, boxes and hums, and the centring of the hero
// on a door of the porter that has taken him.
void UpdatePorters(double dt);
// The floors reached (points, the end of the run at the last floor) and the
// security cameras under the floors.
void UpdateMallFloors(double dt);
void UpdateMallRobots(double dt);

struct ItemRecord;
struct HitBox;
// Keeps a newly placed item clear of other objects (in the Mall, clears the
// shelf goods under it) and marks it placed; the rect is the item's screen
// box and may be moved with it.
void CheckItemPlacement(ItemRecord* item, HitBox* rect);
