/*
 * Keeps up to five balloons on each of two hand points and moves each one as a pendulum standing
 * up from its hand. ComputeHeroHandPoints places the hands from the hero's pose and writes every
 * slot's string end (targetX, targetY). UpdateBalloons then swings each balloon, tests its next
 * string end against the string ends of its own hand and of the partner, applies the swing forces
 * and eases the drawn position and tilt towards those ends. PopBalloon starts a four-frame burst
 * that UpdateBalloons plays out before it frees the slot and lowers BalloonCount. CheckBalloonHits
 * pops balloons whose boxes meet hazard boxes, and in Chaos it also adds their boxes to the step's
 * list.
 */
#include "game/bonus/balloons.h"

#include <algorithm>
#include <cmath>

#include "framework/positional_sound.h"
#include "game/game_state.h"
#include "game/hero/hero.h"
#include "game/scenes/awards.h"
#include "game/world/collision_boxes.h"
#include "platform/rand15.h"

// Every public function here checks the hand index with ValidHand before it touches an element.
BalloonHand BalloonHands[kBalloonHands];
// Lowered when a burst's last frame ends in UpdateBalloons, and set to 0 by DropBalloons.
int32_t BalloonCount;
int32_t GuestScore;

namespace {

// Degrees to radians: every angle here is kept in degrees and converted only for sin and cos.
constexpr double kDegree = 3.141592 / 180.0;
// Every new balloon gets this radius, so two balloons bump when their string ends are closer than
// 24 px.
constexpr double kBalloonRadius = 12.0;
// A pop lasts kPopFrames x kPopFrameTime = 8 time units before the slot is freed.
constexpr double kPopFrameTime = 2.0;
constexpr int kPopFrames = 4;
constexpr int32_t kPopSound = 54;
constexpr int32_t kBalloonsPoppedCategory = 27;

// Hand offsets from the hero's x and y by pose: left x, left y, right x,
// right y. Standing poses 0..6 lean from left to right; 10.. and 20.. hang
// in the air, 30.. and 40.. fly sideways; the second of each pair is the
// first drawn mirrored.
struct HandOffsets {
    int8_t leftX, leftY, rightX, rightY;
};
constexpr int kPoses = 45;
// Indexed by the result of HeroPose; each entry is added to the hero's x and y to place a hand.
constexpr HandOffsets kHandTable[kPoses] = {
    {-8, 47, 53, 41}, {-9, 47, 54, 43}, {-10, 49, 55, 46}, {-11, 51, 56, 50}, {-10, 46, 55, 49},  // 0..4
    {-9, 43, 54, 47}, {-8, 41, 53, 47}, {-11, 51, 56, 50}, {-11, 51, 56, 50}, {-11, 56, 55, 42},  // 5..9
    {-10, 59, 54, 38}, {-11, 51, 56, 50}, {-11, 52, 56, 48}, {-11, 53, 55, 46}, {-11, 56, 55, 42},  // 10..14
    {-10, 59, 54, 38}, {-11, 51, 56, 50}, {-11, 51, 56, 50}, {-11, 51, 56, 50}, {-11, 51, 56, 50},  // 15..19
    {-9, 38, 55, 59}, {-11, 50, 56, 51}, {-11, 48, 56, 52}, {-10, 46, 56, 53}, {-10, 42, 56, 56},   // 20..24
    {-9, 38, 55, 59}, {-11, 51, 56, 50}, {-11, 51, 56, 50}, {-11, 51, 56, 50}, {-11, 51, 56, 50},   // 25..29
    {-6, 50, 57, 37}, {-5, 52, 58, 35}, {-7, 49, 57, 39}, {-9, 47, 55, 42}, {-8, 41, 53, 47},       // 30..34
    {-11, 51, 56, 50}, {-11, 51, 56, 50}, {-11, 51, 56, 50}, {-11, 51, 56, 50}, {-11, 51, 56, 50},  // 35..39
    {-12, 37, 51, 50}, {-13, 35, 50, 52}, {-12, 39, 52, 49}, {-10, 42, 54, 47}, {-8, 47, 53, 41},   // 40..44
};
// Fast walk frames 0..6 pick poses 30..34, or 40..44 when moving left.
constexpr int kFastSequence[7] = {4, 0, 1, 0, 4, 2, 3};
// Hanging frames 0..11: the first six give poses in 11..15, the last six poses in 21..25.
constexpr int kHangSequence[12] = {1, 3, 4, 5, 4, 3, 1, 3, 4, 5, 4, 3};

bool ValidHand(int hand) { return hand >= 0 && hand < kBalloonHands; }

// Moves value towards target by step, not past it.
void Approach(double& value, double target, double step) {
    // When value already equals target, the else branch leaves it there.
    if (value < target)
        value = std::min(target, value + step);
    else
        value = std::max(target, value - step);
}

// Standing: the lean is clamped to ±12, truncated, and divided by 4 with truncation towards zero,
// so leans from -3 to 3 give pose 3, -12 gives 0 and 12 gives 6. In the air the walk frame picks
// the pose: a sideways speed of 2 or more either way uses kFastSequence, anything slower uses the
// hanging sequence, and out-of-range frames fall back to 0.
int HeroPose() {
    if (HeroStanding) {
        int lean = static_cast<int>(std::clamp(HeroLean, -12.0, 12.0));
        return std::clamp(lean / 4 + 3, 0, 6);
    }
    int frame = HeroWalkFrame;
    if (std::fabs(HeroState.speedX) >= 2.0) {
        int pose = kFastSequence[frame >= 0 && frame <= 6 ? frame : 0] + 30;
        return HeroState.speedX < 0.0 ? pose + 10 : pose;
    }
    // Example: frame 8 reads kHangSequence[8] = 4 and adds 20, giving pose 24.
    if (frame < 0 || frame > 11) frame = 0;
    return kHangSequence[frame] + (frame >= 6 ? 20 : 10);
}

// True when the balloon at (x, y) meets another balloon of the hand or of
// the partner: the other takes 40 % of the swing, this one swings back at 40 %.
bool Bump(BalloonHand& hand, int slot, int partner, double x, double y) {
    // The test uses the other balloons' string ends from the last ComputeHeroHandPoints, not their
    // drawn positions.
    BalloonSlot& b = hand.slots[slot];
    for (int h = 0; h < kBalloonHands; h++) {
        BalloonHand& other = BalloonHands[h];
        // A partner of -1 matches no index, so then only the balloon's own hand is searched.
        if (&other != &hand && h != partner) continue;
        for (int s = 0; s < kBalloonSlots; s++) {
            BalloonSlot& o = other.slots[s];
            if (!o.active || &o == &b) continue;
            double dx = o.targetX - x, dy = o.targetY - y;
            if (std::sqrt(dx * dx + dy * dy) < b.radius + o.radius) {
                // Only the first contact found counts: with b swinging at 1.5, the other gains 0.6
                // and b turns to -0.6.
                o.swingSpeed += 0.4 * b.swingSpeed;
                b.swingSpeed *= -0.4;
                return true;
            }
        }
    }
    return false;
}

// Pushes the swing speed back towards upright, harder the further out the angle is: by 0.2 per
// unit beyond 90 degrees, by 0.05 from 45 to 90, and inside 45 by 0.01, which turns into a slowing
// when the speed is already 2 towards upright. k scales these pushes but not the near-upright
// damping. Example: an angle of -100 at dt 1 and k 1 adds 0.2.
void ApplyForces(BalloonSlot& b, double a, double dt, double k) {
    double& v = b.swingSpeed;
    if (a < -90.0) v += 0.2 * dt * k;
    else if (a < -45.0) v += 0.05 * dt * k;
    else if (a < 0.0) v += (v >= 2.0 ? -0.01 : 0.01) * dt * k;
    else if (a > 90.0) v -= 0.2 * dt * k;
    else if (a > 45.0) v -= 0.05 * dt * k;
    else if (a > 0.0) v -= (v <= -2.0 ? -0.01 : 0.01) * dt * k;
    // Damped near upright.
    if (a > -30.0 && a < 0.0 && v < 0.0) v += 0.02 * dt;
    if (a > 0.0 && a < 30.0 && v > 0.0) v -= 0.02 * dt;
    // While the hero is not standing, every balloon gets an extra pull of 0.05 per unit towards
    // upright.
    if (!HeroStanding) {
        if (a < 0.0) v += 0.05 * dt * k;
        if (a > 0.0) v -= 0.05 * dt * k;
    }
}

}  // namespace

// Resets the whole hand, slots included, but leaves BalloonCount as it is.
void InitBalloonHand(int hand, double x, double y, double stringLength, int handId) {
    if (!ValidHand(hand)) return;
    BalloonHand& h = BalloonHands[hand];
    h = BalloonHand{};
    h.x = x;
    h.y = y;
    h.stringLength = stringLength;
    h.handId = handId;
}

void DropBalloons() {
    for (BalloonHand& h : BalloonHands)
        for (BalloonSlot& b : h.slots) b = BalloonSlot{};
    BalloonCount = 0;
}

bool HasFreeBalloonSlot(int hand) {
    if (!ValidHand(hand)) return false;
    for (const BalloonSlot& b : BalloonHands[hand].slots)
        if (!b.active) return true;
    return false;
}

// The new angle is 30 degrees past the extreme angle on its side, measured from 0. With balloons
// at -30 and 10, direction 4 gives 40 and any other value gives -60; with no balloons it gives
// ±30. When all five slots are active, nothing is added.
void AddBalloon(int hand, int32_t direction, int32_t colour, double x, double y) {
    if (!ValidHand(hand)) return;
    BalloonHand& h = BalloonHands[hand];
    double edge = 0.0;
    for (const BalloonSlot& b : h.slots)
        if (b.active) edge = direction == 4 ? std::max(edge, b.angle) : std::min(edge, b.angle);
    for (int s = 0; s < kBalloonSlots; s++) {
        BalloonSlot& b = h.slots[s];
        if (b.active) continue;
        b = BalloonSlot{};
        b.active = 1;
        b.angle = direction == 4 ? edge + 30.0 : edge - 30.0;
        // Two thirds of the hand's length plus a random part below one third: for a hand length of
        // 90 that is 60 plus Rand15() % 30, and slots 3 and 4 add 36 more.
        int third = static_cast<int>(h.stringLength / 3.0);
        b.stringLength = 2.0 * h.stringLength / 3.0 + (third > 0 ? Rand15() % third : 0);
        if (s >= 3) b.stringLength += 0.4 * h.stringLength;
        b.radius = kBalloonRadius;
        // Recomputes every string end, this balloon's included, now that its angle and length are
        // set; its drawn position then starts at x, y and eases towards that end in
        // UpdateBalloons.
        ComputeHeroHandPoints();
        b.x = x;
        b.y = y;
        b.colour = colour;
        return;
    }
}

void RaiseBalloons(int hand, double dt) {
    if (!ValidHand(hand)) return;
    // A positive swing speed raises the angle, which moves the balloon to the right.
    for (BalloonSlot& b : BalloonHands[hand].slots)
        if (b.active) b.swingSpeed += 0.005 * dt;
}

void UpdateBalloons(int hand, int partner, double dt) {
    if (!ValidHand(hand)) return;
    BalloonHand& h = BalloonHands[hand];
    BalloonSlot* slots = h.slots;
    // With slots 0..2 all held, slot 1 gets 1.4 times the swing forces.
    bool steadied = slots[0].active && slots[1].active && slots[2].active;
    for (int s = 0; s < kBalloonSlots; s++) {
        BalloonSlot& b = slots[s];
        if (!b.active) continue;
        if (b.popping) {
            // A popping balloon holds up the rest of its hand for the step.
            b.popTimer -= dt;
            // With dt 0.5 each frame lasts four steps; adding to the remainder rather than
            // resetting keeps the frame length independent of dt.
            if (b.popTimer > 0.0) return;
            b.popFrame++;
            b.popTimer += kPopFrameTime;
            if (b.popFrame >= kPopFrames) {
                b.active = 0;
                BalloonCount--;
            }
            return;
        }
        // The trial angle's string end goes to Bump. On contact the angle keeps its old value and
        // the forces are skipped, because Bump has already reversed the speed.
        double a = b.angle + b.swingSpeed * dt;
        double nx = h.x + std::sin(a * kDegree) * b.stringLength;
        double ny = h.y - std::cos(a * kDegree) * b.stringLength;
        if (!Bump(h, s, partner, nx, ny)) {
            b.angle = a;
            ApplyForces(b, a, dt, s == 1 && steadied ? 1.4 : 1.0);
        }
        // The limit holds after both forces and bumps, so the tilt target stays within ±30.
        b.swingSpeed = std::clamp(b.swingSpeed, -2.0, 2.0);
        b.tiltTarget = b.swingSpeed * 15.0;
        Approach(b.tilt, b.tiltTarget, 4.0 * dt);
        // Drawn positions follow the string ends at up to 7 px per unit of dt.
        Approach(b.x, b.targetX, 7.0 * dt);
        Approach(b.y, b.targetY, 7.0 * dt);
    }
}

bool PopBalloon(int hand, int slot) {
    if (!ValidHand(hand) || slot < 0 || slot >= kBalloonSlots) return false;
    BalloonSlot& b = BalloonHands[hand].slots[slot];
    if (!b.active || b.popping) return false;
    // The burst starts at frame 0 with a full frame time, and its sound plays at the drawn
    // position.
    b.popping = 1;
    b.popFrame = 0;
    b.popTimer = kPopFrameTime;
    PlayPositionalSound(kPopSound, b.x, b.y, 0.0, 500.0, 0.0, 1.0);
    AddAwardProgress(kBalloonsPoppedCategory, 1, false);
    return true;
}

void CheckBalloonHits(int hand) {
    if (!ValidHand(hand)) return;
    BalloonHand& h = BalloonHands[hand];
    for (int s = 0; s < kBalloonSlots; s++) {
        BalloonSlot& b = h.slots[s];
        if (!b.active) continue;
        // The box is 30 px wide and reaches from 35 px to 5 px above the drawn y.
        HitBox box{b.x - 15.0, b.x + 15.0, b.y - 35.0, b.y - 5.0};
        if (ChaosMode) {
            // The ceiling line is the game step's sweep line: the top of the
            // view while the fall goes on.
            if (box.y0 < GameOverSweep && PopBalloon(hand, s)) continue;
            // Any balloon not popped by the line gets a box, including one already bursting; its
            // id packs slot and hand id, so slot 2 of hand id 1 gives 12.
            AddHitBox(box.x0, box.x1, box.y0, box.y1, HITBOX_BALLOON, nullptr, s + 10 * h.handId);
        }
        // Only boxes within the list's capacity are read, and the loop stops as soon as a hazard
        // starts the burst.
        int count = std::min(HitBoxCount, kHitBoxCapacity);
        for (int i = 0; i < count && !b.popping; i++)
            if (HitBoxKinds[i] == HITBOX_HAZARD && BoxesMeet(HitBoxes[i], box)) PopBalloon(hand, s);
    }
}

void ComputeHeroHandPoints() {
    // In Chaos only hand 0 moves, to a fixed offset from the hero; hand 1 keeps its last point.
    if (ChaosMode) {
        BalloonHands[0].x = HeroState.x + 20.0;
        BalloonHands[0].y = HeroState.y + 10.0;
    } else {
        int pose = HeroPose();
        if (pose < kPoses) {
            const HandOffsets& o = kHandTable[pose];
            BalloonHands[0].x = HeroState.x + o.leftX;
            BalloonHands[0].y = HeroState.y + o.leftY;
            BalloonHands[1].x = HeroState.x + o.rightX;
            BalloonHands[1].y = HeroState.y + o.rightY;
        }
    }
    // String ends are written for every slot, inactive ones too, so a new balloon finds its end
    // ready.
    for (BalloonHand& h : BalloonHands)
        for (BalloonSlot& b : h.slots) {
            b.targetX = h.x + std::sin(b.angle * kDegree) * b.stringLength;
            b.targetY = h.y - std::cos(b.angle * kDegree) * b.stringLength;
        }
}
