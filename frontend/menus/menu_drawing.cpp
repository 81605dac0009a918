#include "frontend/menus/menu_drawing.h"

#include <cstdio>

#include "framework/setting_texts.h"
#include "framework/settings.h"
#include "frontend/menu_font_layout.h"
#include "frontend/menus/menu_model.h"
#include "frontend/menus/menu_values.h"

namespace {

constexpr int32_t kSymbolWidth = 145;
constexpr int32_t kBlankAdvance = 8;
constexpr int32_t kPlayItem = 1;

// The stage row shows these names (the spoken ones differ in places); the
// bonus entries and the coda are completed as the spoken names are.
const char* const kDrawnHeroStages[] = {
    "prologue: tobbin's wet date", "episode i: tobbin goes to church", "episode ii: tales from the crypt",
    "episode iii: bedrock blues",  "episode iv: mantle mayhem",         "episode v: into the core",
    "episode vi: through the gates", "finale: brimward tobbin",         "epilogue: ",
    "epilogue: ",                  "coda: "};
const char* const kDrawnHeroineStages[] = {
    "prologue: quessa's hot date", "episode i: quessa has no prayer", "episode ii: tail in the crypt",
    "episode iii: bedrock blonde", "episode iv: mantle maiden",        "episode v: omg robots!!!",
    "episode vi: through the gates", "finale: brimward quessa",        "epilogue: ",
    "epilogue: ",                  "coda: "};
const char* const kDrawnBonusStages[] = {"the mall", "the game", "void", "heaven"};

int32_t WidestStageName(int32_t difficulty) {
    difficulty &= 3;
    bool heroine = difficulty == 0 || difficulty == 3;
    int32_t widest = 0;
    for (int32_t v = 0; v < 11; v++) {
        char name[90];
        const char* suffix = v == 10 ? "endless void" : (v == 8 || v == 9 ? kDrawnBonusStages[difficulty] : "");
        std::snprintf(name, sizeof name, "%s%s%s", (heroine ? kDrawnHeroineStages : kDrawnHeroStages)[v], suffix,
                      v == 9 ? " (hard)" : "");
        int32_t w = MeasureMenuText(name);
        if (w > widest) widest = w;
    }
    return widest;
}

// The value column of a row is as wide as the widest name of its list, so
// that it keeps its place as the value changes.
int32_t WidestValueName(int32_t itemId) {
    if (itemId == 8) return WidestStageName(GameSettings.difficultyIndex);
    int32_t widest = 0;
    int32_t first = SettingFirstValue(itemId);
    for (int32_t v = first; v < first + SettingValueCount(itemId); v++) {
        int32_t w = MeasureMenuText(MenuValueName(itemId, v));
        if (w > widest) widest = w;
    }
    return widest;
}

void LayOutRow(MenuItemSlot& row) {
    double x = row.x, y = row.y;
    double labelWidth = MeasureMenuText(row.label);
    if (row.itemId == kPlayItem) {
        row.rowRect[0] = x + 10.0;
        row.rowRect[1] = x + 118.0;
        row.rowRect[2] = y + 6.0;
        row.rowRect[3] = y + 58.0;
    } else {
        row.rowRect[0] = x + 1.0;
        row.rowRect[1] = x + labelWidth + 5.0;
        row.rowRect[2] = y - 2.0;
        row.rowRect[3] = y + 31.0;
    }
    if (row.kind != ROW_VALUE) return;
    double valueX = x + labelWidth;
    row.valueRect[0] = valueX;
    row.valueRect[1] = valueX + WidestValueName(row.itemId) + 5.0;
    row.valueRect[2] = y - 15.0;
    row.valueRect[3] = y + 29.0;
    row.rowRect[1] = row.valueRect[1];
}

}  // namespace

// Kerning is still to come with the menu font's drawing: until then the
// letters are measured without it.
int32_t MeasureMenuText(const char* text) {
    if (text == nullptr) return 0;
    if (text[0] == '*') return kSymbolWidth;
    int32_t x = 0;
    for (const char* c = text; *c; c++) {
        if (*c == ' ') {
            x += kBlankAdvance;
            continue;
        }
        int32_t width = MenuFontWidths[MenuFontGlyph(*c)];
        x += *c == '<' ? width - 5 : width - 6;
    }
    return x;
}

// Stand-in for the drawing itself: only the layout is done.
void DrawMenuItems(MenuItemSlot* slots, uint8_t, uint8_t) {
    for (int i = 0; i < kMenuSlots; i++)
        if (slots[i].present) LayOutRow(slots[i]);
}
