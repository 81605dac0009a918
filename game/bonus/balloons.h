// Balloons and the hands that hold them: each balloon is a pendulum hanging
// upwards from a hand point of the hero, swinging, bumping into its
// neighbours and popping when something hits it.
#pragma once

#include <cstdint>

constexpr int kBalloonHands = 2;
constexpr int kBalloonSlots = 5;

struct BalloonSlot {
    double angle;         // degrees from straight up, negative to the left
    double swingSpeed;    // degrees per step, -2..2
    double stringLength;  // px from the hand point
    double radius;        // 12.0
    double x, y;          // drawn position (canvas)
    double targetX, targetY;  // the end of the string
    double tiltTarget;    // swing speed x 15
    double tilt;          // drawn tilt, follows the target
    double popTimer;      // time left of the current pop frame
    int32_t colour;       // colour frame 0..6
    int32_t popFrame;     // 0..3 while popping (the drawing's burst variant)
    uint8_t active;
    uint8_t popping;      // = the burst flag
};

struct BalloonHand {
    double x, y;          // hand point on the canvas
    double stringLength;  // base string length of the hand
    BalloonSlot slots[kBalloonSlots];
    int32_t handId;       // 0 or 1; balloon boxes carry slot + 10 x hand id
};
extern BalloonHand BalloonHands[kBalloonHands];

extern int32_t BalloonCount;  // balloons held; in the Game the home score
extern int32_t GuestScore;    // the Game's guest score

// Clears the hand and places its point (the stage start).
void InitBalloonHand(int hand, double x, double y, double stringLength, int handId);
// The hand's update of one step: pop frames, swing, bumps against the
// balloons of this hand and of the partner (-1 for none), easing.
void UpdateBalloons(int hand, int partner, double dt);
// The hero's hand points from his pose, and the string ends of every balloon.
void ComputeHeroHandPoints();
// Pops the hand's balloons that arrows and cherubs hit or, in Chaos, that
// rise above the ceiling line; in Chaos also adds the balloon boxes.
void CheckBalloonHits(int hand);
// The hero lets go of every balloon he holds (giving up): the hands are
// empty and none is held (in the Game, the home score goes).
void DropBalloons();
// True when one of the hand's five slots is free.
bool HasFreeBalloonSlot(int hand);
// Adds a balloon 30 degrees beyond the outermost one on the side of the
// direction (4 right, any other value left), of the colour frame at x, y.
void AddBalloon(int hand, int32_t direction, int32_t colour, double x, double y);
// A steady push to the right on every balloon of the hand.
void RaiseBalloons(int hand, double dt);
// Pops the balloon with its sound and the balloons award; false when there is
// no such balloon or it is popping already.
bool PopBalloon(int hand, int slot);
