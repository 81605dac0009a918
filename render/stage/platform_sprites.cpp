/*
 * Maps a platform record to the cell on a texture sheet that draws it. PlatformSpriteFor checks
 * kind ranges in order: belts, launchers, Core belts, gate 72, coffin 89 and kinds 90..92 work out
 * their cell from the frame, variant or lid, and any other kind is looked up in kStillRows. For a
 * still row, Hell's sheet moves to the next slot while frozen, and some kinds get a new lift when
 * they carry tar. Mall doors, Mantle glows, tar and standing figures each have their own lookup
 * keyed by kind. ForEachPlatformBodySprite feeds made-up records through PlatformSpriteFor so
 * every body cell it can return is reported.
 */
#include "render/stage/platform_sprites.h"

#include "game/world/platform_record.h"

namespace {

// One table line in texels. In kTar the slot field is a Bedrock sheet number that goes through
// BedrockSheet, not a texture slot.
struct Row {
    int kind;
    int slot;
    int u, v, w, h, lift;
};

// Kinds whose picture does not move: sheet, u, v, width, height, lift.
constexpr int A = kBelfryCryptSheetA, B = kBelfryCryptSheetB, C = kBelfryCryptSheetC;
constexpr int B2 = kBedrockFirstSlot + 2, B4 = kBedrockFirstSlot + 4, B5 = kBedrockFirstSlot + 5;
constexpr int CV0 = kCoreConveyorFirstSlot, CV1 = kCoreConveyorFirstSlot + 1;
constexpr int M0 = kMantleSheet0Slot, M1 = kMantleSheet1Slot;
// The search is linear and the first row with a matching kind wins, so a kind listed twice would
// only ever give its first row. Kinds 94..96 point at the same cell.
const Row kStillRows[] = {
    {4, A, 87, 233, 41, 17, 7},     {10, A, 44, 233, 40, 18, 7},     {11, A, 2, 233, 39, 22, 9},
    {6, B, 1, 17, 80, 19, 7},       {7, B, 1, 1, 162, 14, 6},        {8, B, 83, 16, 43, 15, 7},
    {9, B, 213, 54, 39, 20, 5},     {12, B, 170, 0, 85, 26, 10},     {14, B, 134, 28, 119, 22, 5},
    {15, B, 1, 37, 120, 15, 7},     {16, B, 1, 53, 201, 25, 9},      {17, B, 1, 128, 81, 25, 9},
    {18, B, 85, 128, 80, 24, 9},    {19, B, 1, 78, 124, 23, 8},      {20, B, 1, 102, 129, 22, 9},
    {21, B, 133, 79, 122, 22, 7},   {22, B, 131, 103, 122, 24, 9},   {1, C, 1, 1, 81, 27, 7},
    {2, C, 85, 1, 82, 24, 7},       {3, C, 169, 1, 80, 24, 7},       {5, C, 2, 30, 122, 31, 12},
    {13, C, 137, 28, 118, 33, 12},
    {33, B4, 206, 109, 45, 30, 7},  {34, B4, 171, 1, 83, 35, 7},     {35, B4, 203, 74, 53, 33, 8},
    {36, B4, 176, 38, 78, 33, 10},  {37, B4, 0, 213, 127, 42, 8},    {38, B4, 128, 213, 128, 43, 12},
    {40, B4, 0, 2, 163, 65, 11},    {43, B4, 0, 67, 164, 57, 16},    {46, B4, 0, 126, 202, 57, 10},
    {39, B5, 0, 216, 125, 39, 7},   {41, B5, 127, 130, 128, 54, 10}, {42, B5, 130, 188, 125, 67, 14},
    {44, B5, 86, 75, 169, 51, 17},  {45, B5, 57, 1, 199, 73, 11},    {73, B2, 192, 216, 62, 41, 10},
    {74, B2, 0, 139, 81, 21, 7},    {75, B2, 134, 146, 122, 67, 11}, {76, B2, 0, 160, 131, 53, 11},
    {77, B2, 18, 214, 160, 42, 15},
    {47, CV1, 0, 183, 207, 35, 11}, {48, CV1, 1, 221, 165, 35, 11},  {49, CV1, 169, 221, 87, 35, 11},
    // Kind 52 shares the narrow Core picture of kind 50.
    {50, CV1, 208, 183, 47, 35, 11}, {52, CV1, 208, 183, 47, 35, 11}, {71, CV1, 1, 148, 85, 35, 11},
    {51, CV0, 128, 221, 126, 35, 11}, {53, CV0, 0, 221, 127, 35, 11},
    {54, M0, 210, 1, 44, 29, 7},    {56, M0, 0, 136, 126, 41, 7},    {57, M0, 0, 191, 127, 43, 12},
    {60, M0, 129, 133, 127, 53, 11}, {61, M0, 131, 189, 124, 66, 14}, {64, M0, 0, 1, 201, 56, 11},
    {65, M0, 1, 58, 198, 72, 12},   {126, M0, 203, 34, 52, 31, 7},   {55, M1, 172, 1, 77, 32, 9},
    {58, M1, 1, 1, 163, 64, 11},    {59, M1, 172, 35, 82, 34, 8},    {62, M1, 1, 67, 162, 56, 14},
    {63, M1, 1, 126, 169, 50, 17},
    {79, kHellPlatformSlot, 1, 40, 52, 36, 5},   {80, kHellPlatformSlot, 1, 81, 52, 37, 5},
    {81, kHellPlatformSlot, 0, 1, 83, 33, 5},    {82, kHellPlatformSlot, 1, 120, 92, 36, 5},
    {83, kHellPlatformSlot, 0, 160, 94, 36, 5},  {84, kHellPlatformSlot, 116, 0, 130, 39, 5},
    {85, kHellPlatformSlot, 122, 160, 133, 35, 5}, {86, kHellPlatformSlot, 83, 40, 173, 40, 5},
    {87, kHellPlatformSlot, 83, 81, 173, 37, 5}, {88, kHellPlatformSlot, 1, 200, 212, 40, 5},
    {93, kFieldFiguresSlot, 0, 33, 80, 33, 5},   {94, kFieldFiguresSlot, 0, 0, 80, 33, 20},
    {95, kFieldFiguresSlot, 0, 0, 80, 33, 20},   {96, kFieldFiguresSlot, 0, 0, 80, 33, 20},
    {97, kVoidSheetSlot, 207, 1, 42, 37, 6},     {98, kVoidSheetSlot, 207, 40, 42, 32, 6},
    {99, kVoidSheetSlot, 207, 74, 42, 23, 6},
    {100, kHeavenSheet0Slot, 161, 6, 80, 44, 4}, {101, kHeavenSheet0Slot, 163, 54, 78, 44, 4},
    {102, kHeavenSheet0Slot, 162, 101, 80, 48, 4}, {103, kHeavenSheet0Slot, 164, 153, 76, 42, 4},
    {115, kAlpsSheet1Slot, 204, 161, 46, 23, 5}, {116, kAlpsSheet1Slot, 204, 207, 52, 31, 5},
    {117, kAlpsSheet1Slot, 173, 80, 83, 29, 5},  {118, kAlpsSheet1Slot, 173, 117, 81, 34, 5},
    {119, kAlpsSheet1Slot, 0, 0, 126, 36, 5},    {120, kAlpsSheet1Slot, 0, 39, 127, 42, 5},
    {121, kAlpsSheet1Slot, 0, 81, 161, 36, 5},   {122, kAlpsSheet1Slot, 0, 118, 167, 43, 5},
    {123, kAlpsSheet1Slot, 0, 162, 201, 44, 8},  {124, kAlpsSheet1Slot, 0, 207, 203, 49, 8},
};

// The brace list follows PlatformSprite's field order, so slot, u, v, w, h and lift must stay in
// that order here.
PlatformSprite FromRow(const Row& r) { return {r.slot, double(r.u), double(r.v), double(r.w), double(r.h), double(r.lift)}; }

// The springs of the launchers bob through these picture rows.
int BobRow(int frame) {
    // Frames 0..4 bob through rows 1, 0, 2, 3, 2, and any other frame stays on row 0. Frame 3
    // gives row 3, so a kind 28 launcher reads v = 156 + 25 * 3 = 231.
    static const int kRows[5] = {1, 0, 2, 3, 2};
    return frame >= 0 && frame <= 4 ? kRows[frame] : 0;
}

// Each frame lies 23 rows below the last, and every belt is 22 rows tall with lift 6 on sheet A.
// Kind 25 splits its frames: frames 0 and 1 start at row 185 in column 1, and frames 2 and up go
// to column 131 from base 139. Frame 2 gives 139 + 46 = 185.
PlatformSprite Belt(int kind, int frame) {
    const double step = 23.0 * frame;
    switch (kind) {
    case 23: return {A, 211, 1 + step, 44, 22, 6};
    case 24: return {A, 171, 93 + step, 84, 22, 6};
    case 25: return frame > 1 ? PlatformSprite{A, 131, 139 + step, 124, 22, 6} : PlatformSprite{A, 1, 185 + step, 124, 22, 6};
    case 26: return {A, 1, 93 + step, 164, 22, 6};
    default: return {A, 1, 1 + step, 204, 22, 6};
    }
}

// The Core's belts: the widest two and the narrowest share the first sheet,
// the middle ones the second; kind 68 fills the lower rows of the first.
PlatformSprite CoreBelt(int kind, int frame) {
    // Frames are 37 rows apart. Kind 68 places frames 0 and 1 at rows 148 and 185 in column 0, and
    // frames 2 and up at 37 * (frame + 2) in column 122, so frame 2 reads row 148 there.
    const double v = 37.0 * frame;
    switch (kind) {
    case 66: return {CV0, 206, v, 46, 36, 10};
    case 67: return {CV1, 164, v, 79, 36, 10};
    case 68:
        return frame > 1 ? PlatformSprite{CV0, 122, 37.0 * (frame + 2), 121, 36, 10}
                         : PlatformSprite{CV0, 0, 37.0 * (frame + 4), 121, 36, 10};
    case 69: return {CV1, 0, v, 163, 36, 10};
    default: return {CV0, 0, v, 205, 36, 10};
    }
}

// s is the bob row. Stage 2 gives kinds 78, 29 and 31 their taller skeleton cells on Bedrock
// sheets 0..2. Kind 29 at row 1 reads sheet 1 at v 151, and at row 2 it reads sheet 2 at v 0. For
// kind 78, row 3 goes back to the top of sheet 1.
PlatformSprite Launcher(const PlatformRecord& p) {
    const int s = BobRow(p.spikeState);
    const bool skeleton = p.stage == 2;
    if (skeleton && p.kind == 78)
        return s == 3 ? PlatformSprite{BedrockSheet(1), 1, 0, 202, 80, 20}
                      : PlatformSprite{BedrockSheet(0), 1, 80.0 * s, 202, 80, 20};
    if (skeleton && p.kind == 29)
        return s > 1 ? PlatformSprite{BedrockSheet(2), 2, 70.0 * (s - 2), 82, 70, 20}
                     : PlatformSprite{BedrockSheet(1), 2, 81.0 + 70 * s, 82, 70, 20};
    if (skeleton && p.kind == 31)
        return s > 1 ? PlatformSprite{BedrockSheet(2), 89, 72.0 * (s - 2), 163, 70, 20}
                     : PlatformSprite{BedrockSheet(1), 89, 81.0 + 72 * s, 163, 70, 20};
    // Every other launcher, and kind 78 off stage 2, shares one 25-row step that starts at row
    // 156.
    const double v = 156.0 + 25 * s;
    switch (p.kind) {
    case 28: return {B, 1, v, 43, 25, 14};
    case 29: return {B, 46, v, 83, 25, 14};
    case 30: return {B, 131, v, 124, 25, 14};
    default: return {C, 1, v, 168, 25, 14};  // 31, and 78 off its own stage
    }
}

}  // namespace

// The range tests must come before the table search. Belt, launcher and gate kinds have no
// kStillRows line and would otherwise fall through to slot -1.
PlatformSprite PlatformSpriteFor(const PlatformRecord& p, bool frozen) {
    const int k = p.kind, f = p.spikeState;
    if (k >= 23 && k <= 27) return Belt(k, f);
    if ((k >= 28 && k <= 31) || k == 78) return Launcher(p);
    if (k >= 66 && k <= 70) return CoreBelt(k, f);
    // An even variant takes column 155 and an odd one takes 206, and each pair of variants moves
    // down 31 rows. Variant 3 reads u 206, v 46.
    if (k == 72) return {kGatesSheet1Slot, p.variant % 2 == 0 ? 155.0 : 206.0, 15.0 + 31 * (p.variant / 2), 46, 29, 3};
    if (k == 89) {
        // Negative lids count as lid 0. Lids 0..5 lie on the first coffin sheet and 6 and up on
        // the next, in a two-column grid of 120 by 80 cells. Lid 7 gives m 1, which is the second
        // sheet at u 120, v 0.
        const int n = p.direction < 0 ? 0 : p.direction;
        const int m = n < 6 ? n : n - 6;
        return {kCoffinFirstSlot + (n < 6 ? 0 : 1), 120.0 * (m % 2), 80.0 * (m / 2), 120, 80, 40};
    }
    if (k >= 90 && k <= 92) {
        // Kinds 90..92 step 46 rows per frame. Kind 91 reads the goat sheet and the others read
        // the steam sheet.
        const double v = 46.0 * f;
        if (k == 90) return {kSteamSheetSlot, 170, v, 86, 46, 20};
        if (k == 91) return {kGoatSheetSlot, 0, v, 125, 46, 20};
        return {kSteamSheetSlot, 0, v, 165, 46, 20};
    }
    for (const Row& r : kStillRows) {
        if (r.kind != k) continue;
        PlatformSprite s = FromRow(r);
        // Hell has a separate sheet in the next slot for the frozen look.
        if (s.slot == kHellPlatformSlot && frozen) s.slot++;
        // A tarred platform of these kinds gets a different lift than its plain picture, so the
        // body lines up under the tar.
        if (p.flags & PlatformTar) {
            switch (k) {
            case 34: s.lift = 10; break;
            case 36: s.lift = 12; break;
            case 37: case 41: s.lift = 11; break;
            case 42: case 45: s.lift = 16; break;
            case 46: s.lift = 14; break;
            default: break;
            }
        }
        return s;
    }
    // Kinds with no picture give slot -1, height 20 and lift 0, so callers must test slot before
    // they draw.
    return {-1, 0, 0, 0, 20, 0};
}

namespace {

// Door rows by size: the five door frames of each.
struct DoorRow {
    // Each array is indexed by door frame 0..4. The fields give the left piece's u and width, the
    // right piece's u and width, the gap between the pieces, the shared v row, and an x nudge.
    int leftU[5], leftW[5], rightU[5], rightW[5], gap[5], v[5], nudge[5];
};
const DoorRow kDoorRows[5] = {
    {{0, 97, 0, 84, 151}, {97, 97, 45, 37, 29}, {0, 0, 45, 121, 180}, {0, 0, 39, 30, 21}, {0, 0, 12, 29, 47},
     {0, 0, 20, 20, 20}, {0, 0, 1, 1, 0}},
    {{0, 93, 0, 76, 135}, {93, 93, 40, 32, 25}, {0, 0, 40, 108, 160}, {0, 0, 36, 27, 17}, {0, 0, 17, 34, 51},
     {40, 40, 60, 60, 60}, {0, 0, 0, 0, 0}},
    {{0, 88, 177, 0, 50}, {88, 88, 36, 28, 19}, {0, 0, 212, 28, 69}, {0, 0, 31, 22, 14}, {0, 0, 20, 38, 54},
     {80, 80, 80, 100, 100}, {0, 1, 1, 0, 1}},
    {{84, 168, 0, 59, 101}, {84, 84, 32, 24, 16}, {0, 0, 32, 83, 117}, {0, 0, 27, 18, 10}, {0, 0, 25, 42, 58},
     {100, 100, 120, 120, 120}, {0, 0, 0, 0, 0}},
    {{128, 0, 82, 134, 170}, {82, 82, 27, 19, 11}, {0, 0, 109, 153, 181}, {0, 0, 25, 17, 9}, {0, 0, 30, 46, 62},
     {120, 140, 140, 140, 140}, {0, 0, 0, 0, 0}},
};
// Door kinds 104..114 rise in size to 4 and fall back: kind 104 uses row 0, kind 109 row 4, and
// kind 114 row 0 again.
const int kDoorSize[11] = {0, 0, 1, 2, 3, 4, 4, 3, 2, 1, 0};
const int kDoorShift[11] = {0, -5, -4, -3, -1, 1, 1, 1, -3, -7, -10};

// Fails outside kinds 104..114 and leaves row and f untouched. Frames are clamped into 0..4.
bool DoorIndex(int kind, int frame, int* row, int* f) {
    if (kind < 104 || kind > 114) return false;
    *row = kDoorSize[kind - 104];
    *f = frame < 0 ? 0 : (frame > 4 ? 4 : frame);
    return true;
}

// Kinds 110..114 open the other way: their right part comes first.
bool Swapped(int kind, int frame) { return kind >= 110 && frame > 1; }

}  // namespace

// x is the kind's shift plus the frame's nudge. Kind 106 at frame 2 uses row 1, with x = -4 + 0 =
// -4, and reads the left piece at u 0, v 60, width 40. A non-door kind gives width 0.
MallDoorPiece MallDoorFirstPiece(int kind, int frame) {
    int r, f;
    if (!DoorIndex(kind, frame, &r, &f)) return {0, 0, 0, 0};
    const DoorRow& d = kDoorRows[r];
    const double x = kDoorShift[kind - 104] + d.nudge[f];
    if (Swapped(kind, f)) return {x, double(d.rightU[f]), double(d.v[f]), double(d.rightW[f])};
    return {x, double(d.leftU[f]), double(d.v[f]), double(d.leftW[f])};
}

// Frames 0 and 1 have no second piece. Otherwise the piece starts after the first one plus the
// gap. For kind 106 at frame 2 that is x = -4 + 40 + 17 = 53, reading u 40 with width 36.
MallDoorPiece MallDoorSecondPiece(int kind, int frame) {
    int r, f;
    if (!DoorIndex(kind, frame, &r, &f) || f <= 1) return {0, 0, 0, 0};
    const DoorRow& d = kDoorRows[r];
    const MallDoorPiece first = MallDoorFirstPiece(kind, frame);
    const double x = first.x + first.width + d.gap[f];
    if (Swapped(kind, f)) return {x, double(d.leftU[f]), double(d.v[f]), double(d.leftW[f])};
    return {x, double(d.rightU[f]), double(d.v[f]), double(d.rightW[f])};
}

// The twelve entries line up with kinds 54..65 in order, as u, v, w, h, dx and dy.
const MantleGlow* MantleGlowFor(int kind) {
    static const MantleGlow kGlow[12] = {
        {104, 177, 16, 10, 10, 4}, {185, 177, 37, 11, 1, 1},   {0, 216, 49, 13, 10, 9},
        {1, 235, 60, 14, 3, 1},    {129, 178, 55, 21, 42, 11}, {184, 190, 40, 11, 2, 4},
        {52, 216, 57, 18, 11, 7},  {62, 235, 58, 21, 1, 9},    {130, 201, 77, 20, -1, 4},
        {129, 221, 82, 16, -1, 1}, {1, 177, 99, 14, -2, 17},   {1, 191, 86, 26, 0, 8},
    };
    return kind >= 54 && kind <= 65 ? &kGlow[kind - 54] : nullptr;
}

// When it returns false, *out is left as it was, so a caller that goes on needs its own value.
bool TarSpriteFor(int kind, PlatformSprite* out) {
    static const Row kTar[] = {
        {34, 6, 171, 0, 83, 18, 7},   {36, 6, 176, 20, 78, 21, 12}, {37, 6, 0, 99, 127, 26, 9},
        {38, 6, 128, 99, 128, 26, 10}, {40, 6, 0, 0, 163, 26, 9},   {41, 7, 127, 72, 128, 27, 8},
        {42, 7, 130, 100, 125, 27, 13}, {43, 6, 0, 27, 164, 29, 14}, {44, 7, 86, 37, 169, 34, 14},
        {45, 7, 57, 0, 199, 36, 13},  {46, 6, 0, 57, 202, 41, 13},
    };
    for (const Row& r : kTar) {
        if (r.kind != kind) continue;
        *out = {BedrockSheet(r.slot), double(r.u), double(r.v), double(r.w), double(r.h), double(r.lift)};
        return true;
    }
    return false;
}

// A kind that is not listed gives set 0 with lift 0, the same result as a listed kind 6.
FigureAnchor FigureAnchorFor(int kind) {
    struct Anchor {
        int kind, set, lift;
    };
    static const Anchor kAnchors[] = {
        {1, 0, -1},  {2, 0, -2},  {3, 0, -2},  {5, 0, -1},  {6, 0, 0},   {7, 0, -1},  {14, 0, 0},  {15, 0, -1},
        {16, 0, -1}, {17, 0, -2}, {18, 0, -2}, {22, 0, -2}, {36, 1, 1},  {37, 1, 4},  {40, 1, 1},  {41, 1, 3},
        {42, 1, 3},  {43, 1, -1}, {44, 1, 2},  {45, 1, 3},  {46, 1, 7},  {47, 2, -1}, {48, 2, -1}, {49, 2, -1},
        {50, 2, -1}, {51, 2, -1}, {52, 2, -1}, {53, 2, -1}, {55, 1, 2},  {56, 1, 4},  {57, 1, 3},  {58, 1, 0},
        {59, 1, 3},  {60, 1, 3},  {61, 1, 2},  {62, 1, 0},  {63, 1, 2},  {64, 1, 2},  {65, 1, 4},  {71, 2, -1},
        {79, 3, 0},  {80, 3, 0},  {82, 3, 0},  {83, 3, 0},  {85, 3, 0},  {86, 3, 0},  {87, 3, 0},  {88, 3, 0},
    };
    for (const Anchor& a : kAnchors)
        if (a.kind == kind) return {a.set, a.lift};
    return {0, 0};
}

// State steps through 0..9 only for gate 72 and tries 0 and 9 otherwise. Lids run 0..7 only for
// coffin 89. Stage, state and frozen are not passed to visit, so the same kind, frame and lid can
// reach the visitor several times.
void ForEachPlatformBodySprite(const std::function<void(const PlatformBodyUse&)>& visit) {
    for (int kind = 1; kind <= 126; ++kind) {
        if (kind == 32 || kind == 125 || (kind >= 104 && kind <= 114)) continue;
        for (int frame = 0; frame <= 4; ++frame)
            for (int state = 0; state < 10; state += (kind == 72 ? 1 : 9))
                for (int lid = 0; lid < 8; lid += (kind == 89 ? 1 : 8))
                    for (int stage : {0, 2})
                        for (bool frozen : {false, true}) {
                            // The record starts zeroed, so flags stay 0 and the tar lift changes
                            // never apply. Stage 2 reaches the skeleton launchers.
                            PlatformRecord p{};
                            p.kind = kind, p.spikeState = frame, p.variant = state, p.direction = lid, p.stage = stage;
                            const PlatformSprite s = PlatformSpriteFor(p, frozen);
                            if (s.slot >= 0) visit({kind, frame, lid, s});
                        }
    }
}
