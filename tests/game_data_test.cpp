// The built data archive holds every picture the game loads, at the size,
// depth and layout it loads it with, and the builder behaves as a tool.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/archive.h"
#include "framework/settings.h"
#include "framework/texture_tables.h"
#include "framework/tga.h"
#include "frontend/menu_font_layout.h"
#include "game/bonus/mall_floors.h"
#include "game/hazards/debris_frames.h"
#include "game/hero/camera.h"
#include "game/world/platform_contents.h"
#include "game/world/platform_record.h"
#include "render/actors/balloon_cells.h"
#include "render/actors/dialogue_bubbles.h"
#include "render/actors/item_cells.h"
#include "render/bonus_sprite_cells.h"
#include "render/glyph_layout.h"
#include "render/stage/creature_cells.h"
#include "render/stage/debris_cells.h"
#include "render/stage/mall.h"
#include "render/stage/platform_sprites.h"
#include "render/stage/spike_figure_cells.h"
#include "render/stage/stage_tiles.h"
#include "render/stage/tile_cells.h"
#include "tests/archive_fixture.h"
#include "tests/drawn_quads.h"

namespace {

struct Expected {
    std::string name;
    int width, height, mode;
};

void ForEachTablePicture(const std::function<void(const TexturePicture&)>& visit) {
    visit(LoadingPicture);
    visit(FirstFontPicture);
    visit(FontSheetPicture);
    for (const TextureGroup* g : {&BaseTextureGroup, &LateTextureGroup})
        for (int i = 0; i < g->count; ++i) visit(g->pictures[i]);
    for (const TextureGroup& g : UnlockTextureGroups)
        for (int i = 0; i < g.count; ++i) visit(g.pictures[i]);
}

std::vector<Expected> ExpectedPictures() {
    std::vector<Expected> all;
    ForEachTablePicture([&](const TexturePicture& t) {
        if (t.frameCount)
            all.push_back({t.name, t.frameCount * t.frameSize, t.frameSize, t.mode});
        else if (t.firstSlot == kMallRobotSlot)
            all.push_back({t.name, int(kMallRobotSheetTexels), int(kMallRobotSheetTexels), t.mode});
        else
            all.push_back({t.name, 256, 256, t.mode});
    });
    for (const FrontEndPicture& f : FrontEndPictures)
        all.push_back({f.name, kTileColumns * kTileSize, kFrontEndTileRows * kTileSize, f.mode});
    return all;
}

class GameDataTest : public ::testing::Test {
   protected:
    void SetUp() override { ASSERT_TRUE(OpenArchiveFile(DROPVALE_GAME_DATA)); }
    void TearDown() override { CloseArchive(); }
};

TEST_F(GameDataTest, EveryPictureDecodesAtItsSizeWithItsCompanionMap) {
    for (const Expected& e : ExpectedPictures()) {
        SCOPED_TRACE(e.name);
        TgaImage image{};
        ASSERT_EQ(LoadTgaImage(e.name.c_str(), &image), kTgaOk);
        EXPECT_EQ(image.width, e.width);
        EXPECT_EQ(image.height, e.height);
        EXPECT_EQ(image.bitsPerPixel, 32);
        FreeTgaImage(&image);
        std::string map = e.name + kCompanionMapSuffix;
        uint32_t size = 0;
        if (ModeHasCompanionMap(e.mode)) {
            ASSERT_TRUE(ReadArchiveEntry(map.c_str(), nullptr, &size));
            EXPECT_EQ(size, uint32_t(e.width * e.height));
        }
    }
}

TEST(TextureTablesTest, SlotsOfDifferentPicturesNeverOverlap) {
    std::vector<std::string> owner(300);
    ForEachTablePicture([&](const TexturePicture& t) {
        int count = t.frameCount ? t.frameCount : 1;
        for (int s = t.firstSlot; s < t.firstSlot + count; ++s) {
            ASSERT_GE(s, 0);
            ASSERT_LT(s, 300) << t.name;
            EXPECT_TRUE(owner[s].empty() || owner[s] == t.name)
                << "slot " << s << ": " << owner[s] << " and " << t.name;
            owner[s] = t.name;
        }
    });
}

// Every opaque pixel of a sheet must lie inside one of the rectangles the
// renderers cut from it, and every rectangle of a letter must hold ink.
struct Box {
    int x, y, w, h;
};

class SheetInk {
   public:
    explicit SheetInk(const char* name) {
        ok = LoadTgaImage(name, &image) == kTgaOk;
        covered.assign(size_t(image.width) * image.height, false);
    }
    ~SheetInk() { FreeTgaImage(&image); }
    bool Ink(int x, int y) const { return image.pixels[(size_t(y) * image.width + x) * 4 + 3] > 0; }
    void Allow(const Box& b) {
        for (int y = b.y; y < b.y + b.h && y < image.height; ++y)
            for (int x = b.x; x < b.x + b.w && x < image.width; ++x)
                covered[size_t(y) * image.width + x] = true;
    }
    bool HasInk(const Box& b) const {
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x)
                if (Ink(x, y)) return true;
        return false;
    }
    int StrayPixels() const {
        int stray = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (Ink(x, y) && !covered[size_t(y) * image.width + x]) ++stray;
        return stray;
    }
    bool ok;
    TgaImage image{};
    std::vector<bool> covered;
};

bool FontGlyphHasLetter(int glyph) {
    if ((glyph >= 26 && glyph <= 28) || (glyph >= 55 && glyph <= 57)) return true;
    for (int c = 0x21; c < 0x7F; ++c)
        if (FontGlyphForChar(static_cast<unsigned char>(c)) == glyph)
            return glyph < 79 || glyph > 84;
    return false;
}

TEST_F(GameDataTest, FontSheetGlyphsFitTheirAdvanceWidths) {
    SheetInk sheet("alfabet.tga");
    ASSERT_TRUE(sheet.ok);
    ASSERT_EQ(sheet.image.width, 256);
    for (int i = 0; i < kFontGlyphsPerFont * kFontCount; ++i) {
        int glyph = i % kFontGlyphsPerFont;
        bool blank = !FontGlyphHasLetter(glyph) || (i >= kFontGlyphsPerFont && glyph == 88);
        int width = blank ? 0 : std::max(0, FontAdvanceWidths[i] - 1);
        Box ink{14 * (i % 18), 17 * (i / 18), std::min(width, 14), 17};
        sheet.Allow(ink);
        if (width > 0) {
            EXPECT_TRUE(sheet.HasInk(ink)) << "glyph " << i;
        }
    }
    EXPECT_EQ(sheet.StrayPixels(), 0);
}

void AllowGlyphSet(SheetInk& sheet, int set, int yShift) {
    const GlyphSetLayout& layout = GlyphSets[set];
    for (const GlyphCell& cell : layout.cells) {
        if (cell.w < 3) continue;
        // The ink stays one texel inside the left and right edges.
        Box b{cell.x + 1, layout.top + cell.row * layout.rowHeight + yShift, cell.w - 2,
              layout.rowHeight};
        sheet.Allow(b);
        EXPECT_TRUE(sheet.HasInk(b))
            << "set " << set << " at " << int(cell.x) << "," << int(cell.row);
    }
}

TEST_F(GameDataTest, AlphabetSheetsHoldEveryGlyphWhereTheTablesSay) {
    {
        SCOPED_TRACE("Alfabet4");
        SheetInk sheet("Alfabet4_tga.tga");
        ASSERT_TRUE(sheet.ok);
        AllowGlyphSet(sheet, 0, 0);
        AllowGlyphSet(sheet, 1, 0);
        EXPECT_EQ(sheet.StrayPixels(), 0);
    }
    {
        SCOPED_TRACE("Alfabet2");
        SheetInk sheet("Alfabet2_tga.tga");
        ASSERT_TRUE(sheet.ok);
        AllowGlyphSet(sheet, 0, 0);
        AllowGlyphSet(sheet, 1, 0);
        std::vector<Box> pieces = {{220, 185, 18, 27}, {0, 237, 170, 3}, {193, 189, 26, 19}};
        for (const WheelSymbolCell& c : kWheelSymbolCells) pieces.push_back({c.x, c.y, c.w, c.h});
        const WheelSymbolCell& clear = kWheelClearSymbolCell;
        pieces.push_back({clear.x, clear.y, clear.w, clear.h});
        for (const Box& b : pieces) {
            sheet.Allow(b);
            EXPECT_TRUE(sheet.HasInk(b)) << b.x << "," << b.y;
        }
        EXPECT_EQ(sheet.StrayPixels(), 0);
    }
    {
        SCOPED_TRACE("Alfabet3");
        SheetInk sheet("Alfabet3_tga.tga");
        ASSERT_TRUE(sheet.ok);
        AllowGlyphSet(sheet, 0, 0);
        AllowGlyphSet(sheet, 0, 80);     // the highlighted copy
        sheet.Allow({0, 160, 256, 96});  // the large set below the highlight
        EXPECT_EQ(sheet.StrayPixels(), 0);
    }
}

// The name entry draws the bracket piece as it stands for the right bracket
// and mirrored for the left, so the piece is a "]": its upright at its right
// edge, its arms reaching left towards the name.
TEST_F(GameDataTest, TheNameBracketPieceIsARightBracket) {
    SheetInk sheet("Alfabet2_tga.tga");
    ASSERT_TRUE(sheet.ok);
    const Box piece = {220, 185, 18, 27};
    const Box leftHalf = {piece.x, piece.y, piece.w / 2, piece.h};
    const Box rightHalf = {piece.x + piece.w / 2, piece.y, piece.w / 2, piece.h};
    auto columnsInk = [&](const Box& half) {
        int tall = 0;  // columns inked over most of the piece's height: the upright
        for (int x = half.x; x < half.x + half.w; ++x) {
            int n = 0;
            for (int y = half.y; y < half.y + half.h; ++y) n += sheet.Ink(x, y);
            tall += n > half.h * 3 / 4;
        }
        return tall;
    };
    EXPECT_GT(columnsInk(rightHalf), 0) << "no upright at the right";
    EXPECT_EQ(columnsInk(leftHalf), 0) << "an upright at the left: the piece is a \"[\"";
    EXPECT_TRUE(sheet.HasInk({piece.x, piece.y, 6, 4})) << "no arm reaching left at the top";
}

TEST_F(GameDataTest, MenuFontGlyphsStayInTheirCells) {
    SheetInk sheet("Alfabet_meny_v2_tga.tga");
    ASSERT_TRUE(sheet.ok);
    ASSERT_EQ(sheet.image.width, 512);
    for (int half = 0; half < 4; ++half) {
        for (int g = 0; g < kMenuFontGlyphCount; ++g) {
            if (MenuFontCharacters[g] == ' ') continue;
            Box cell{128 * half + MenuFontColumns[g] + 2, kMenuFontCellHeight * MenuFontRows[g],
                     MenuFontWidths[g] - 4, kMenuFontCellHeight};
            sheet.Allow(cell);
            EXPECT_TRUE(sheet.HasInk(cell)) << "half " << half << " glyph " << g;
        }
    }
    EXPECT_EQ(sheet.StrayPixels(), 0);
}

std::string RunCommand(const std::string& command, int* status) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    *status = WEXITSTATUS(pclose(pipe));
    return output;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back(uint8_t(c));
    fclose(f);
    return bytes;
}

// A bubble's words stay inside its body: the column just inside the rim on
// either side is paper all the way down, on every bubble of every scene.
TEST_F(GameDataTest, EveryBubbleKeepsItsWordsInsideItsBody) {
    TgaImage image{};
    ASSERT_EQ(LoadTgaImage("Dialog_tga.tga", &image), kTgaOk);
    auto paper = [&](int x, int y) {
        const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
        return p[0] > 200 && p[1] > 200 && p[2] > 190 && p[3] == 255;
    };
    int bubbles = 0;
    for (int key = 1; key < kBubbleLineKeys; key++) {
        const BubbleCell* cell = DialogueBubbleCell(key);
        if (!cell) continue;
        bubbles++;
        const int left = kBubblePageSize * cell->page + cell->u, top = cell->v;
        const int bodyH = cell->h - kBubbleTail;
        ASSERT_LE(left + cell->w, image.width);
        for (int y = top + 2; y < top + bodyH - 2; y++) {
            EXPECT_TRUE(paper(left + 1, y)) << "\"" << cell->row[0] << "\" reaches the left edge, row " << y - top;
            EXPECT_TRUE(paper(left + cell->w - 2, y))
                << "\"" << cell->row[0] << "\" reaches the right edge, row " << y - top;
        }
    }
    EXPECT_GT(bubbles, 90);
    FreeTgaImage(&image);
}

TEST_F(GameDataTest, HudSheetsHoldEveryCellTheHudReadsAndNothingElse) {
    {
        SCOPED_TRACE("hud_ogon");
        SheetInk sheet("hud_ogon_tga.tga");
        ASSERT_TRUE(sheet.ok);
        std::vector<Box> cells;
        for (int cell = 0; cell < 20; ++cell) cells.push_back({44 * (cell % 5), 44 * (cell / 5), 44, 44});
        const Box teeth[20] = {{0, 175, 21, 29},   {186, 175, 21, 32}, {21, 178, 20, 22}, {166, 175, 20, 21},
                               {42, 174, 20, 34},  {145, 175, 20, 32}, {63, 175, 18, 25}, {127, 175, 18, 24},
                               {81, 175, 23, 28},  {104, 175, 23, 29}, {3, 210, 18, 41},  {159, 211, 18, 40},
                               {21, 235, 16, 16},  {142, 234, 16, 17}, {37, 214, 18, 37}, {125, 215, 18, 36},
                               {55, 229, 18, 22},  {108, 230, 17, 21}, {74, 226, 17, 23}, {92, 226, 15, 24}};
        cells.insert(cells.end(), std::begin(teeth), std::end(teeth));
        for (int c : {0, 1, 4, 5}) cells.push_back({225, 23 * c, 12, 23});
        for (int s = 0; s < 7; ++s) cells.push_back({237, 23 * s, 19, 23});
        for (const Box& b : cells) {
            sheet.Allow(b);
            EXPECT_TRUE(sheet.HasInk(b)) << b.x << "," << b.y;
        }
        sheet.Allow({225, 46, 12, 46});  // the two detail cells no class shows
        EXPECT_EQ(sheet.StrayPixels(), 0);
    }
    {
        SCOPED_TRACE("hud_extras and Void2");
        SheetInk extras("hud_extras.tga"), field("Void2_tga.tga");
        ASSERT_TRUE(extras.ok && field.ok);
        for (const Box& b : {Box{0, 0, 256, 32}, Box{0, 33, 166, 32}, Box{0, 68, 158, 30}, Box{0, 103, 66, 153},
                             Box{68, 196, 152, 44}, Box{68, 242, 132, 14}}) {
            extras.Allow(b);
            EXPECT_TRUE(extras.HasInk(b)) << b.x << "," << b.y;
        }
        EXPECT_EQ(extras.StrayPixels(), 0);
        std::vector<Box> cells = {{0, 0, 182, 84}, {0, 123, 182, 88}, {0, 214, 30, 42}};
        for (int d = 0; d < 10; ++d) cells.push_back({20 * d, 90, 20, 30});
        for (int k = 1; k < 5; ++k) cells.push_back({24 * k + 7, 214, 24, 42});
        for (const Box& b : cells) {
            field.Allow(b);
            EXPECT_TRUE(field.HasInk(b)) << b.x << "," << b.y;
        }
        EXPECT_EQ(field.StrayPixels(), 0);
    }
    {
        // The face covers only its tiles and leaves the meter and the
        // counter, drawn before it, in view.
        SCOPED_TRACE("hud_mockup");
        SheetInk frame("hud_mockup_tga.tga");
        ASSERT_TRUE(frame.ok);
        for (int r = 0; r < kFrontEndTileRows; ++r)
            for (int c = 0; c < kTileColumns; ++c)
                if (HudTileMask[r * kTileColumns + c]) frame.Allow({c * kTileSize, r * kTileSize, kTileSize, kTileSize});
        EXPECT_EQ(frame.StrayPixels(), 0);
        EXPECT_TRUE(frame.HasInk({0, 0, 64, 640}));
        EXPECT_FALSE(frame.HasInk({650, 547, 140, 50}));
        EXPECT_FALSE(frame.HasInk({2, 555, 256, 32}));
    }
}

// The meter's frame is solid: the result ticker, drawn before the HUD, runs
// under it after the fall and must not show through.
TEST_F(GameDataTest, TheMeterFrameHidesTheResultTickerUnderIt) {
    TgaImage image{};
    ASSERT_EQ(LoadTgaImage("hud_extras.tga", &image), kTgaOk);
    int seeThrough = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 256; ++x) seeThrough += image.pixels[(size_t(y) * image.width + x) * 4 + 3] < 255;
    EXPECT_EQ(seeThrough, 0);
    FreeTgaImage(&image);
}

// The theatre frame is drawn over the score tables, name entry and the
// other panel screens, and over a tutorial run's field and HUD: it paints a
// valance and two curtains, and leaves the panel with its band, the footer
// and everything a lesson points at in the corners below it clear.
TEST_F(GameDataTest, TheTheatreFrameLeavesThePanelAndTheLessonsHudInView) {
    SheetInk frame("highscore_theatre_tga.tga");
    ASSERT_TRUE(frame.ok);
    for (int r = 0; r < kFrontEndTileRows; ++r)
        for (int c = 0; c < kTileColumns; ++c)
            if (TheatreTileMask[r * kTileColumns + c])
                frame.Allow({c * kTileSize, r * kTileSize, kTileSize, kTileSize});
    EXPECT_EQ(frame.StrayPixels(), 0);
    // The valance above the panel and a curtain down either side.
    for (const Box& b : {Box{300, 20, 200, 60}, Box{0, 200, 30, 100}, Box{770, 200, 30, 100}}) {
        int opaque = 0;
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x)
                opaque += frame.image.pixels[(size_t(y) * frame.image.width + x) * 4 + 3] == 255;
        EXPECT_EQ(opaque, b.w * b.h) << b.x << "," << b.y;
    }
    const struct {
        const char* what;
        Box box;
    } clear[] = {
        {"the panel, its band and the footer", {50, 110, 700, 440}},
        {"the health bar", {2, 554, 256, 34}},
        {"the mouth and its teeth, risen or shown", {15, 497, 143, 123}},
        {"the score counter", {650, 547, 140, 50}},
        {"the eyes", {621, 504, 179, 57}},
        {"the online icons", {764, 478, 31, 23}},
    };
    for (const auto& c : clear) EXPECT_FALSE(frame.HasInk(c.box)) << c.what;
}

// Every body a robot shows, facing either way and in every walking and
// turning frame, is a painted cell inside the robot sheet.
TEST_F(GameDataTest, TheRobotSheetHoldsEveryBodyTheDrawingReads) {
    SheetInk sheet("Mall_robot_tga.tga");
    ASSERT_TRUE(sheet.ok);
    NameTextureSlotsForQuads();
    QGL_InitRecording();
    GameSettings = GameSettingsRecord{};
    StageScroll = StageScrollRecord{};
    std::memset(MallRobots, 0, sizeof MallRobots);
    MallRobotRecord& robot = MallRobots[1];
    robot.active = 1;
    robot.x = 400.0;
    robot.depth = 300.0;
    for (int facing : {3, 4}) {
        for (int frame = 0; frame <= 6; frame++) {
            SCOPED_TRACE(testing::Message() << "facing " << facing << ", frame " << frame);
            robot.facing = facing;
            robot.frame = frame;
            QGL_ClearRecording();
            DrawMallRobotsA();
            const std::vector<Quad> quads = DrawnQuads();
            ASSERT_EQ(quads.size(), 1u);
            const Box body{quads[0].u, quads[0].v, 50, 75};
            ASSERT_LE(body.x + body.w, sheet.image.width);
            ASSERT_LE(body.y + body.h, sheet.image.height);
            EXPECT_TRUE(sheet.HasInk(body));
        }
    }
    std::memset(MallRobots, 0, sizeof MallRobots);
    for (GLuint& name : TextureNames) name = 0;
}

// ---- The sprite tables the drawing shares with the data builder ----

// A cell of a table: the slot and a texel rectangle of that slot's page.
struct TableCell {
    int slot, u, v, w, h;
    bool operator<(const TableCell& o) const {
        return std::tie(slot, u, v, w, h) < std::tie(o.slot, o.u, o.v, o.w, o.h);
    }
};
struct SpriteTable {
    std::string name;
    std::set<TableCell> cells;
};

// The picture that holds a slot; its page's left edge in the picture and
// the page's width.
const TexturePicture* PictureOfSlot(int slot, int* pageX, int* pageWidth) {
    const TexturePicture* found = nullptr;
    ForEachTablePicture([&](const TexturePicture& t) {
        const int count = t.frameCount ? t.frameCount : 1;
        if (found || slot < t.firstSlot || slot >= t.firstSlot + count) return;
        found = &t;
        *pageWidth = t.frameCount ? t.frameSize : 256;
        *pageX = (slot - t.firstSlot) * *pageWidth;
    });
    return found;
}

// A cell running past the right edge of its page reads on at the page's
// left edge (the textures repeat). Only a platform drawn wider than its
// sprite goes on there; any other sprite would show pieces of two.
void AddCell(SpriteTable& table, int slot, int u, int v, int w, int h) {
    int pageX = 0, pageWidth = 256;
    if (!PictureOfSlot(slot, &pageX, &pageWidth) || w <= 0 || h <= 0) return;
    if (u + w > pageWidth && table.name != "platform bodies") {
        ADD_FAILURE() << table.name << ": the cell at (" << u << ", " << v << ") " << w << " x " << h
                      << " runs past the edge of its page on slot " << slot;
        return;
    }
    if (u + w > pageWidth) {
        table.cells.insert({slot, 0, v, u + w - pageWidth, h});
        w = pageWidth - u;
    }
    table.cells.insert({slot, u, v, w, h});
}

std::vector<SpriteTable> SharedSpriteTables() {
    std::vector<SpriteTable> tables;
    SpriteTable bodies{"platform bodies", {}}, tar{"tar", {}}, glow{"Mantle glow", {}}, doors{"Mall doors", {}};
    ForEachPlatformBodySprite([&bodies](const PlatformBodyUse& use) {
        const PlatformSprite& s = use.sprite;
        AddCell(bodies, s.slot, int(s.u), int(s.v), std::max(int(s.w), PlatformDrawnWidth(s.w)), int(s.h));
    });
    for (int kind = 1; kind <= 126; ++kind) {
        PlatformSprite t;
        if (TarSpriteFor(kind, &t))
            for (double rows : {0.0, kFrontTarRows}) AddCell(tar, t.slot, int(t.u), int(t.v + rows), int(t.w), int(t.h));
        if (const MantleGlow* g = MantleGlowFor(kind))
            AddCell(glow, kMantleSheet1Slot, int(g->u), int(g->v), int(g->w), int(g->h));
    }
    for (int kind = 104; kind <= 114; ++kind)
        for (int frame = 0; frame <= 4; ++frame)
            for (const MallDoorPiece& d : {MallDoorFirstPiece(kind, frame), MallDoorSecondPiece(kind, frame)})
                AddCell(doors, kMallDoorSlot, int(d.u), int(d.v), int(d.width), 20);
    tables.insert(tables.end(), {bodies, tar, glow, doors});

    SpriteTable debris{"debris", {}};
    for (int kind = 1; kind <= 28; ++kind)
        for (int f = 0; f < DebrisFrameCount(kind); ++f) {
            const DebrisCell c = DebrisPieceCell(kind, f);
            int pageX = 0, pageWidth = 256;
            if (c.slot < 0 || !PictureOfSlot(c.slot, &pageX, &pageWidth)) continue;
            const double scale = pageWidth / 256.0;  // 1/256 of the page
            AddCell(debris, c.slot, int(c.u0 * scale), int(c.v0 * scale), std::max(1, int((c.u1 - c.u0) * scale)),
                    std::max(1, int((c.v1 - c.v0) * scale)));
        }
    tables.push_back(debris);

    SpriteTable balloons{"balloons", {}}, sparks{"sparks and flames", {}}, food{"food", {}};
    for (const BalloonCellCorner& b : kBalloonCells)
        AddCell(balloons, kHeavenHangSlotB, b.u, b.v, kBalloonCellWidth, kBalloonCellHeight);
    for (int kind = 0; kind < kBonusSpriteKinds; ++kind)
        for (int f = 0; f < kBonusSpriteFrames; ++f) {
            const SheetCell c = BonusSpriteCell(kind, f);
            AddCell(sparks, c.slot, c.u, c.v, c.w, c.h);
        }
    for (int f = 0; f < kFoodFrames; ++f) {
        const SheetCell c = FoodCell(f);
        AddCell(food, c.slot, c.u, c.v, c.w, c.h);
    }
    tables.insert(tables.end(), {balloons, sparks, food});

    SpriteTable standing{"standing goats", {}}, falling{"falling goats", {}}, vampires{"vampires", {}};
    for (int f = 0; f < kStandingGoatFrames; ++f) {
        const SheetCell c = StandingGoatCell(f);
        AddCell(standing, c.slot, c.u, c.v, c.w, c.h);
    }
    for (int f = 0; f < kFallingGoatFrames; ++f) {
        const SheetCell c = FallingGoatCell(f);
        AddCell(falling, c.slot, c.u, c.v, c.w, c.h);
    }
    // Walking through seven frames, taking off in three, landing in four,
    // and the two halves of the alternative pose.
    for (int state = 0; state < kVampireStates; ++state) {
        std::vector<SheetCell> cells;
        for (int f = 0; f < kVampireWalkFrames; ++f) cells.push_back(VampireCell(state, VampirePose::Walking, f, false));
        for (int f = 0; f < 3; ++f) cells.push_back(VampireCell(state, VampirePose::Airborne, f, false));
        for (int f = 0; f < 4; ++f) cells.push_back(VampireCell(state, VampirePose::Airborne, f, true));
        cells.push_back(VampireCell(state, VampirePose::Alternative, 0, false));
        cells.push_back(VampireCell(state, VampirePose::AlternativeLate, 0, false));
        for (const SheetCell& c : cells) AddCell(vampires, c.slot, c.u, c.v, c.w, std::min(c.h, 256 - c.v));
    }
    tables.insert(tables.end(), {standing, falling, vampires});

    SpriteTable spikes{"spikes", {}}, dinos{"dinos", {}}, figures{"figures", {}};
    for (bool back : {false, true}) {
        for (int f = 0; f < kPoleSpikeFrames; ++f) {
            const SheetCell c = PoleSpikeCell(f, back);
            AddCell(spikes, c.slot, c.u, c.v, c.w, c.h);
        }
        const SheetCell c = BoneSpikeCell(back);
        AddCell(spikes, c.slot, c.u, c.v, c.w, c.h);
    }
    for (int f = 0; f < kDinoFrames; ++f) {
        const SheetCell c = DinoCell(f);
        AddCell(dinos, c.slot, c.u, c.v, c.w, c.h);
    }
    // Every frame a revealed object of each kind that can carry one shows
    // as its animation steps it: out for its time, then back in.
    for (int kind = 1; kind <= 126; ++kind) {
        if (!KindCanCarryObject(kind)) continue;
        PlatformRecord p{};
        p.kind = kind;
        p.flags = PlatformObject;
        p.stage = 2;
        p.x = 200.0;
        p.width = 120;
        p.work3 = 240.0;
        p.work1 = 40.0;
        p.frameCount = 1;
        for (int step = 0; step < 200 && p.work3 != 0.0; ++step) {
            const SheetCell c = FigureCell(FigureAnchorFor(kind).set, p.spikeState);
            AddCell(figures, c.slot, c.u, c.v, c.w, c.h);
            UpdateAttachedObjects(&p, 1.0);
        }
    }
    tables.insert(tables.end(), {spikes, dinos, figures});

    // The other creatures platforms carry, through the frames their
    // animations step, and the Core's laser emitters.
    SpriteTable creatures{"creatures", {}}, emitters{"laser emitters", {}};
    std::vector<SheetCell> cells;
    for (int f = 0; f < kRunnerFrames; ++f) cells.push_back(RunnerCell(f));
    for (int f = 0; f < kBonesFrames; ++f) cells.push_back(BonesCell(f, false));
    for (int f = 0; f < kBonesPoseFrames; ++f) cells.push_back(BonesCell(f, true));
    for (int f = 0; f < kMummyFrames; ++f) cells.push_back(MummyCell(f));
    for (int f = 0; f < kWalkerFrames; ++f) cells.push_back(CoreCreatureCell(false, f));
    for (int f = 0; f < kRollerFrames; ++f) cells.push_back(CoreCreatureCell(true, f));
    for (int f = 0; f < kSuccubusFrames; ++f) cells.push_back(HellCreatureCell(false, f));
    for (int f = 0; f < kSatyrFrames; ++f) cells.push_back(HellCreatureCell(true, f));
    for (const SheetCell& c : cells) AddCell(creatures, c.slot, c.u, c.v, c.w, c.h);
    for (int direction = 0; direction < 4; ++direction)
        for (int f = 0; f < kEmitterFrames; ++f) {
            const SheetCell c = EmitterCell(direction, f);
            AddCell(emitters, c.slot, c.u, c.v, c.w, c.h);
        }
    tables.insert(tables.end(), {creatures, emitters});

    // Every tile the backdrop and wall variants show. The Void's and
    // Heaven's backdrops are drawn as fields of their own, never as tiles.
    SpriteTable backdrops{"backdrop tiles", {}}, walls{"wall tiles", {}};
    for (int set = 0; set < kTileSets; ++set)
        for (int variant = 0; variant < kTileVariants; ++variant) {
            for (int c = 0; c < 16 && set != 9 && set != 10; ++c) {
                const int tile = BackdropTileVariants[(set * kTileVariants + variant) * 16 + c];
                const SheetCell cell = BackdropTileCell(set, tile);
                if (tile > 0) AddCell(backdrops, cell.slot, cell.u, cell.v, cell.w, cell.h);
            }
            for (int i = 0; i < 8; ++i) {
                const int tile = WallTileVariants[(set * kTileVariants + variant) * 8 + i];
                if (tile <= 0) continue;
                const SheetCell cell = WallTileCell(set, tile);
                AddCell(walls, cell.slot, cell.u, cell.v, cell.w, cell.h);
                // The Game's right wall: the same tiles on the sheet's second texture.
                if (set == 8) AddCell(walls, kFieldSecondSlot, cell.u, cell.v, cell.w, cell.h);
            }
        }
    tables.insert(tables.end(), {backdrops, walls});
    return tables;
}

bool Meet(const TableCell& a, const TableCell& b) {
    return a.slot == b.slot && a.u < b.u + b.w && b.u < a.u + a.w && a.v < b.v + b.h && b.v < a.v + a.h;
}

TEST_F(GameDataTest, EveryCellOfTheSharedSpriteTablesIsPaintedAndOwnedByOneTable) {
    const std::vector<SpriteTable> tables = SharedSpriteTables();
    std::map<std::string, std::unique_ptr<SheetInk>> sheets;
    for (const SpriteTable& table : tables)
        for (const TableCell& c : table.cells) {
            int pageX = 0, pageWidth = 256;
            const TexturePicture* picture = PictureOfSlot(c.slot, &pageX, &pageWidth);
            std::unique_ptr<SheetInk>& sheet = sheets[picture->name];
            if (!sheet) sheet = std::make_unique<SheetInk>(picture->name);
            ASSERT_TRUE(sheet->ok) << picture->name;
            EXPECT_TRUE(sheet->HasInk({pageX + c.u, c.v, c.w, c.h}))
                << table.name << ": no paint on " << picture->name << " page " << pageX / pageWidth << " in the cell at ("
                << c.u << ", " << c.v << ") " << c.w << " x " << c.h;
        }
    // Where a standing and a falling goat's cells cover the same texels, the
    // builder draws one goat that both show whole. The falling goats' cells
    // also cover the last two frames of the pneumatic lift on the same
    // sheet (its rows step 46 texels a frame): there the goats are painted.
    // Texels two cells share with nothing painted on them show the same
    // (clear) art in both.
    auto sameArt = [&sheets](const std::string& a, const std::string& b, const TableCell& x, const TableCell& y) {
        const std::string pair = a < b ? a + "/" + b : b + "/" + a;
        if (pair == "falling goats/standing goats" ||
            (pair == "falling goats/platform bodies" && x.slot == kGoatSheetSlot))
            return true;
        int pageX = 0, pageWidth = 256;
        const TexturePicture* picture = PictureOfSlot(x.slot, &pageX, &pageWidth);
        const int u0 = std::max(x.u, y.u), v0 = std::max(x.v, y.v);
        const Box shared{pageX + u0, v0, std::min(x.u + x.w, y.u + y.w) - u0, std::min(x.v + x.h, y.v + y.h) - v0};
        return !sheets.at(picture->name)->HasInk(shared);
    };
    for (size_t i = 0; i < tables.size(); ++i)
        for (size_t j = i + 1; j < tables.size(); ++j)
            for (const TableCell& a : tables[i].cells)
                for (const TableCell& b : tables[j].cells)
                    EXPECT_FALSE(Meet(a, b) && !sameArt(tables[i].name, tables[j].name, a, b))
                        << tables[i].name << " (" << a.u << ", " << a.v << ") and " << tables[j].name << " (" << b.u
                        << ", " << b.v << ") share painted texels on slot " << a.slot;
}

// Where a standing and a falling goat's cells meet, each shows one whole
// goat: all the paint in those cells lies in the squares the two share.
TEST_F(GameDataTest, GoatCellsThatMeetShowTheGoatTheyShare) {
    SheetInk sheet("pneumo2.tga");
    ASSERT_TRUE(sheet.ok);
    std::vector<Box> shared;
    std::vector<SheetCell> involved;
    for (int s = 0; s < kStandingGoatFrames; ++s)
        for (int f = 0; f < kFallingGoatFrames; ++f) {
            const SheetCell a = StandingGoatCell(s), b = FallingGoatCell(f);
            const int u0 = std::max(a.u, b.u), v0 = std::max(a.v, b.v);
            const int w = std::min(a.u + a.w, b.u + b.w) - u0, h = std::min(a.v + a.h, b.v + b.h) - v0;
            if (w <= 0 || h <= 0) continue;
            involved.push_back(a);
            involved.push_back(b);
            if (w >= 40 && h >= 40) shared.push_back({u0, v0, w, h});
        }
    ASSERT_FALSE(shared.empty());
    for (const Box& b : shared) {
        EXPECT_TRUE(sheet.HasInk(b)) << b.x << "," << b.y;
        sheet.Allow(b);
    }
    for (const SheetCell& c : involved)
        for (int y = c.v; y < c.v + c.h; ++y)
            for (int x = c.u; x < c.u + c.w; ++x)
                if (sheet.Ink(x, y) && !sheet.covered[size_t(y) * sheet.image.width + x]) {
                    ADD_FAILURE() << "a goat cut off at (" << x << ", " << y << ") in the cell at (" << c.u << ", " << c.v
                                  << ")";
                    return;
                }
}

// Platforms a few pixels wider than their sprite on the sheet are drawn
// from a cell as wide as the platform: past the sprite's width the cell
// goes on as the same ledge, with clear air above its surface, and shows
// none of the sheet around it.
TEST_F(GameDataTest, PlatformsWiderThanTheirSpriteShowNoFillerAtTheirEnd) {
    for (int kind : {9, 11, 13, 14, 45, 55, 65, 101, 103}) {
        PlatformRecord p{};
        p.kind = kind;
        const PlatformSprite s = PlatformSpriteFor(p, false);
        const int drawn = PlatformDrawnWidth(s.w);
        ASSERT_GT(drawn, int(s.w)) << kind;
        int pageX = 0, pageWidth = 256;
        const TexturePicture* picture = PictureOfSlot(s.slot, &pageX, &pageWidth);
        SheetInk sheet(picture->name);
        ASSERT_TRUE(sheet.ok);
        for (int x = int(s.u + s.w); x < int(s.u) + drawn; ++x) {
            const int column = pageX + x % pageWidth;
            EXPECT_FALSE(sheet.Ink(column, int(s.v))) << "kind " << kind << " column " << x;
            EXPECT_TRUE(sheet.HasInk({column, int(s.v), 1, int(s.h)})) << "kind " << kind << " column " << x;
        }
    }
}

// The Game's ball lies in seven item cells of 24 x 32 and the players read
// 32 x 24 cells laid on the items' corners: every item cell holds a ball,
// and each ball stays where a player's cell takes it whole and alone. The
// right wall has its own tiles on the sheet's second texture: the left
// wall's turned round.
TEST_F(GameDataTest, TheGameSheetsHoldEveryBallAndTheRightWall) {
    {
        SCOPED_TRACE("Field_gubbar");
        SheetInk sheet("Field_gubbar_tga.tga");
        ASSERT_TRUE(sheet.ok);
        for (int f = 0; f < 7; ++f) {
            const int u = 160 + 24 * (f % 4), v = 32 * (f / 4);
            EXPECT_TRUE(sheet.HasInk({u + 4, v + 4, 16, 16})) << "ball " << f;
            EXPECT_FALSE(sheet.HasInk({u, v + 24, 24, 8})) << "below ball " << f;
            if (u + 24 < 256) {
                EXPECT_FALSE(sheet.HasInk({u + 24, v, 8, 24})) << "right of ball " << f;
            }
        }
    }
    {
        SCOPED_TRACE("Field_tga");
        TgaImage image{};
        ASSERT_EQ(LoadTgaImage("Field_tga.tga", &image), kTgaOk);
        ASSERT_EQ(image.width, 512);
        auto pixel = [&](int x, int y) {
            const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
            return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        };
        int differing = 0;
        for (int y = 0; y < 5 * 51; ++y)
            for (int x = 0; x < 154; ++x) differing += pixel(256 + x, y) != pixel(153 - x, y);
        EXPECT_EQ(differing, 0);
        FreeTgaImage(&image);
    }
}

TEST(DataBuilderTest, BuildsTheSameArchiveEveryTimeAndListsIt) {
    // The build made its archive in the build's environment. This run has
    // another one: a home folder with an empty voice-data folder, the
    // synthesiser's data path pointed there, another language, and the C
    // library's generator started elsewhere. The bytes must not change.
    // (A builder built with the address sanitizer wants its runtime first
    // among the libraries; the preloaded generator comes before it.)
    char home[] = "/tmp/dropvale-builder-home-XXXXXX";
    ASSERT_NE(mkdtemp(home), nullptr);
    std::string voiceData = std::string(home) + "/espeak-ng-data";
    ASSERT_EQ(mkdir(voiceData.c_str(), 0700), 0);
    std::string environment = "HOME=" + std::string(home) + " ESPEAK_DATA_PATH=" + voiceData +
                              " LANG=de_DE.UTF-8 LD_PRELOAD=" + DROPVALE_RESEED_RAND +
                              " ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" ";

    std::string path = WriteFixtureFile({});
    int status = -1;
    std::string output = RunCommand(environment + DROPVALE_DATABUILD + " " + path, &status);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("entries"), std::string::npos);
    EXPECT_EQ(output.find("not available"), std::string::npos) << output;
    EXPECT_TRUE(ReadFile(path) == ReadFile(DROPVALE_GAME_DATA)) << "the archive differs from the build's";
    rmdir(voiceData.c_str());
    rmdir(home);

    output = RunCommand(std::string(DROPVALE_DATABUILD) + " --list " + path, &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(output.find("Loading.tga"), std::string::npos);
    EXPECT_NE(output.find("Gates_tga.tga.dat"), std::string::npos);

    // A truncated archive is reported, not listed as if whole.
    std::vector<uint8_t> bytes = ReadFile(path);
    bytes.resize(bytes.size() - 1000);
    std::string cut = WriteFixtureFile(bytes);
    output = RunCommand(std::string(DROPVALE_DATABUILD) + " --list " + cut, &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(output.find("cannot be read"), std::string::npos) << output;
    output = RunCommand(std::string(DROPVALE_DATABUILD) + " --list /nonexistent.dat", &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(output.find("missing"), std::string::npos) << output;
    unlink(path.c_str());
    unlink(cut.c_str());
}

}  // namespace
