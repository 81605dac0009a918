// Texture slots of the character and item sheets that the hero, item and
// debris drawing address (first slot of each picture in `TextureNames`).
#pragma once

constexpr int kDeathSheetSlot = 4;         // "Death_cha_tga.tga", 2 slots
constexpr int kSkeletonSheetSlot = 6;      // "Bedrock_skeleton_tga.tga", 8 slots
constexpr int kHeroLeftSheetSlot = 16;     // "anim1_a.tga", 13 slots
constexpr int kHeroineSheetSlot = 29;      // "quessa1.tga", 13 slots
constexpr int kHeroExtraSheetSlot = 42;    // "anim2.tga", 10 slots
constexpr int kItemSheetSlot = 65;         // "Mat_itm_tga.tga"
constexpr int kHeroExtraAnimSlot = 74;     // "tobbin_extraanim.tga", 6 slots
constexpr int kHeroRightSheetSlot = 83;    // "anim3_a.tga", 13 slots
constexpr int kDevilSheetSlot = 97;        // "Quessa_devils_tga.tga", 2 slots
constexpr int kBonusItemSheetSlot = 114;   // "bonusar.tga", 2 slots
constexpr int kHolidaySheetSlot = 140;     // "Easteregg_tga.tga"
constexpr int kSteamSheetSlot = 142;       // "pneumo1.tga"
constexpr int kGoatSheetSlot = 143;        // "pneumo2.tga"
constexpr int kFieldFiguresSlot = 154;     // "Field_gubbar_tga.tga"
constexpr int kVoidSheetSlot = 165;        // "Void_tga.tga"
constexpr int kHeavenHangSlotA = 170;      // "Heaven_snubbar_1.tga"
constexpr int kHeavenHangSlotB = 171;      // "Heaven_snubbar_2.tga"
constexpr int kMallItemSheetSlot = 217;    // "Mall_bonus_tga.tga"
constexpr int kAlternateFormSlot = 261;    // "Baal_tga.tga", 9 slots
constexpr int kComboSheetSlot = 273;       // "Baal_combo.tga", 4 slots
constexpr int kHeroPantingSlot = 287;      // "tobbin_panting.tga", 3 slots
constexpr int kHeroinePantingSlot = 290;   // "quessa_panting.tga", 2 slots

constexpr int kCharacterSheetSlots = 13;
// Frames from 100 on are the hurt and death cells, from 103 on the death
// sheet's second slot.
constexpr int kFirstHurtFrame = 100;
constexpr int kSecondHurtSheetFrame = 103;   // frames 0..25, two to a slot
