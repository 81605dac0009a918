/*
 * Defines the constant tables that the texture cache in textures.cpp walks: the base group, the
 * late group, the six unlock groups, three standalone pictures, and the tiled front-end pictures
 * with their 13 x 10 tile masks. Each picture row gives the archive entry, frame count and frame
 * size (or SINGLE), first slot, filter, colour-conversion mode and the marker that must still be
 * locked. Group() takes the element count from the array itself, so adding a row needs no separate
 * count. FrontEndPictures[i] is loaded into AnimationTextureSets[i], so the order of that table
 * fixes which set holds which picture.
 */
#include "framework/texture_tables.h"

namespace {

// These short aliases keep each row on one line. A is not an OpenGL value: SetFilterAndWrap
// resolves it at upload time to nearest or linear, depending on how the canvas is scaled.
constexpr int L = kTextureFilterLinear;
constexpr int N = kTextureFilterNearest;
constexpr int A = kTextureFilterAuto;

// SINGLE fills frameCount and frameSize with 0. For example, {"Alfabet3_tga.tga", SINGLE, 256, L,
// 0, -1} expands to frameCount 0, frameSize 0, firstSlot 256, so the picture occupies slot 256
// only.
#define SINGLE 0, 0

const TexturePicture BasePictures[] = {
    {"Alfabet3_tga.tga", SINGLE, 256, L, 0, -1},
    {"Alfabet2_tga.tga", SINGLE, 81, L, 2, -1},
    {"Mantle_cre_tga.tga", 4, 256, 0, L, 2, -1},
    {"Death_cha_tga.tga", 2, 256, 4, L, 2, -1},
    {"Bedrock_skeleton_tga.tga", 8, 256, 6, L, 2, -1},
    {"Core_conveyor.tga", 2, 256, 14, L, 2, -1},
    {"anim1_a.tga", 13, 128, 16, L, 2, -1},
    {"quessa1.tga", 13, 128, 29, N, 2, -1},
    {"anim2.tga", 10, 128, 42, L, 2, -1},
    {"Hell_texter_tga.tga", 3, 256, 52, N, 0, -1},
    {"core1.tga", 8, 128, 57, L, 2, -1},
    {"Mat_itm_tga.tga", SINGLE, 65, L, 2, -1},
    {"Crypt_cre_tga.tga", SINGLE, 66, L, 2, -1},
    {"Indikator_tga.tga", SINGLE, 68, L, 2, -1},
    {"quessa_knapper.tga", 2, 128, 70, L, 2, -1},
    {"Ticketbits2_tga.tga", SINGLE, 72, N, 0, -1},
    {"tobbin_extraanim.tga", 6, 128, 74, L, 2, -1},
    {"Bell_tga.tga", SINGLE, 80, L, 2, -1},
    {"Plattformssiffror_tga.tga", SINGLE, 82, A, 0, -1},
    {"anim3_a.tga", 13, 128, 83, L, 2, -1},
    {"Greatscore_snurra.tga", SINGLE, 96, L, 0, -1},
    {"Quessa_devils_tga.tga", 2, 256, 97, L, 2, -1},
    {"Belfry_Crypt_plt_tga.tga", 3, 256, 99, L, 2, -1},
    {"Dialog_tga.tga", 4, 256, 102, N, 0, -1},
    {"quessa_rycker.tga", 2, 128, 106, L, 2, -1},
    {"hellplatform_tga.tga", 2, 256, 112, L, 2, -1},
    {"bonusar.tga", 2, 256, 114, L, 2, -1},
    {"hellvarelser_tga.tga", 3, 256, 116, L, 2, -1},
    {"hellmontage.tga", 4, 256, 123, N, 1, -1},
    {"siffror_tga.tga", SINGLE, 137, L, 2, -1},
    {"kista_tga.tga", 2, 256, 138, L, 2, -1},
    {"Easteregg_tga.tga", SINGLE, 140, L, 2, -1},
    {"palar_tga.tga", SINGLE, 141, L, 2, -1},
    {"pneumo1.tga", SINGLE, 142, L, 2, -1},
    {"pneumo2.tga", SINGLE, 143, L, 2, -1},
    {"hud_extras.tga", SINGLE, 146, N, 8, -1},
    {"Crypt_tga.tga", SINGLE, 147, N, 8, -1},
    {"Bedrock_tga.tga", 2, 256, 148, N, 8, -1},
    {"Belfry_tga.tga", 2, 256, 150, N, 8, -1},
    {"Regn_tga.tga", SINGLE, 160, L, 0, -1},
    {"Mantle_tga.tga", 2, 256, 161, N, 8, -1},
    {"Core_tga.tga", 2, 256, 163, N, 8, -1},
    {"Void_tga.tga", SINGLE, 165, N, 8, -1},
    {"Gates_tga.tga", 2, 256, 166, N, 9, -1},
    {"Heaven_snubbar_2.tga", SINGLE, 171, L, 2, -1},
    {"Mantle_plattformar_tga.tga", 2, 256, 173, N, 2, -1},
    {"1-2_tga.tga", 7, 128, 175, N, 8, -1},
    {"2-3_tga.tga", 7, 128, 182, N, 8, -1},
    {"3-4_tga.tga", 7, 128, 189, N, 8, -1},
    {"4-5_tga.tga", 7, 128, 196, N, 8, -1},
    {"5-6_tga.tga", 7, 128, 203, N, 8, -1},
    {"6-7_tga.tga", 7, 128, 210, N, 8, -1},
    {"Mall_bonus_tga.tga", SINGLE, 217, L, 2, -1},
    {"hud_ogon_tga.tga", SINGLE, 220, N, 8, -1},
    {"Delrubriker_tga.tga", 7, 256, 222, N, 2, -1},
    {"alps_tga.tga", 2, 256, 230, N, 8, -1},
    {"Hell_300.tga", 5, 256, 232, N, 8, -1},
    {"Ruin.tga", 11, 64, 237, N, 1, -1},
    {"Alfabet_meny_v2_tga.tga", 2, 256, 253, N, 2, -1},
    {"Alfabet_meny_v2_play_tga.tga", SINGLE, 255, L, 2, -1},
    {"Greatscore_tga.tga", 2, 256, 257, N, 8, -1},
    {"Ticketbits.tga", 2, 256, 259, N, 0, -1},
    {"Baal_combo.tga", 4, 256, 273, L, 2, -1},
    {"tobbin_extraledsen.tga", 2, 128, 282, L, 2, -1},
    {"tobbin_panting.tga", 3, 128, 287, L, 2, -1},
};

// The last row carries onlyWhileLocked 0, so every loader and the step count skip it once
// IsUnlocked(0) is true. The other rows load whenever the late group loads.
const TexturePicture LatePictures[] = {
    {"Baal3_tga.tga", 2, 128, 55, L, 2, -1},
    {"Succubus_bar_tga.tga", 4, 128, 108, L, 2, -1},
    {"Hell_texter2_tga.tga", 4, 256, 119, N, 0, -1},
    {"Quessa_upp.tga", 3, 128, 133, L, 2, -1},
    {"Baal_brag.tga", 2, 256, 144, L, 2, -1},
    {"Succubus2_bar_tga.tga", SINGLE, 172, L, 2, -1},
    {"Baal_tga.tga", 9, 128, 261, L, 2, -1},
    {"Tentakelman_bar_tga.tga", 2, 128, 271, L, 2, -1},
    {"Quessa_rycker_axlar.tga", 5, 128, 277, L, 2, -1},
    {"quessa_panting.tga", 2, 128, 290, L, 2, -1},
    {"QQcigarett_tga.tga", 3, 128, 284, L, 2, 0},
};

// An unlock group whose marker is unlocked loads with skipComplete set. Void2_tga.tga also appears
// in GamePictures with the same slot 248, so the group loaded second finds the slot complete and
// skips it.
const TexturePicture VoidPictures[] = {
    {"Void2_tga.tga", SINGLE, 248, N, 1, -1},
};
// Mall_end.tga has 4 frames of 128 pixels at 249, filling 249 to 252, which ends just before the
// menu alphabet at 253.
const TexturePicture MallPictures[] = {
    {"Mall_end.tga", 4, 128, 249, N, 1, -1},
    {"Mall_tga.tga", 4, 256, 156, N, 0, -1},
    {"Mall_robot_tga.tga", SINGLE, 218, L, 8, -1},
    {"Mall_plattformar_tga.tga", SINGLE, 155, A, 2, -1},
    {"Mall_plattdorrar_tga.tga", SINGLE, 219, A, 8, -1},
};
const TexturePicture CreditsPictures[] = {
    {"Credits_tga.tga", SINGLE, 270, N, 2, -1},
};
const TexturePicture GamePictures[] = {
    {"Field_tga.tga", 2, 256, 152, N, 8, -1},
    {"Field_gubbar_tga.tga", SINGLE, 154, L, 2, -1},
    {"Void2_tga.tga", SINGLE, 248, N, 1, -1},
};
const TexturePicture HeavenPictures[] = {
    {"Heaven_tga.tga", 2, 256, 168, N, 2, -1},
    {"Heaven_snubbar_1.tga", SINGLE, 170, L, 2, -1},
};
// Each row repeats a row of the Mall or Heaven group with the same slot, name, filter and mode.
// Whichever of these groups loads first fills the slot, and the later one skips it as complete.
const TexturePicture Marker15Pictures[] = {
    {"Mall_plattformar_tga.tga", SINGLE, 155, A, 2, -1},
    {"Heaven_snubbar_1.tga", SINGLE, 170, L, 2, -1},
    {"Mall_plattdorrar_tga.tga", SINGLE, 219, A, 8, -1},
};

#undef SINGLE

// Count is deduced from the array reference, so a group's count always equals its array length.
template <int Count>
constexpr TextureGroup Group(int marker, const TexturePicture (&pictures)[Count]) {
    return TextureGroup{marker, pictures, Count};
}

// X marks a tile that LoadTextureSheet uploads and o a tile it skips. The tile data consumed
// advances only on X.
constexpr uint8_t X = 1;
constexpr uint8_t o = 0;

}  // namespace

// Every full load checks FirstFontPicture only until firstFontLoaded is set. FontSheetPicture is
// requested and loaded in every full load, and the cache decides whether it is decoded again.
const TexturePicture FirstFontPicture = {"Alfabet4_tga.tga", 0, 0, 69, L, 0, -1};
const TexturePicture FontSheetPicture = {"alfabet.tga", 0, 0, 299, L, 0, -1};
const TexturePicture LoadingPicture = {"Loading.tga", 0, 0, 67, L, 0, -1};

// Marker -1 is never tested here: LoadAllTextures loads the base and late groups by their own
// loaded flags, not by unlock state.
const TextureGroup BaseTextureGroup = Group(-1, BasePictures);
const TextureGroup LateTextureGroup = Group(-1, LatePictures);
// Index g pairs with unlockGroupLoaded[g] in textures.cpp. Each group's marker is passed to
// IsUnlocked, and groups load in this order.
const TextureGroup UnlockTextureGroups[kUnlockTextureGroupCount] = {
    Group(1, VoidPictures), Group(2, MallPictures),   Group(20, CreditsPictures),
    Group(3, GamePictures), Group(0, HeavenPictures), Group(15, Marker15Pictures),
};

// clang-format off
const uint8_t AllTilesMask[kTileMaskSize] = {
    X,X,X,X,X,X,X,X,X,X,X,X,X, X,X,X,X,X,X,X,X,X,X,X,X,X,
    X,X,X,X,X,X,X,X,X,X,X,X,X, X,X,X,X,X,X,X,X,X,X,X,X,X,
    X,X,X,X,X,X,X,X,X,X,X,X,X, X,X,X,X,X,X,X,X,X,X,X,X,X,
    X,X,X,X,X,X,X,X,X,X,X,X,X, X,X,X,X,X,X,X,X,X,X,X,X,X,
    X,X,X,X,X,X,X,X,X,X,X,X,X, X,X,X,X,X,X,X,X,X,X,X,X,X,
};
// The index is row x 13 + column. Rows 0, 1 and 7 to 9 are full, and rows 2 to 6 keep only columns
// 0, 1, 11 and 12, so 130 - 5 x 9 = 85 tiles upload.
const uint8_t TheatreTileMask[kTileMaskSize] = {
    X,X,X,X,X,X,X,X,X,X,X,X,X,
    X,X,X,X,X,X,X,X,X,X,X,X,X,
    X,X,o,o,o,o,o,o,o,o,o,X,X,
    X,X,o,o,o,o,o,o,o,o,o,X,X,
    X,X,o,o,o,o,o,o,o,o,o,X,X,
    X,X,o,o,o,o,o,o,o,o,o,X,X,
    X,X,o,o,o,o,o,o,o,o,o,X,X,
    X,X,X,X,X,X,X,X,X,X,X,X,X,
    X,X,X,X,X,X,X,X,X,X,X,X,X,
    X,X,X,X,X,X,X,X,X,X,X,X,X,
};
// Counting per row gives 2, 2, five rows of 3, then 6, 7 and 7, for 39 uploaded tiles along the
// left, right and lower edges.
const uint8_t HudTileMask[kTileMaskSize] = {
    X,o,o,o,o,o,o,o,o,o,o,o,X,
    X,o,o,o,o,o,o,o,o,o,o,o,X,
    X,o,o,o,o,o,o,o,o,o,o,X,X,
    X,o,o,o,o,o,o,o,o,o,o,X,X,
    X,o,o,o,o,o,o,o,o,o,o,X,X,
    X,o,o,o,o,o,o,o,o,o,o,X,X,
    X,o,o,o,o,o,o,o,o,o,o,X,X,
    X,X,X,o,o,o,o,o,o,o,X,X,X,
    X,X,X,o,o,o,o,o,o,X,X,X,X,
    X,X,X,o,o,o,o,o,o,X,X,X,X,
};
// Rows 1 to 6 and columns 1 to 11 upload, so 6 x 11 = 66 tiles, with the outer ring and the last
// three rows skipped.
const uint8_t TicketTileMask[kTileMaskSize] = {
    o,o,o,o,o,o,o,o,o,o,o,o,o,
    o,X,X,X,X,X,X,X,X,X,X,X,o,
    o,X,X,X,X,X,X,X,X,X,X,X,o,
    o,X,X,X,X,X,X,X,X,X,X,X,o,
    o,X,X,X,X,X,X,X,X,X,X,X,o,
    o,X,X,X,X,X,X,X,X,X,X,X,o,
    o,X,X,X,X,X,X,X,X,X,X,X,o,
    o,o,o,o,o,o,o,o,o,o,o,o,o,
    o,o,o,o,o,o,o,o,o,o,o,o,o,
    o,o,o,o,o,o,o,o,o,o,o,o,o,
};
// Rows 1 to 6 and columns 3 to 9 upload, so 6 x 7 = 42 tiles.
const uint8_t WheelTileMask[kTileMaskSize] = {
    o,o,o,o,o,o,o,o,o,o,o,o,o,
    o,o,o,X,X,X,X,X,X,X,o,o,o,
    o,o,o,X,X,X,X,X,X,X,o,o,o,
    o,o,o,X,X,X,X,X,X,X,o,o,o,
    o,o,o,X,X,X,X,X,X,X,o,o,o,
    o,o,o,X,X,X,X,X,X,X,o,o,o,
    o,o,o,X,X,X,X,X,X,X,o,o,o,
    o,o,o,o,o,o,o,o,o,o,o,o,o,
    o,o,o,o,o,o,o,o,o,o,o,o,o,
    o,o,o,o,o,o,o,o,o,o,o,o,o,
};
// clang-format on

const FrontEndPicture FrontEndPictures[kFrontEndPictureCount] = {
    {"title_cinema_tga.tga", AllTilesMask, 0}, {"title_flash_tga.tga", AllTilesMask, 0},
    {"hud_mockup_tga.tga", HudTileMask, 1},    {"highscore_theatre_tga.tga", TheatreTileMask, 1},
    {"Ticket_tga.tga", TicketTileMask, 0},     {"Intro_tga.tga", AllTilesMask, 0},
    {"hjul_tga.tga", WheelTileMask, 0},
};
