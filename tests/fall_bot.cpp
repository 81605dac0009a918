#include "tests/fall_bot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/frame_statistics.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/landing.h"
#include "game/items/items.h"
#include "game/run/stage_bottom.h"
#include "game/world/platform_record.h"
#include "platform/sys_input.h"

namespace {

constexpr double kFeet = 85.0;           // the feet lie this far below the hero's y
constexpr double kMiddle = 22.0;         // the hero's middle from his x
constexpr double kFarBelow = 620.0;      // a landing deeper than this drops the platform
constexpr double kFallsOut = 610.0;      // a hero whose y passes this has fallen out
constexpr double kCeiling = 5.0;         // above this y the top of the view hurts
constexpr double kLeaveY = 190.0;        // riding up past this, look for the next landing
constexpr double kIdealSurface = 380.0;  // the landing that leaves a long ride and room below
constexpr double kLowLanding = 470.0;     // below this a landing leaves little room to fall on
constexpr double kLowestGivingWay = 320.0;  // the lowest landing on a platform that gives way
constexpr int kHorizon = 190;            // steps played forward
constexpr int kSettleSteps = 14;         // steps a landing is followed to its rest
constexpr double kSureLanding = 300.0;   // the cost of a landing worth leaving early for
constexpr double kPressedY = 70.0;       // this close to the top any landing will do
constexpr double kDodgeCost = 600.0;     // a landing on a shifter still to dodge rarely happens

// A platform as the plan sees it: where it is at the start of the plan and
// how it moves per step.
struct SeenPlatform {
    double x, depth;
    double bandLeft, bandRight;  // the contact band, from x
    double dx, dy;               // motion per step
    double carry;                // a belt's shift of the hero standing on it, per step
    double moveTimer, movePeriod;
    double lowX, highX;          // a sideways mover's turning points
    double cooldown;             // steps before it takes a fresh landing
    uint32_t flags;
    double width;
    bool breaking;
    bool dodges;                 // a shifter that has not yet made its one move
    bool swallows;               // its monster swallows a hero who stands in front of it
    bool lidOpen;                // a coffin whose lid has begun to open: it catches the hero
    bool under;                  // the hero stands on it now
};

struct DeadlyItem {
    double x, depth;
};

struct World {
    std::vector<SeenPlatform> platforms;
    std::vector<DeadlyItem> deadly;
    double view, scroll;
    double wallLeft, wallRight;
    double maxFall;
    int stepsPerFrame;
};

struct Outcome {
    int landed = -1;        // platform landed on (index into the seen list), -1 none
    int steps = 0;
    double surface = 0.0;   // its screen y at the landing
    double highest = 1e9;   // the hero's smallest y on the way
    bool fellOut = false;
    bool deadly = false;
    bool slidOff = false;   // came down on it but slid over its end
};

double Width(const PlatformRecord& p) { return p.solidWidth > 0 ? p.solidWidth : p.width; }

// The monster of the fourth variant swallows the hero whole.
bool Swallows(const PlatformRecord& p) { return (p.flags & PlatformMonster) && p.variant == 4; }

// What landing on a platform costs the hero, in the plan's units; negative
// when the plan must never land there.
double HazardCost(uint32_t flags, bool breaking, bool swallows, bool lidOpen) {
    if (((flags & PlatformCoffin) && lidOpen) || swallows) return -1.0;
    double cost = 0.0;
    if (flags & PlatformCoffin) cost += 400.0;  // shut, it throws the hero back up
    if (flags & PlatformSpikes) cost += 700.0;
    if (flags & PlatformLauncher) cost += 600.0;
    if (flags & PlatformMonster) cost += 450.0;
    if (flags & PlatformLaser) cost += 350.0;
    if (flags & (PlatformBoulderTrigger | PlatformArrowTrigger)) cost += 250.0;
    if (flags & PlatformTar) cost += 120.0;
    if (flags & (PlatformCrumbles | PlatformTimed)) cost += 260.0;
    if (flags & (PlatformBelt | PlatformShifter)) cost += 150.0;
    if (breaking) cost += 400.0;
    return cost;
}

World Look(double scroll, int stepsPerFrame) {
    World w;
    w.view = StageScroll.viewDepth;
    w.scroll = scroll;
    w.stepsPerFrame = std::max(1, stepsPerFrame);
    int column = StageIndex < kBonusStage ? std::clamp(HighestStage, 0, 6) : 7 + (DifficultyIndex & 3);
    int row = WallSetRow & 1;
    w.wallLeft = WallInsetLeft[row][column] + 155.0;
    w.wallRight = WallInsetRight[row][column] + 600.0;
    if (HeroState.bubbleTimer != 0.0) {
        w.wallLeft += 32.0;
        w.wallRight -= 32.0;
    }
    w.maxFall = HeroState.bubbleTimer != 0.0 ? 1.6 : 6.4;
    for (const PlatformRecord& p : PlatformTable) {
        if (p.removed || p.width <= 0) continue;
        double sy = p.depth - w.view;
        if (sy < -100.0 || sy > 900.0) continue;
        SeenPlatform s{};
        s.x = p.x;
        s.depth = p.depth;
        double width = Width(p);
        ContactBand band = HeroContactBand(&p, static_cast<int>(width));
        s.bandLeft = band.left - p.x;
        s.bandRight = band.right - p.x;
        s.width = width;
        s.flags = p.flags;
        s.breaking = p.breakTimer > 0.0;
        s.swallows = Swallows(p);
        s.lidOpen = (p.flags & PlatformCoffin) && p.direction > 1;
        // A shifter dodges a hero coming down on it, once, to a place of its
        // own choosing.
        s.dodges = (p.flags & PlatformShifter) && p.shiftState != 3 && (FrozenState == 0 || ChaosMode);
        s.cooldown = p.work2;
        s.under = HeroStanding && HeroPlatform == &p;
        if (p.flags & PlatformBelt) s.carry = (p.variant == 0 ? -1.0 : 1.0) * ((DifficultyIndex & 3) + 1);
        bool frozen = FrozenState != 0 && !ChaosMode;
        if ((p.flags & PlatformMovesSideways) && !frozen) {
            s.dx = p.direction == -1 ? -p.moveSpeed : p.moveSpeed;
            s.lowX = 150.0;
            s.highX = 650.0 - p.width;
        }
        if ((p.flags & PlatformMovesUpDown) && !frozen) {
            s.dy = p.direction == 1 ? p.moveSpeed : -p.moveSpeed;
            s.moveTimer = p.moveTimer;
            s.movePeriod = p.movePeriod;
        }
        w.platforms.push_back(s);
    }
    // The deadly item as it floats in the stage (its done byte is no guide:
    // an item out of play lies far above the view).
    for (const ItemRecord& item : ItemTable)
        if (item.kind == ITEM_DEATH && item.depth > w.view - 200.0) w.deadly.push_back({item.x, item.depth});
    return w;
}

int Steer(double x, double vx, double aim) {
    double rest = x + kMiddle + vx * std::fabs(vx) / 0.8;
    if (rest < aim - 3.0) return 1;
    if (rest > aim + 3.0) return -1;
    return 0;
}

// Plays the plan forward: walk off in walkOff's direction while standing on
// the platform under the hero, then steer the hero's middle for aim.
Outcome Play(World w, int walkOff, double aim) {
    Outcome out;
    double x = HeroState.x, y = HeroState.y, vx = HeroState.speedX, vy = HeroState.fallSpeed;
    int standing = -1;
    for (size_t i = 0; i < w.platforms.size(); i++)
        if (w.platforms[i].under) standing = static_cast<int>(i);
    const int start = standing;
    double view = w.view;
    int dir = 0;
    int settle = 0;
    for (int t = 0; t < kHorizon; t++) {
        if (t % w.stepsPerFrame == 0) {
            if (out.landed >= 0) {
                const SeenPlatform& p = w.platforms[out.landed];
                dir = Steer(x, vx, p.x + (p.bandLeft + p.bandRight) / 2.0 + kMiddle);
            } else {
                dir = standing >= 0 && standing == start ? walkOff : Steer(x, vx, aim);
            }
        }
        // Steering.
        if (dir < 0) {
            if (vx > -4.8) vx -= 0.4;
        } else if (dir > 0) {
            if (vx < 4.8) vx += 0.4;
        } else {
            if (vx > 0.0) vx -= 0.4;
            else if (vx < 0.0) vx += 0.4;
        }
        if (std::fabs(vx) < 0.4) vx = dir == 0 ? 0.0 : vx;
        // The view, then the fall and the sideways move within the walls.
        view += w.scroll;
        if (standing < 0) {
            if (vy < w.maxFall) vy += 0.4;
            y += vy;
        } else {
            vy = 0.0;
        }
        x = std::clamp(x + vx, w.wallLeft, w.wallRight);
        // Contact: the first platform in table order whose band holds the hero.
        int was = standing;
        standing = -1;
        for (size_t i = 0; i < w.platforms.size(); i++) {
            const SeenPlatform& p = w.platforms[i];
            double sy = p.depth - view;
            double feet = y + kFeet;
            bool fresh = static_cast<int>(i) != was;
            if (!(p.x + p.bandLeft < x && x < p.x + p.bandRight)) continue;
            if (!(sy - 5.0 < feet && feet < sy + 15.0) || vy < 0.0) continue;
            if (fresh && (p.cooldown > 0.0 || sy > kFarBelow)) continue;
            standing = static_cast<int>(i);
            y = sy - kFeet;
            break;
        }
        // The movers move after the contact, carrying a hero who stands on one.
        for (size_t i = 0; i < w.platforms.size(); i++) {
            SeenPlatform& p = w.platforms[i];
            if (p.dx != 0.0) {
                if ((p.dx < 0.0 && p.x + p.dx <= p.lowX) || (p.dx > 0.0 && p.x + p.dx >= p.highX)) {
                    p.dx = -p.dx;
                } else {
                    p.x += p.dx;
                    if (static_cast<int>(i) == standing) x += p.dx;
                }
            }
            if (static_cast<int>(i) == standing) x += p.carry;
            if (p.dy != 0.0) {
                p.depth += p.dy;
                p.moveTimer -= 1.0;
                if (p.moveTimer <= 0.0) {
                    p.dy = -p.dy;
                    p.moveTimer += p.movePeriod;
                }
            }
            p.cooldown -= 1.0;
        }
        out.highest = std::min(out.highest, y);
        for (const DeadlyItem& d : w.deadly) {
            double iy = d.depth - view;
            // The item's box against the hero's widest (the crouch on landing).
            if (x - 40.0 < d.x + 18.0 && d.x - 18.0 < x + 90.0 && y - 5.0 < iy + 28.0 && iy - 18.0 < y + 92.0)
                out.deadly = true;
        }
        if (standing >= 0 && standing != start && out.landed < 0) {
            out.landed = standing;
            out.steps = t + 1;
            out.surface = y + kFeet;
            settle = kSettleSteps;
        }
        if (out.landed >= 0) {
            // After the landing the hero comes to rest on the platform (the
            // speed decays by 0.4 a step, braking is no faster).
            if (standing != out.landed) {
                out.slidOff = true;
                return out;
            }
            if (--settle == 0) return out;
            continue;
        }
        if (y > kFallsOut) {
            out.fellOut = true;
            out.steps = t + 1;
            return out;
        }
    }
    out.steps = kHorizon;
    return out;
}

// The cost of a planned landing; negative when it must not be taken.
double Judge(const World& w, const Outcome& o) {
    if (o.fellOut || o.deadly || o.slidOff || o.landed < 0) return -1.0;
    const SeenPlatform& p = w.platforms[o.landed];
    double hazard = HazardCost(p.flags, p.breaking, p.swallows, p.lidOpen);
    if (hazard < 0.0) return -1.0;
    if (p.dodges) hazard += kDodgeCost;
    // A platform that gives way low in the view leaves nothing to land on
    // above the far-below limit.
    bool givesWay = p.breaking || (p.flags & (PlatformCrumbles | PlatformTimed));
    if (givesWay && o.surface > kLowestGivingWay) return -1.0;
    double cost = hazard + std::fabs(o.surface - kIdealSurface) + 0.5 * o.steps;
    if (o.surface > kLowLanding) cost += 4.0 * (o.surface - kLowLanding);
    if (o.highest < kCeiling) cost += 2000.0;
    else if (o.highest < 40.0) cost += 200.0;
    return cost;
}

struct Choice {
    double cost = -1.0;
    int walkOff = 0;
    double aim = 0.0;
    int target = -1;
};

Choice Plan(const World& w, bool standing) {
    Choice best;
    auto consider = [&](int walkOff, double aim) {
        Outcome o = Play(w, walkOff, aim);
        double cost = Judge(w, o);
        if (cost < 0.0) return;
        if (best.cost < 0.0 || cost < best.cost) best = {cost, walkOff, aim, o.landed};
    };
    for (const SeenPlatform& p : w.platforms) {
        if (p.under) continue;
        double sy = p.depth - w.view;
        if (sy < HeroState.y + kFeet - 10.0 || sy > kFarBelow) continue;
        if (HazardCost(p.flags, p.breaking, p.swallows, p.lidOpen) < 0.0) continue;
        // The hero's middle over the middle of the band, or near either end.
        double lo = p.x + p.bandLeft + kMiddle + 14.0, hi = p.x + p.bandRight + kMiddle - 14.0;
        if (hi < lo) lo = hi = (lo + hi) / 2.0;
        double aims[3] = {(lo + hi) / 2.0, lo, hi};
        for (double aim : aims) {
            if (standing) {
                consider(-1, aim);
                consider(1, aim);
            } else {
                consider(0, aim);
            }
        }
    }
    return best;
}

// A platform to leave early for a sure landing: it gives way, or it hurts.
// No good landing in sight: any landing but a deadly one, wherever the
// hero can get to; failing that the middle of the view, where the next
// platforms come up.
double LastResort(const World& w) {
    double best = 400.0, bestSteps = 1e9;
    for (double aim = w.wallLeft + kMiddle; aim <= w.wallRight + kMiddle; aim += 20.0) {
        Outcome o = Play(w, 0, aim);
        if (o.landed < 0 || o.slidOff || o.deadly) continue;
        const SeenPlatform& p = w.platforms[o.landed];
        if (HazardCost(p.flags, p.breaking, p.swallows, p.lidOpen) < 0.0 || o.steps >= bestSteps) continue;
        best = aim;
        bestSteps = o.steps;
    }
    return best;
}

bool Hazardous(const PlatformRecord* p) {
    if (!p) return false;
    return p->breakTimer > 0.0 ||
           (p->flags & (PlatformSpikes | PlatformLaser | PlatformTimed | PlatformCrumbles | PlatformMonster));
}

// Keeps the hero on the platform under him while he rides it: a belt or a
// mover that carries him towards an end is walked against.
int StayOn(const PlatformRecord* p) {
    ContactBand band = HeroContactBand(p, static_cast<int>(Width(*p)));
    double v = HeroState.speedX;
    if (p->flags & PlatformBelt) {
        // Against the belt from the start: it shifts the hero every step.
        v += (p->variant == 0 ? -1.0 : 1.0) * ((DifficultyIndex & 3) + 1);
        double rest = HeroState.x + v * std::fabs(v) / 0.8, middle = (band.left + band.right) / 2.0;
        if (rest < middle - 3.0) return 1;
        if (rest > middle + 3.0) return -1;
        return 0;
    }
    double rest = HeroState.x + v * std::fabs(v) / 0.8;
    if (rest < band.left + 14.0) return 1;
    if (rest > band.right - 14.0) return -1;
    return 0;
}

void Hold(FallBot& bot, int key) {
    if (key == bot.held) return;
    if (bot.held) bot.setKey(bot.held, false);
    if (key) bot.setKey(key, true);
    bot.held = key;
}

int KeyFor(int direction) { return direction < 0 ? VK_LEFT : (direction > 0 ? VK_RIGHT : 0); }

// The platform aimed for is still in the list at about the place it was.
int FindTarget(const World& w, const FallBot& bot) {
    int found = -1;
    double nearest = 40.0;
    for (size_t i = 0; i < w.platforms.size(); i++) {
        const SeenPlatform& p = w.platforms[i];
        double d = std::fabs(p.x - bot.targetX) + std::fabs(p.depth - bot.targetDepth);
        if (d < nearest) {
            nearest = d;
            found = static_cast<int>(i);
        }
    }
    return found;
}

// The view's speed per step: the game's own table for the difficulty and
// stage with the speed items, the scroll-in of the first stage, and no
// scroll once the bottom of the last stage is in view.
double ScrollPerStep() {
    if (StageGoalReached) return StageBottom == 2 ? 0.0 : ViewScrollSpeed();
    if (StageIndex == 0 && StageScroll.viewDepth < 0.0) return 2.0;
    return ViewScrollSpeed();
}

}  // namespace

void FallBotRelease(FallBot& bot) { Hold(bot, 0); }

void FallBotFrame(FallBot& bot) {
    if (GameOverFlag || CinematicActive || ScriptedSceneActive || EndingWalkState != 0 || PausedFlag) {
        bot.planned = false;
        Hold(bot, 0);
        return;
    }
    World w = Look(ScrollPerStep(), bot.stepsPerFrame);
    bool standing = HeroStanding && HeroPlatform;
    if (standing) {
        // Riding up into the top part of the view, the next landing is due:
        // a sure one is taken at once, any other only once the top is close.
        // Lower down a trap or a crumbling platform is left only for a sure
        // landing.
        bool due = HeroState.y < kLeaveY;
        if (!due && !Hazardous(HeroPlatform)) {
            bot.planned = false;
            Hold(bot, KeyFor(StayOn(HeroPlatform)));
            return;
        }
        // Keep walking off as planned while the planned landing still holds.
        if (bot.planned) {
            int target = FindTarget(w, bot);
            Outcome o = Play(w, bot.walkOff, bot.aimX);
            if (target < 0 || o.landed != target || Judge(w, o) < 0.0) bot.planned = false;
        }
        if (!bot.planned) {
            Choice c = Plan(w, true);
            bot.plansMade++;
            bool pressed = HeroState.y < kPressedY || Swallows(*HeroPlatform);
            if (c.target < 0 || (!pressed && c.cost > kSureLanding)) {
                // Nothing to land on yet: ride on (the top of the view hurts,
                // falling out ends the fall).
                if (c.target < 0) bot.landingsNone++;
                Hold(bot, 0);
                return;
            }
            bot.planned = true;
            bot.walkOff = c.walkOff;
            bot.aimX = c.aim;
            bot.targetX = w.platforms[c.target].x;
            bot.targetDepth = w.platforms[c.target].depth;
        }
        Hold(bot, KeyFor(bot.walkOff));
        return;
    }
    // In the air: keep to the planned landing while it holds, else plan anew.
    if (bot.planned) {
        int target = FindTarget(w, bot);
        Outcome o = Play(w, 0, bot.aimX);
        if (target < 0 || Judge(w, o) < 0.0 || o.landed != target) bot.planned = false;
        else {
            bot.targetX = w.platforms[target].x;
            bot.targetDepth = w.platforms[target].depth;
        }
    }
    if (!bot.planned) {
        Choice c = Plan(w, false);
        bot.plansMade++;
        if (c.target >= 0) {
            bot.planned = true;
            bot.walkOff = 0;
            bot.aimX = c.aim;
            bot.targetX = w.platforms[c.target].x;
            bot.targetDepth = w.platforms[c.target].depth;
        } else {
            bot.landingsNone++;
            bot.aimX = LastResort(w);
        }
    }
    Hold(bot, KeyFor(Steer(HeroState.x, HeroState.speedX, bot.aimX)));
}
