/*
 * Keeps fixed pools of short-lived effects: bursts, steam puffs, a single dust puff, debris shards
 * and sparks. It also hands out mall robot slots. Each Add or Spawn call takes the first free slot
 * and drops the effect when the pool is full. Each Update call moves the effects on by
 * RealTime(dt), except sparks, which use the raw dt. ClearSmallEffects resets every pool and the
 * one-shot burst sound flag together.
 */
#include "game/hazards/small_effects.h"

#include <cstring>

#include "framework/positional_sound.h"
#include "framework/settings.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_frame.h"
#include "platform/rand15.h"

EffectBurst EffectBursts[kEffectBurstCount];
uint8_t BurstSoundPlayed;
SteamPuff SteamPuffs[kSteamPuffCount];
DustPuffRecord DustPuff;
DebrisShard DebrisShards[kDebrisShardCount];
uint8_t DebrisShardsActive;
Spark Sparks[kSparkCount];

namespace {

constexpr int kSteamSound = 37;

// Frame n of a steam puff lasts n + 5 units.
constexpr double SteamFrameLength(int frame) { return frame + 5.0; }

}  // namespace

// This is the y of the game-over sweep line, which the debris test below measures against.
double CeilingLine() { return GameOverSweep; }

void SpawnEffectBurst(int32_t x, int32_t soundId, double depth) {
    for (EffectBurst& b : EffectBursts) {
        if (b.active) continue;
        b = EffectBurst{};
        b.active = 1;
        b.x = x;
        b.depth = depth;
        // The scale is 1.00..2.49. The start delay is then drawn below int(3 × scale), which is
        // 3..7, so a bigger burst can wait longer.
        b.scaleX = b.scaleY = 1.0 + (Rand15() % 150) / 100.0;
        b.mirrorX = Rand15() % 2;
        b.mirrorY = Rand15() % 2;
        b.flipped = Rand15() % 2;
        int delayRange = static_cast<int>(3.0 * b.scaleX);
        b.startDelay = delayRange > 0 ? Rand15() % delayRange : 0;
        b.period = kBurstFramePeriod;
        b.frameTimer = kBurstFramePeriod;
        // The flag is set even for a silent burst, so only the first burst since ClearSmallEffects
        // can make a sound.
        if (!BurstSoundPlayed && soundId != 0)
            PlayPositionalSound(soundId, x, depth - StageScroll.viewDepth, 0.0, 500.0, 0.0, 1.0);
        BurstSoundPlayed = 1;
        return;
    }
}

void UpdateEffectBursts(double dt) {
    double t = RealTime(dt);
    for (EffectBurst& b : EffectBursts) {
        if (!b.active) continue;
        if (b.startDelay > 0.0) {
            b.startDelay -= t;
            if (b.startDelay < 0.0) b.startDelay = 0.0;
            continue;
        }
        b.frameTimer -= t;
        if (b.frameTimer > 0.0) continue;
        b.frameTimer = b.period;
        // Frames 0..5 each last one period. Stepping past 5 ends the burst.
        if (++b.frame > 5) b.active = 0;
    }
}

void AddSteamPuff(int32_t x, double depth) {
    if (VeryHighContrast()) return;
    for (SteamPuff& s : SteamPuffs) {
        if (s.active) continue;
        s = SteamPuff{1, x, 0, depth, 0.0};
        PlayPositionalSound(kSteamSound, x, depth - StageScroll.viewDepth, 0.0, 500.0, 0.0, 1.0);
        return;
    }
}

void UpdateSteamPuffs(double dt) {
    double t = RealTime(dt);
    for (SteamPuff& s : SteamPuffs) {
        if (!s.active) continue;
        if (s.frame < 4) {
            s.timer += t;
            // Frames 0..3 last 5, 6, 7 and 8 units, 26 in all. The loop lets a long step pass over
            // several frames.
            while (s.frame < 4 && s.timer >= SteamFrameLength(s.frame)) {
                s.timer -= SteamFrameLength(s.frame);
                s.frame++;
            }
        } else {
            // The last frame runs at half speed. After 10 on its timer, which is 20 real units,
            // the puff ends.
            s.timer += t * 0.5;
            if (s.timer >= 10.0) s.active = 0;
        }
    }
}

void AddDustPuff() {
    // There is only one dust puff. A new one is ignored while the last is still playing.
    if (VeryHighContrast() || DustPuff.active) return;
    DustPuff.active = 1;
    DustPuff.mirrored = static_cast<uint8_t>(Rand15() % 2);
    DustPuff.x = static_cast<int32_t>(HeroState.x + (HeroFacing > 0 ? 6.0 : 0.0));
    // The puff is placed at the hero's feet, 74 below his y, as a world depth.
    DustPuff.depth = StageScroll.viewDepth + HeroState.y + 74.0;
    DustPuff.frame = 0;
    DustPuff.timer = 0.0;
}

void UpdateDustPuffs(double dt) {
    if (!DustPuff.active) return;
    DustPuff.timer += RealTime(dt);
    // Frames 0..3 last 3 units each, so the puff ends after 12.
    while (DustPuff.timer >= 3.0 && DustPuff.active) {
        DustPuff.timer -= 3.0;
        if (++DustPuff.frame > 3) DustPuff.active = 0;
    }
}

void AddDebrisShards(double x, double y, int32_t count) {
    bool regular = StageIndex < kBonusStage;
    // After the fall the sweep line hides a hero more than 80 above it.
    if (regular && GameOverFlag && HeroState.y < CeilingLine() - 80.0) return;
    if (regular && VeryHighContrast()) return;
    DebrisShardsActive = 1;
    // Only the first count slots are looked at, and busy ones are skipped. A burst can therefore
    // come out smaller than count.
    for (int i = 0; i < kDebrisShardCount && i < count; i++) {
        DebrisShard& s = DebrisShards[i];
        if (s.life > 0.0) continue;
        s = DebrisShard{};
        s.life = 1.0;
        s.scale = 1.0;
        // The fade rate is 0.06..0.14, so a shard lasts about 7 to 17 units.
        s.fadeRate = (3 + Rand15() % 5) / 50.0;
        s.mirror[0] = static_cast<uint8_t>(Rand15() % 2);
        s.mirror[1] = static_cast<uint8_t>(Rand15() % 2);
        s.piece = Rand15() % 5;
        // An x of 0 means the shards come from the hero. The first eight go left and the rest go
        // right, stacked in rows of five or ten by i % 8.
        if (x == 0.0) {
            double sideSpeed = 1.0 + Rand15() % 4;
            s.speedX = i < 8 ? -sideSpeed : sideSpeed;
            double hx = HeroState.x, hy = HeroState.y;
            if (HeroMoveState == 2) {
                s.x = hx + (HeroFacing > 0 ? 50.0 : 0.0);
                s.y = hy + 55.0 + 5.0 * (i % 8);
                // The vertical speed is a tenth of the shard's offset from a point on the hero, so
                // the stack spreads apart. Near the kneeling point, a shard 20 above gets -2.
                s.speedY = (s.y - (hy + 75.0 + Rand15() % 10 - 5)) / 10.0;
            } else {
                s.x = hx + 20.0;
                s.y = hy + 10.0 * (i % 8);
                s.speedY = (s.y - (hy + 40.0 + Rand15() % 10 - 5)) / 10.0;
            }
        } else {
            s.x = x;
            s.y = y + Rand15() % 10;
            // Elsewhere, the shards drift -2..1.9 sideways and -3..0.9 upward, and they fade at
            // 0.6 times the rate.
            s.speedX = (Rand15() % 40) / 10.0 - 2.0;
            s.speedY = (Rand15() % 40) / 10.0 - 3.0;
            s.fadeRate *= 0.6;
        }
    }
}

void UpdateDebrisShards(double dt) {
    if (!DebrisShardsActive) return;
    double t = RealTime(dt);
    for (DebrisShard& s : DebrisShards) {
        if (s.life <= 0.0) continue;
        s.x += s.speedX * t;
        s.y += s.speedY * t;
        s.life -= s.fadeRate * t;
        if (s.life < 0.0) s.life = 0.0;
    }
}

void SpawnSpark(double x, double y, int32_t count, double bias) {
    int filled = 0;
    for (Spark& s : Sparks) {
        if (filled >= count) break;
        if (s.active) continue;
        s.active = 1;
        s.x = x;
        s.y = y;
        s.angle = Rand15() % 360;
        // The bias moves the spread of -200..200 before it is divided by 100. A bias of 100 gives
        // a sideways speed of -1..3.
        s.speedX = (Rand15() % 401 - 200 + bias) / 100.0;
        s.speedY = -(Rand15() % 301) / 100.0;
        s.spin = (Rand15() % 100 - 50) / 10.0;
        filled++;
    }
}

// Sparks move by the raw step: they follow the game speed.
void UpdateSparks(double dt) {
    for (Spark& s : Sparks) {
        if (!s.active) continue;
        s.x += s.speedX * dt * 0.4;
        s.y += s.speedY * dt * 1.5;
        s.angle += s.spin * dt * 2.0;
        s.speedY += 0.08 * dt;
        // Sparks fall under 0.08 per unit and end below screen y 620.
        if (s.y > 620.0) s.active = 0;
    }
}

void ClearSparks() { std::memset(Sparks, 0, sizeof Sparks); }

bool SpawnAttachedObject(int32_t floorIndex, double first, double second, int32_t side) {
    // Slot 0 is never handed out. The floor records the chosen index as its robot.
    for (int i = 1; i < kMallRobotCount; i++) {
        MallRobotRecord& r = MallRobots[i];
        if (r.active) continue;
        r = MallRobotRecord{};
        // Side 3 puts the robot at the left, at x 180 with facing 4. Any other side puts it at the
        // right, at 620 with facing 3.
        bool left = side == 3;
        r.x = left ? 180.0 : 620.0;
        r.facing = left ? 4 : 3;
        r.depth = first;
        r.homeX = second;
        r.blinkTimer = 50.0;
        r.frameTimer = 1.0;
        r.eyeTimer = 4.0;
        r.eyeFrame = Rand15() % 6;
        r.turnGoal = -85;
        r.floor = floorIndex;
        r.active = 1;
        if (MallFloorRecord* floor = MallFloor(floorIndex)) floor->robot = static_cast<uint8_t>(i);
        return true;
    }
    return false;
}

void ClearSmallEffects() {
    std::memset(EffectBursts, 0, sizeof EffectBursts);
    std::memset(SteamPuffs, 0, sizeof SteamPuffs);
    DustPuff = DustPuffRecord{};
    std::memset(DebrisShards, 0, sizeof DebrisShards);
    DebrisShardsActive = 0;
    ClearSparks();
    BurstSoundPlayed = 0;
}
