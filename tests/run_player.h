// A scripted player for headless runs: it steers the hero through the
// injected keys from the platforms it sees.
#pragma once

#include <cmath>

#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/world/platform_record.h"

// The player: it rides a platform until the platform has carried it up to
// the upper part of the view, then picks the shallowest platform it can
// reach below and walks off over the edge towards it; in the air it keeps to
// that platform, steering for its middle and letting go in time to stop
// there.
struct Player {
    int target = -1;  // slot of the platform aimed for
    // Where that platform was: the table is compacted as the view moves, so
    // the platform is found again by its place each step.
    double targetX = 0.0, targetDepth = 0.0;

    void Aim(int slot) {
        target = slot;
        if (slot < 0) return;
        targetX = PlatformTable[slot].x;
        targetDepth = PlatformTable[slot].depth;
    }
    void FindTargetAgain() {
        if (target < 0) return;
        int found = -1;
        double nearest = 20.0;
        for (int i = 0; i < kPlatformTableSize; i++) {
            const PlatformRecord& p = PlatformTable[i];
            if (p.removed) continue;
            double d = std::fabs(p.x - targetX) + std::fabs(p.depth - targetDepth);
            if (d < nearest) {
                nearest = d;
                found = i;
            }
        }
        Aim(found);
    }

    // The stretch of a platform's walkable width the hero's middle should
    // come down on.
    static void Stretch(const PlatformRecord& p, double* lo, double* hi) {
        double w = p.solidWidth > 0 ? p.solidWidth : p.width;
        *lo = p.x + 15.0;
        *hi = p.x + w - 15.0;
        if (*hi < *lo) *lo = *hi = p.x + w / 2.0;
    }

    // The best platform below the feet reachable from the hero's middle x
    // (strict: judged before leaving a platform, and only ahead on the side
    // the hero runs off to: side +1 right, -1 left).
    static int Pick(double x, double feet, const PlatformRecord* under, bool strict, int side = 0) {
        int best = -1;
        double bestCost = 1e9;
        for (int i = 0; i < kPlatformTableSize; i++) {
            const PlatformRecord& p = PlatformTable[i];
            double sy = p.depth - StageScroll.viewDepth;
            if (p.removed || p.width <= 0 || &p == under) continue;
            if (sy <= feet + (strict ? 30.0 : 5.0) || sy > 560.0) continue;
            double lo, hi;
            Stretch(p, &lo, &hi);
            if ((side > 0 && hi < x - 5.0) || (side < 0 && lo > x + 5.0)) continue;
            double gap = std::fmax(0.0, std::fmax(lo - x, x - hi));
            double drop = sy - feet;
            if (gap > (strict ? 0.5 * drop : 0.8 * drop + 30.0)) continue;
            if (drop + gap < bestCost) {
                bestCost = drop + gap;
                best = i;
            }
        }
        return best;
    }

    int Choose() {
        double feet = HeroState.y + 85.0;
        double centre = HeroState.x + 22.0;
        const PlatformRecord* under = HeroStanding ? HeroPlatform : nullptr;
        if (under) {
            target = -1;
            if (HeroState.y > 220.0) return DIRECTION_NONE;
            // The platform to land on next is chosen here, kept in the air.
            double width = under->solidWidth > 0 ? under->solidWidth : under->width;
            double leftOff = under->x - 30.0, rightOff = under->x + width + 12.0;
            int left = leftOff < 175.0 ? -1 : Pick(leftOff, feet, under, true, -1);
            int right = rightOff > 615.0 ? -1 : Pick(rightOff, feet, under, true, 1);
            double aim;
            if (left >= 0 || right >= 0) {
                bool goLeft = right < 0 || (left >= 0 && centre - leftOff < rightOff - centre);
                aim = goLeft ? leftOff : rightOff;
                Aim(goLeft ? left : right);
            }
            else if (HeroState.y < 160.0)  // nothing in reach and the top close: towards the middle
                aim = under->x + width / 2.0 < 400.0 ? rightOff : leftOff;
            else
                return DIRECTION_NONE;
            return centre < aim ? DIRECTION_RIGHT : DIRECTION_LEFT;
        }
        FindTargetAgain();
        bool keep = target >= 0 && PlatformTable[target].depth - StageScroll.viewDepth > feet + 2.0;
        if (!keep) Aim(Pick(centre, feet, nullptr, false));
        if (target < 0) return DIRECTION_NONE;
        double lo, hi;
        Stretch(PlatformTable[target], &lo, &hi);
        double aim = (lo + hi) / 2.0;
        // Where the hero would come to rest if it let go now (the speed
        // decays by 0.4 a step).
        double v = HeroState.speedX;
        double rest = centre + v * std::fabs(v) / 0.8;
        if (rest < aim - 3.0) return DIRECTION_RIGHT;
        if (rest > aim + 3.0) return DIRECTION_LEFT;
        return DIRECTION_NONE;
    }
};

// Holds the key the player chooses now (releasing the one held before);
// held is the key held so far, 0 for none, and is updated.
void SteerHero(Player& player, int& held);
// For runs that must last whatever the player does: a hero who has left the
// view at the top or the bottom is put back in the air in its middle.
void KeepHeroInView();
// One step of a player who keeps up with the last stage's fall until the
// ending walk takes over (and then lets go of the keys): a hero carried up
// out of the view is put back in the air.
void FollowFallToEndingWalk(Player& player, int& held);
