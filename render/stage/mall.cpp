#include "render/stage/mall.h"

#include <algorithm>
#include <cmath>

#include "framework/audio.h"
#include "framework/positional_sound.h"
#include "framework/settings.h"
#include "game/bonus/mall_floors.h"
#include "game/bonus/sentries.h"
#include "game/game_state.h"
#include "game/hazards/falling_debris.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_step.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/stage/laser_beams.h"
#include "render/stage/platform_sprites.h"
#include "render/stage/platforms.h"

// Layout of a floor as drawn: slot k (0..12) is centred on x 160 + 40 k; the
// floor pieces (kind 125, variant = floor index) lie under the slots, the
// holes leave two slots bare each. The floor's depth is its floor line.

int32_t MallStrips[6];
double MallStripPhases[6];

namespace {

constexpr int kMallSheetSlot = 156;  // four 256-texel pages: "Mall_tga.tga"
constexpr int kMallDoorsSlot = 219;
constexpr int kFloorPieceKind = 125;
constexpr int kSlotCount = 13;
constexpr int32_t kWreckSound = 263;

struct Colour {
    double r, g, b, a;
};
constexpr Colour kWhite{1, 1, 1, 1};
constexpr Colour kGreen{0.3, 1, 0.3, 1};
constexpr Colour kRed{1, 0.3, 0.3, 1};
constexpr Colour kPink{1, 0.3, 0.75, 1};
constexpr Colour kClear{1, 0.3, 0.3, 0};
constexpr Colour kGrey{0.5, 0.5, 0.5, 1};

bool High() { return GameSettings.contrastMode == kContrastHigh; }
// Very high contrast: blocks stand for the sprites with "mixed" and "blocky";
// "blocky" leaves the sprites out.
bool BlocksShown() { return VeryHighContrast() && GameSettings.blendMode != 0; }
bool SpritesShown() { return !(VeryHighContrast() && GameSettings.blendMode == 2); }
// "outline" and "mixed" tint the sprite with the block colour.
bool SpritesTinted() { return VeryHighContrast() && GameSettings.blendMode != 2; }

void Use(const Colour& c) { SetDrawColor(c.r, c.g, c.b, c.a); }
void White() { Use(kWhite); }

double Camera() { return StageScroll.viewDepth; }

// An untextured block in OpenGL units (y up).
void Block(const Colour& c, double x0, double y0, double x1, double y1) {
    Use(c);
    BindUntextured();
    DrawUntexturedQuad(x0, y0, x1, y1);
}

// A 256-texel sheet cell drawn in OpenGL units.
void Sheet(int slot, double u0, double v0, double u1, double v1, double x0, double y0, double x1, double y1,
           bool mirror = false) {
    DrawSheetRect(slot, 256, u0, v0, u1, v1, x0, y0, x1, y1, mirror);
}

// A cell of the robot sheet, in its texels.
void RobotSheet(double u0, double v0, double u1, double v1, double x0, double y0, double x1, double y1,
                bool mirror = false) {
    DrawSheetRect(kMallRobotSlot, kMallRobotSheetTexels, u0, v0, u1, v1, x0, y0, x1, y1, mirror);
}

// The floor line in OpenGL units.
double FloorLine(const MallFloorRecord& f) { return std::floor(kCanvasHeight - (f.depth - Camera())) - 17.0; }

bool OnHoles(const MallFloorRecord& f, int k) {
    for (int h = 0; h < f.holeCount && h < 2; h++)
        if (k == f.holes[h] || k == f.holes[h] + 1) return true;
    return false;
}

// The live floor pieces under the slots of a floor (null where none), found
// in one pass over the platform table.
void SlotPieces(int floor, PlatformRecord* pieces[]) {
    for (int k = 0; k < kSlotCount; k++) pieces[k] = nullptr;
    for (PlatformRecord& p : PlatformTable) {
        if (p.kind != kFloorPieceKind || p.variant != floor || p.removed) continue;
        for (int k = 0; k < kSlotCount; k++) {
            const double x = 160.0 + 40.0 * k;
            if (p.x <= x && x < p.x + p.width) pieces[k] = &p;
        }
    }
}

uint32_t SlotBits(const MallFloorRecord& f, PlatformRecord* const pieces[]) {
    if (f.wrecked) return 0;
    uint32_t bits = 0;
    for (int k = 0; k < kSlotCount; k++)
        if ((f.porter != 0 && OnHoles(f, k)) || pieces[k]) bits |= 1u << k;
    return bits;
}

// Tears down a floor the level line has reached: debris over every slot, its
// porter gone, its pieces breaking, the cameras of the floor below falling,
// and the saw's sound, played 1.4 times faster.
void WreckFloor(int index, MallFloorRecord& f, uint32_t slots) {
    const double screenY = f.depth - Camera();
    for (int k = 0; k < kSlotCount; k++)
        if (slots & (1u << k)) SpawnDebrisAt(160 + 38 * k, static_cast<int32_t>(f.depth));
    if (f.porter != 0 && f.porter < kPorterCount) Porters[f.porter].depth = -600.0;
    for (PlatformRecord& p : PlatformTable) {
        const bool piece = p.kind == kFloorPieceKind && p.variant == index;
        if ((!piece && &p != f.door) || p.removed) continue;
        p.flags = PlatformCrumbles;
        p.breakTimer = 1.0;
        SpawnPlatformDebris(&p, 1.0);
    }
    if (MallFloorRecord* next = MallFloor(index + 1))
        for (MallLamp& lamp : next->lamps) {
            if (lamp.presence <= -1.0) continue;
            lamp.state = 10;
            lamp.beamLevel = 0.5;
            lamp.active = 0;
        }
    f.wrecked = 1;
    const uint32_t channel = PlayPositionalSound(kWreckSound, 400.0, screenY, 0.0, 300.0, 0.0, 0.4);
    if (channel != 0) ScaleChannelFrequency(channel, 1.4);
}

// Slot widths and texels narrowing to the middle: left slot k and right slot
// 12 - k use entry k, the middle slot entry 6.
struct SlotCell {
    int w, u, v;
};
constexpr SlotCell kSlotCells[7] = {{65, 0, 0}, {61, 65, 0}, {57, 126, 0}, {53, 183, 0},
                                    {49, 0, 24}, {44, 49, 24}, {42, 93, 24}};

struct SlotPlace {
    const SlotCell* cell;
    double x;
    bool mirror;
};
SlotPlace PlaceSlot(int k) {
    if (k < 6) return {&kSlotCells[k], 140.0 + 40.0 * k, false};
    if (k == 6) return {&kSlotCells[6], 400.0 - kSlotCells[6].w / 2.0, false};
    const int e = 12 - k;
    return {&kSlotCells[e], 660.0 - 40.0 * e - kSlotCells[e].w, true};
}

// The slot the hero stands in, as (floor index, slot), or floor -1.
void HeroSlot(int& floor, int& slot) {
    floor = -1;
    slot = 0;
    if (!HeroPlatform || HeroPlatform->kind != kFloorPieceKind || (GameOverFlag && HeroMoveState == 1)) return;
    floor = HeroPlatform->variant;
    slot = HeroState.x < 160.0 ? 0 : std::clamp(static_cast<int>((HeroState.x - 115.0) / 40.0), 0, kSlotCount - 1);
}

Colour SlotColour(const PlatformRecord* piece) {
    const double vanish = piece ? piece->breakTimer : 0.0;
    if (vanish != 0.0) {
        if (VeryHighContrast()) return static_cast<int64_t>(vanish * 0.25) % 2 == 0 ? kRed : kClear;
        return {1, 1, 1, vanish / 20.0};
    }
    if (High()) return kGrey;
    return VeryHighContrast() && GameSettings.blendMode == 0 ? kGreen : kWhite;
}

void DrawFloorSlots(int index, const MallFloorRecord& f, double G, int heroFloor, int heroSlot) {
    PlatformRecord* pieces[kSlotCount];
    SlotPieces(index, pieces);
    const uint32_t slots = SlotBits(f, pieces);
    for (int pass = 0; pass < 2; pass++) {
        if (pass == 0 && !BlocksShown()) continue;
        if (pass == 1 && !SpritesShown()) continue;
        for (int k = 0; k < kSlotCount; k++) {
            if (!(slots & (1u << k))) continue;
            const SlotPlace s = PlaceSlot(k);
            if (pass == 0) {
                Block(kGreen, s.x, G, s.x + s.cell->w, G + 24);
                continue;
            }
            Use(SlotColour(pieces[k]));
            const int v = s.cell->v + (index == heroFloor && k == heroSlot ? 48 : 0);
            Sheet(kMallPlatformSlot, s.cell->u, v, s.cell->u + s.cell->w, v + 24, s.x, G, s.x + s.cell->w, G + 24,
                  s.mirror);
        }
    }
    if (f.number > 1 && !VeryHighContrast()) {
        Use(High() ? kGrey : kWhite);
        const int digits[3] = {f.number / 100 % 10, f.number / 10 % 10, f.number % 10};
        const double v = f.number % 2 != 0 ? 199 : 227;
        for (int i = 0; i < 3; i++) {
            const double x = 537 + 17 * i;
            Sheet(kMallPlatformSlot, 22 * digits[i], v, 22 * digits[i] + 22, v + 28, x, G + 96, x + 22, G + 124);
        }
    }
}

// A camera's post and frame; x is its drawn centre.
void DrawGadget(const MallLamp& lamp, double x, double G) {
    const double Y = std::trunc(G - lamp.swing);
    if (lamp.swing != 0.0 && lamp.hold == 0)
        Sheet(kMallPlatformSlot, 247, 74, 252, 76, x - 6, Y + 125, x - 1, G + 125);
    const int frame = lamp.frame;
    if (frame <= 4) {
        const double u = 135 + 22 * frame;
        Sheet(kMallPlatformSlot, u, 73, u + 22, 95, x - 18, Y + 103, x + 4, Y + 125);
    } else {
        const double u = 311 - 22 * frame;
        Sheet(kMallPlatformSlot, u, 73, u + 22, 95, x - 11, Y + 103, x + 11, Y + 125);
    }
}

// A camera's beam sweeps 22 times as far as the camera turns: from its
// aim (at most 0.13) the beam points from down-left through straight down
// (hero below it) to the right wall.
double BeamAngle(const MallLamp& lamp) { return lamp.angle * 22.0; }

void DrawFloorGadgets(const MallFloorRecord& f, double G) {
    for (int k = 0; k < 11; k++) {
        const MallLamp& lamp = f.lamps[k];
        if (lamp.presence <= -1.0 || !lamp.active) continue;
        DrawMallBeam(204 + 40 * k, kCanvasHeight - (G - lamp.swing - 15 + 131), BeamAngle(lamp));
    }
    for (int k = 0; k < 11; k++) {
        const MallLamp& lamp = f.lamps[k];
        if (lamp.presence <= -1.0) continue;
        const double x = 205 + 40 * k;
        const double Y = std::trunc(G - lamp.swing);
        if (VeryHighContrast()) Block(kRed, x - 18, Y + 103, x + 4, Y + 125);
        if (!SpritesShown()) continue;
        if (SpritesTinted())
            Use(kRed);
        else if (High() && BlinkPhase)
            SetDrawColor(0.2, 0.8, 0.8, 1.0);
        else
            White();
        DrawGadget(lamp, x, G);
    }
}

// The store's entrance on the top floor: its two doors, a plant beside them
// and the trolleys on the left. The pictures share their sheets with the
// wall tiles (left of u 154) and the effect bursts (left of u 150).
void DrawEntrance() {
    if (VeryHighContrast()) return;
    White();
    const double top = kCanvasHeight - (301 - Camera()), bottom = kCanvasHeight - (476 - Camera());
    if (top < -10 || bottom > kCanvasHeight + 10) return;
    Sheet(kMallSheetSlot + 2, 155, 72, 255, 247, 300, bottom, 400, top);
    Sheet(kMallSheetSlot + 3, 155, 0, 255, 175, 400, bottom, 500, top);
    Sheet(kMallSheetSlot + 3, 155, 176, 219, 256, 533, bottom, 597, bottom + 80);
    Sheet(kMallDoorsSlot, 150, 200, 256, 256, 175, bottom, 281, bottom + 56);
}

// A porter's end, x its left edge, y the OpenGL top.
void DrawPorterEnd(const PorterRecord& p, double x, double top) {
    if (VeryHighContrast()) Block(kPink, x - 9, top - 20, x + 71, top);
    if (!SpritesShown()) return;
    if (SpritesTinted())
        Use(kPink);
    else if (High())
        SetDrawColor(0.3, 0.3, 0.3, 1.0);
    else
        White();
    const int frame = std::max(p.frame, 0);
    const double u = 80 * (frame % 3), v = 160 + 20 * (frame / 3);
    Sheet(kMallDoorsSlot, u, v, u + 80, v + 20, x - 9, top - 20, x + 71, top);
}

// The sentry's screen y.
double SentryScreenY(const SentryRecord& s, int i) { return s.depth - Camera() + SentryHoverOffset(s, i); }

// The sprite colour of the red-block layers (sentries, robots): a pass's own
// tint, the block colour at very high contrast, a blinking red at high.
void RedLayerColour(const Colour* tint) {
    if (tint)
        Use(*tint);
    else if (SpritesTinted())
        Use(kRed);
    else if (High() && BlinkPhase)
        SetDrawColor(1.0, 0.4, 0.4, 1.0);
    else
        White();
}

void DrawSentry(const SentryRecord& s, double x, double sy) {
    const double bottom = kCanvasHeight - sy;
    if (VeryHighContrast()) Block(kRed, x - 19, bottom, x + 19, bottom + 24);
    if (!SpritesShown()) return;
    RedLayerColour(nullptr);
    const double u = 38 * std::max(s.frame, 0);
    Sheet(kMallPlatformSlot, u, 95, u + 38, 119, x - 19, bottom, x + 19, bottom + 24, s.speedX < 0.0);
}

void DrawRobot(const MallRobotRecord& r, double x, double sy, const Colour* tint) {
    const double base = kCanvasHeight - sy;
    const bool kind3 = r.facing == 3, kind4 = r.facing == 4;
    if (r.alarm && r.lightOn) {
        const bool right = r.homeX < 400.0;
        const double x0 = right ? x + 15 : x - 93, x1 = right ? x + 93 : x - 15;
        if (VeryHighContrast()) Block(kRed, x0, base + 40, x1, base + 62);
        if (SpritesShown()) {
            RedLayerColour(tint);
            const int a = std::max(r.eyeFrame, 0);
            const double u = 100 + 78 * (a % 2), v = 75 + 22 * (a / 2);
            RobotSheet(u, v, u + 78, v + 22, x0, base + 40, x1, base + 62, kind3 != !right);
        }
    }
    if (VeryHighContrast()) Block(kRed, x - 25, base - 4, x + 25, base + 71);
    if (!SpritesShown()) return;
    RedLayerColour(tint);
    const int b = std::max(r.frame, 0);
    const double u = 50 * (b % 5) + (kind4 ? 50 : 0), v = 75 * (b / 5);
    RobotSheet(u, v, u + 50, v + 75, x - 25, base - 4, x + 25, base + 71);
}

// The strip frame (posts and bar) along the level line at OpenGL y Y.
void StripFrame(double Y, bool textured) {
    const double rows[2][2] = {{Y - 2, Y + 20}, {Y + 20, kCanvasHeight}};
    for (const auto& r : rows) {
        if (!textured) {
            DrawUntexturedQuad(154, r[0], 161, r[1]);
            DrawUntexturedQuad(639, r[0], 646, r[1]);
            DrawUntexturedQuad(161, r[0], 639, r[1]);
            continue;
        }
        Sheet(kMallPlatformSlot, 243, 119, 250, 150, 154, r[0], 161, r[1]);
        Sheet(kMallPlatformSlot, 243, 119, 250, 150, 639, r[0], 646, r[1], true);
        Sheet(kMallPlatformSlot, 250, 119, 256, 150, 161, r[0], 639, r[1]);
    }
}

// A machine behind a floor whose background line is at screen y s: its
// foot stands on the line's shelf base, its upper half reaches past the
// floor above.
void DrawMachine(double s) {
    RobotSheet(0, 153, 118, 256, 281, kCanvasHeight - (s + 68), 399, kCanvasHeight - (s - 35));
    RobotSheet(119, 145, 237, 256, 399, kCanvasHeight - (s + 20), 517, kCanvasHeight - (s - 91));
}

// A shelf of goods, 24 x 68 px from the background line s down. Its code
// byte: bit 7 an empty shelf with its look in bits 0..1, otherwise the goods
// in bits 3..6 (the shelf's look the goods code mod 4); bit 2 mirrors it.
// Goods 0..11 lie on the second page under the shelves, 62 rows apart;
// the taller goods 12 and up on the third, 68 rows apart.
void DrawShelf(const MallGoodsEntry& goods, double s) {
    const bool empty = goods.code & 0x80;
    const int code = empty ? goods.code & 3 : (goods.code >> 3) & 31;
    const bool mirror = goods.code & 4;
    const double x = goods.x, top = kCanvasHeight - s, bottom = top - 68;
    const double u = 154 + 24 * (code % 4);
    Sheet(kMallSheetSlot + 1, u, 0, u + 24, 68, x - 12, bottom, x + 12, top, mirror);
    if (empty) return;
    if (code <= 11) {
        const double v = 68 + 62 * (code / 4);
        Sheet(kMallSheetSlot + 1, u, v, u + 24, v + 62, x - 12, bottom, x + 12, bottom + 62, mirror);
    } else {
        const int tall = code - 12;
        const double gu = 154 + 24 * (tall % 4), v = 68 * (tall / 4);
        Sheet(kMallSheetSlot + 2, gu, v, gu + 24, v + 68, x - 12, bottom, x + 12, top, mirror);
    }
}

}  // namespace

uint32_t MallFloorSlotBits(int floor) {
    const MallFloorRecord* f = MallFloor(floor);
    if (!f) return 0;
    PlatformRecord* pieces[kSlotCount];
    SlotPieces(floor, pieces);
    return SlotBits(*f, pieces);
}

void RandomiseStripLights() {
    for (int i = 0; i < 6; i++) {
        MallStripPhases[i] = (Rand15() % 20) / 100.0;
        MallStrips[i] = Rand15() % 4;
    }
}

void DrawMallBackground() {
    if (GameSettings.contrastMode != kContrastRegular) return;
    for (int i = 4; i < kMallFloorCount; i++) {
        const MallFloorRecord& f = MallFloors[i];
        const double s = std::trunc(124.0 * i + 25 - StageScroll.backdropDepth);
        // The machine takes the colour the floor above left: white entering
        // the layer, the shelves' faint white after the first floor.
        if (f.machine && -199 <= s && s <= 798) DrawMachine(s);
        SetDrawColor(1, 1, 1, 0.6);
        if (!(-99 <= s && s < 650)) continue;
        for (const MallShopRow& row : f.shopRows)
            for (int e = 0; e < std::clamp<int>(row.count, 0, 3); e++)
                if (row.goods[e].x >= 172 && row.goods[e].x <= 628) DrawShelf(row.goods[e], s);
    }
    White();
}

void DrawMallFloors() {
    const double L = RisingLevel[1];
    // Wrecking first, over every floor, on screen or not.
    for (int i = 0; i < kMallFloorCount; i++) {
        MallFloorRecord& f = MallFloors[i];
        if (f.wrecked || !(FloorLine(f) > 560.0 - L)) continue;
        const uint32_t slots = MallFloorSlotBits(i);
        if (slots != 0)
            WreckFloor(i, f, slots);
        else
            f.wrecked = 1;  // nothing left on it to tear down
    }

    DrawEntrance();
    int heroFloor, heroSlot;
    HeroSlot(heroFloor, heroSlot);
    for (int i = 0; i < kMallFloorCount; i++) {
        const MallFloorRecord& f = MallFloors[i];
        const double G = FloorLine(f);
        if (f.wrecked || G < -199 || G > 699) continue;
        DrawFloorSlots(i, f, G, heroFloor, heroSlot);
    }
    for (const MallFloorRecord& f : MallFloors) {
        const double G = FloorLine(f);
        if (G >= -199 && G <= 699) DrawFloorGadgets(f, G);
    }
    White();
}

void DrawMallFloorsBackPass() {
    if (GameSettings.contrastMode != kContrastRegular) return;
    for (const MallFloorRecord& f : MallFloors) {
        const double G = FloorLine(f);
        if (G < -200 || G > 700) continue;
        for (int k = 0; k < 11; k++) {
            const MallLamp& lamp = f.lamps[k];
            if (lamp.presence <= -1.0 || !lamp.active) continue;
            const double x = 204 + 40 * k;
            DrawMallBeamSmall(x + (394 - x) / 20, kCanvasHeight - (G - lamp.swing - 15 + 131), BeamAngle(lamp));
        }
        SetDrawColor(1, 1, 1, 0.25);
        for (int k = 0; k < 11; k++) {
            const MallLamp& lamp = f.lamps[k];
            if (lamp.presence <= -1.0) continue;
            const double x = 205 + 40 * k;
            DrawGadget(lamp, x + (389 - x) / 20, G);
        }
    }
    White();
}

void DrawPorters() {
    ActivePorter = 0;
    const int last = std::clamp(PorterCount, 0, kPorterCount - 1);
    for (int i = 1; i <= last; i++) {
        const PorterRecord& p = Porters[i];
        const double sy = p.depth - Camera();
        if (sy < -100 || sy > 650) continue;
        if (sy > 0 && sy < 569) ActivePorter = i;
        const double top = kCanvasHeight - sy;
        DrawPorterEnd(p, p.x, top);
        DrawPorterEnd(p, p.x + p.span, top);
    }
    White();
}

void DrawSentries() {
    const int count = std::clamp(SentryCount, 0, kSentryTableSize);
    for (int i = 0; i < count; i++) {
        const SentryRecord& s = SentryTable[i];
        const double sy = SentryScreenY(s, i);
        if (sy < -100 || sy > 650) continue;
        DrawSentry(s, s.x, sy);
    }
    White();
}

void DrawMallRobotsA() {
    for (int i = 1; i < kMallRobotCount; i++) {
        const MallRobotRecord& r = MallRobots[i];
        const double sy = r.depth - Camera();
        if (!r.active || sy < -100 || sy > 700) continue;
        DrawRobot(r, r.x, sy, nullptr);
    }
    White();
}

void DrawMallRobotsBackPass() {
    if (GameSettings.contrastMode != kContrastRegular) return;
    const Colour faint{1, 1, 1, 0.3};
    for (int i = 1; i < kMallRobotCount; i++) {
        const MallRobotRecord& r = MallRobots[i];
        const double sy = r.depth - Camera();
        if (!r.active || sy < -100 || sy > 700) continue;
        DrawRobot(r, std::trunc(r.x + (400 - r.x) / 10), sy, &faint);
    }
    White();
}

void DrawMallStrips() {
    const double Y = std::floor(kCanvasHeight - RisingLevel[1]);
    if (BlocksShown()) {
        Use(kRed);
        BindUntextured();
        StripFrame(Y, false);
        for (int i = 0; i < 6; i++) DrawUntexturedQuad(154 + 81 * i, Y - 2, 241 + 81 * i, Y + 20);
    }
    if (SpritesShown()) {
        Use(VeryHighContrast() ? kRed : kWhite);
        StripFrame(Y, true);
        for (int i = 0; i < 6; i++) {
            const int m = std::clamp(MallStrips[i], 0, 5);
            const double u = 81 * (m / 2), v = 119 + 31 * (m % 2), x = 234 + 81 * i - 87;
            Sheet(kMallPlatformSlot, u, v, u + 81, v + 31, x, Y - 11, x + 81, Y + 20);
        }
    }
    White();
}

void DrawMallStripsBackPass() {
    if (GameSettings.contrastMode != kContrastRegular) return;
    SetDrawColor(1, 1, 1, 0.2);
    const double top = kCanvasHeight - RisingLevel[1] + 4;
    for (int i = 0; i < 6; i++) {
        const int m = std::clamp(MallStrips[i], 0, 5);
        const double u = 81 * (m / 2), v = 119 + 31 * (m % 2);
        double x = 234 + 81 * i - 87;
        x += (360 - x) / 15;
        Sheet(kMallPlatformSlot, u, v, u + 81, v + 31, x, top - 27.9, x + 81, top);
    }
    White();
}
