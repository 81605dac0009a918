// The tutorial interpreter: the tutorial clock runs the scripts' steps one
// by one, which steer the hero, place items, show and speak the lines, set
// the tutorial flags and add the floating labels.
#include "frontend/tutorial/tutorial_script.h"

#include <cstdio>
#include <cstring>

#include "framework/audio.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/front_end_services.h"
#include "frontend/front_end_state.h"
#include "frontend/tutorial/tutorial_state.h"
#include "game/game_state.h"
#include "game/hazards/falling_debris.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/items/items.h"
#include "game/run/stage_start.h"
#include "game/scenes/ending_gates.h"
#include "game/scenes/scenes.h"
#include "game/world/platform_record.h"
#include "render/primitives.h"
#include "render/text.h"

TutorialRunRecord TutorialRunState;
uint8_t TutorialSignOff;
TutorialTextSlot TutorialTextSlots[kTutorialTextSlots];
uint8_t TutorialTextSide;
FloatingText FloatingTexts[kFloatingTexts];
PointerArrow PointerArrows[2];
uint8_t PointerArrowFlags;

namespace {

constexpr int32_t kLabelSound = 182;
// Each script's scroll kind (TutorialDemoKind) until its first restart.
// The basics keep the hero on his first platform through their long opening
// lines, so they open at half the demo pace (kind 1); items and scoring open
// at the demo pace. A restart goes on at the demo pace (kind 0), and
// scoring's closing layout 3 at the stage's own speed (kind 3).
constexpr int32_t kScriptDemoKinds[kTutorialScripts] = {1, 0, 2};
constexpr int32_t kMonsterPlatform = 6;

struct ItemPlace {
    int32_t x, depth, kind;
};

const ItemPlace kRestartItems1[] = {{530, 700, 0}, {350, 900, 9}, {380, 2100, 7}};
const ItemPlace kRestartItems2[] = {{250, 500, 14}, {500, 750, 16}, {440, 900, 4}, {350, 1050, 13}};
const ItemPlace kRestartItems3[] = {{300, 500, 8}};
const ItemPlace kItems0[] = {{360, 400, 15},  {450, 640, 0},   {320, 800, 1},   {320, 950, 3},  {350, 1380, 2},
                             {430, 1800, 8},  {250, 2100, 10}, {450, 2250, 6},  {330, 2380, 6}, {250, 2850, 5},
                             {300, 3700, 3},  {445, 4110, 9},  {400, 5300, 3},  {300, 5830, 7}};
const ItemPlace kItems1[] = {{300, 940, 2},  {450, 3960, 3}, {390, 4170, 9}, {250, 4390, 5}, {360, 4800, 8},
                             {510, 5300, 2}, {370, 5510, 2}, {330, 5560, 2}, {300, 5635, 2}, {280, 5735, 2}};

struct LabelPreset {
    int32_t labelX, labelY, targetX, anchor, targetDepth, lifetime;
};
const LabelPreset kLabelPresets[13] = {
    {530, 265, 360, 1, 100, 290},  {620, 340, 535, 0, 700, 130},  {230, 350, 350, 0, 905, 140},
    {200, 300, 305, 0, 1280, 100}, {340, 350, 480, 2, 1420, 120}, {260, 360, 380, 0, 2100, 120},
    {420, 300, 350, 3, 1600, 60},  {420, 300, 500, 4, 1500, 60},  {282, 432, 153, 5, 448, 150},
    {495, 433, 615, 6, 451, 190},  {295, 435, 185, 5, 448, 200},  {295, 438, 133, 5, 415, 230},
    {532, 418, 718, 6, 418, 280}};

template <size_t N>
void PlaceItems(const ItemPlace (&places)[N]) {
    for (size_t i = 0; i < N && i < static_cast<size_t>(kItemTableSize); i++) {
        InitItem(&ItemTable[i], places[i].depth, places[i].kind);
        ItemTable[i].x = places[i].x;
    }
}

// The tutorial layout lies in the table by its row number from the stage
// start on.
void SetPlatformFlags(int index, uint32_t flags) {
    if (index < kPlatformTableSize) PlatformTable[index].flags = flags;
}

void RestartLayout(int32_t layout) {
    StartStage(layout == 3 ? START_KEEP_GATES : START_PLAIN);
    TutorialRunState.demoKind = layout == 3 ? 3 : 0;
    switch (layout) {
        case 1: {
            PlaceItems(kRestartItems1);
            for (int index : {5, 10, 17}) SetPlatformFlags(index, PlatformSpikes);
            SetPlatformFlags(kMonsterPlatform, PlatformMonster);
            {
                // The monster walks its platform and the "Monster" label follows it.
                PlatformRecord& p = PlatformTable[kMonsterPlatform];
                p.monsterOffset = 50.0;
                p.monsterPace = 7.0;
                p.featureTimer = 0.0;
                p.work1 = 0.0;
                p.stage = 1;  // the monster kind
            }
            break;
        }
        case 2: PlaceItems(kRestartItems2); break;
        case 3: PlaceItems(kRestartItems3); break;
        default: break;
    }
}

void PlaceItemLayout(int32_t layout) {
    if (layout == 0) {
        PlaceItems(kItems0);
        for (int index : {20, 21, 22}) SetPlatformFlags(index, PlatformSpikes);
    } else if (layout == 1) {
        PlaceItems(kItems1);
        SetPlatformFlags(23, PlatformSpikes);
    }
}

// The slot a line shows in: the closing passages share slot 3 at very high
// contrast.
int32_t ShownSlot(int32_t slot) { return VeryHighContrast() && slot > 3 ? 3 : slot; }

// The lines near the hero lean to the half of the canvas he is in.
constexpr double kHeroHalfWidth = 22.0;

void ShowLine(const TutorialStep& step) {
    const char* text = VeryHighContrast() && step.alternate ? step.alternate : step.text;
    if (!text) return;
    if (step.value >= 0 && step.value <= 3)
        TutorialTextSide = HeroState.x + kHeroHalfWidth < kCanvasWidth / 2 ? kTutorialTextLeft : kTutorialTextRight;
    ShowTutorialText(step.value, text, step.a);
    // A line that opens with "..." goes on from the line before: it is
    // spoken without the dots.
    const char* spoken = text[0] == '.' && std::strlen(text) >= 3 ? text + 3 : text;
    if (SpeechOn()) SpeakText(spoken);
}

void HideLine(int32_t slot) {
    slot = ShownSlot(slot);
    if (slot >= 0 && slot < kTutorialTextSlots) TutorialTextSlots[slot].active = 0;
}

void SetArrow(int arrow, const TutorialStep& step) {
    PointerArrow& p = PointerArrows[arrow];
    if (step.value == 0) {
        p.x = step.a;
        p.y = step.b;
        p.direction = 1;
        PointerArrowFlags = arrow == 0 ? 3 : 4;
    } else {
        p.direction = -1;  // it leaves from where it stands
        PointerArrowFlags = 0;
    }
}

void EndScript() {
    ExitFade = FadeRecord{0.1, 0.0, 1, 1};
    if (DemoRunActive) ExitFadeBoxed = 1;  // the tutorial fades out inside its box
    ExitUnderWay = 1;
    TutorialFinished = 1;
}

// No step of the scripts gives the gates a rate or a distance. Ours: as the
// closing passage's box fades in, the HUD's two halves (which the gates
// shift) slide apart and down off the field, as they stand after the intro,
// at the scenes' pace of one pixel a unit, over 100 units.
constexpr int32_t kHudSlideRate = 1;
constexpr double kHudSlideDistance = 100.0;

void SlideHudApart() {
    StartDemoGateMove(0, -kHudSlideRate, kHudSlideDistance);
    StartDemoGateMove(1, kHudSlideRate, kHudSlideDistance);
}

int32_t LabelPan(int32_t x) {
    int32_t pan = static_cast<int32_t>((x - 400) * 0.4);
    return pan < -100 ? -100 : (pan > 100 ? 100 : pan);
}

}  // namespace

void ResetTutorialRun(int32_t script) {
    TutorialRunState = TutorialRunRecord{};
    TutorialTextSide = 0;
    TutorialRunState.scriptIndex = script < 0 || script >= kTutorialScripts ? 0 : script;
    TutorialRunState.demoKind = kScriptDemoKinds[TutorialRunState.scriptIndex];
    for (TutorialTextSlot& s : TutorialTextSlots) s = TutorialTextSlot{};
    for (FloatingText& f : FloatingTexts) f = FloatingText{};
    TutorialDemo = TutorialDemoRecord{};
    PointerArrows[0] = PointerArrows[1] = PointerArrow{};
    PointerArrowFlags = 0;
}

void RunTutorialScript() {
    TutorialRunRecord& t = TutorialRunState;
    if (t.scriptIndex < 0 || t.scriptIndex >= kTutorialScripts) return;
    if (t.stepCounter + 1 >= kTutorialSteps) return;
    t.stepCounter++;
    const TutorialStep& step = TutorialScriptTable[t.scriptIndex][t.stepCounter];
    switch (step.opcode) {
        case OP_END: EndScript(); break;
        case OP_START: break;
        case OP_SHOW: ShowLine(step); break;
        case OP_HIDE: HideLine(step.value); break;
        case OP_RESTART: RestartLayout(step.value); break;
        case OP_HOLD_LEFT:
        case OP_HOLD_RIGHT:
            TutorialDemo.direction = step.opcode == OP_HOLD_LEFT ? 1 : 2;
            TutorialDemo.time = step.value;
            break;
        case OP_DEBRIS: PlaceFallingDebris(); break;
        case OP_ITEMS: PlaceItemLayout(step.value); break;
        case OP_ARROW_1: SetArrow(0, step); break;
        case OP_ARROW_2: SetArrow(1, step); break;
        case OP_FLAG_A: t.flagA = static_cast<uint8_t>(step.value); break;
        case OP_FLAG_B: t.flagB = step.value; break;
        case OP_FLAG_C: t.flagC = step.value; break;
        case OP_FLAG_D: t.flagD = step.value; break;
        case OP_EYES_MINUS:
            t.eyeCount -= step.value;
            if (t.eyeCount < 0) t.eyeCount = 0;
            break;
        case OP_FADE:
            t.fadeRate = 0.1;
            SlideHudApart();
            break;
        case OP_LABEL:
            if (step.value >= 0 && step.value < 13) {
                const LabelPreset& p = kLabelPresets[step.value];
                AddFloatingText(p.labelX, p.labelY, p.targetX, p.anchor, p.targetDepth, p.lifetime,
                                step.text ? step.text : "");
            }
            break;
        case OP_STAY: t.stepCounter--; break;
        default: break;
    }
}

void AdvanceTutorialScript(double dt) {
    TutorialRunRecord& t = TutorialRunState;
    t.clock += dt;
    if (t.scriptIndex >= 0 && t.scriptIndex < kTutorialScripts && t.stepCounter < kTutorialSteps &&
        t.clock > TutorialScriptTable[t.scriptIndex][t.stepCounter].time)
        RunTutorialScript();
    if (t.fadeRate > 0.0) {
        t.fade += 0.01 * dt;
        if (t.fade > 1.0) t.fade = 1.0;
    }
    UpdateDemoGateMoves(dt);
}

TutorialDemoRecord TutorialDemo;

int TutorialEyeCount() { return TutorialRunState.eyeCount; }
int TutorialScriptIndex() { return TutorialRunState.scriptIndex; }
bool TutorialShowsPoints() { return TutorialRunState.flagB != 0; }
bool TutorialAllowsBonus() { return TutorialRunState.flagD != 0; }
int TutorialDemoKind() { return TutorialRunState.demoKind; }

// The camera stops once the tutorial's fade has all but covered the run
// (the demo's stage-start hold is DemoTimer's, in the camera).
bool TutorialHoldsCamera() { return TutorialRunState.fade > 0.99; }

// A tutorial left before its end takes the player back to the selector, as
// its end does.
void ReturnFromDemoRun() { TutorialFinished = 1; }

void AddFloatingText(int32_t labelX, int32_t labelY, int32_t targetX, int32_t anchor, double targetDepth,
                     double lifetime, const char* text) {
    for (FloatingText& f : FloatingTexts) {
        if (f.active) continue;
        f.active = 1;
        f.labelX = labelX;
        f.labelY = labelY;
        f.targetX = targetX;
        f.anchor = anchor;
        f.targetDepth = targetDepth;
        f.lifetime = lifetime;
        std::snprintf(f.text, sizeof f.text, "%s", text);
        f.textWidth = DrawGlyphText(f.text, 0, 0, 0, 0, nullptr, 0, 0, 0, 0.0, 0.0, 1.0, 1.0);
        PlaySample(kLabelSound, LabelPan(labelX), 1.0);
        UpdateFloatingTexts(0.0);
        return;
    }
}

void UpdateFloatingTexts(double dt) {
    for (FloatingText& f : FloatingTexts) {
        if (!f.active) continue;
        switch (f.anchor) {
            case 1:
                f.targetX = static_cast<int32_t>(HeroState.x) + 25;
                f.targetDepth = HeroState.y + 30.0 + StageScroll.viewDepth;
                break;
            case 2:
                f.targetX = static_cast<int32_t>(PlatformTable[kMonsterPlatform].x +
                                                 PlatformTable[kMonsterPlatform].monsterOffset) - 5;
                break;
            case 3:
            case 4: {
                // The two falling pieces of the first debris slots: the debris
                // step's piece and the one launched after it. A label keeps
                // its depth while its piece is not falling.
                const DebrisRecord& piece = FallingDebris[f.anchor - 3];
                if (piece.active) f.targetDepth = piece.y + StageScroll.viewDepth + 100.0;
                break;
            }
            default: break;
        }
        f.lifetime -= dt;
        if (f.lifetime <= 0.0) f.active = 0;
    }
}
