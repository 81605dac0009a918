// The built data archive holds every picture the game loads, at the size,
// depth and layout it loads it with, and the builder behaves as a tool.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "framework/archive.h"
#include "framework/glyph_sheets.h"
#include "framework/texture_tables.h"
#include "framework/tga.h"
#include "tests/archive_fixture.h"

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

TEST_F(GameDataTest, FontSheetGlyphsFitTheirAdvanceWidths) {
    SheetInk sheet("alfabet.tga");
    ASSERT_TRUE(sheet.ok);
    for (int i = 0; i < kFontGlyphCount; ++i) {
        int glyph = i % kFontGlyphsPerFont;
        bool blank = !*FontGlyphText[glyph] || (i >= 90 && glyph >= 86 && glyph <= 88);
        int width = blank ? 0 : std::max(0, FontAdvanceWidths[i] - 1);
        Box ink{kFontCellWidth * (i % kFontSheetColumns), kFontCellHeight * (i / kFontSheetColumns),
                std::min(width, kFontCellWidth), kFontCellHeight};
        sheet.Allow(ink);
        if (width > 0) {
            EXPECT_TRUE(sheet.HasInk(ink)) << "glyph " << i;
        }
    }
    EXPECT_EQ(sheet.StrayPixels(), 0);
}

void AllowGlyphSet(SheetInk& sheet, int set, int yShift) {
    const GlyphSetLayout& layout = GlyphSets[set];
    auto allow = [&](const GlyphRect& r) {
        if (r.w < 3) return;
        // The ink stays one texel inside the left and right edges.
        Box b{r.x + 1, layout.topOffset + r.row * layout.rowHeight + yShift, r.w - 2,
              layout.rowHeight};
        sheet.Allow(b);
        EXPECT_TRUE(sheet.HasInk(b)) << "set " << set << " at " << int(r.x) << "," << int(r.row);
    };
    for (const GlyphRect& r : layout.capitals) allow(r);
    for (const GlyphRect& r : layout.small) allow(r);
    for (const GlyphRect& r : layout.digits) allow(r);
    for (const GlyphRect& r : layout.punctuation) allow(r);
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
        for (const SheetRect& r : WheelSymbolRects) sheet.Allow({r.x, r.y, r.w, r.h});
        for (const SheetRect* r : {&WheelSymbolOneAlternate, &NameEntryBracketRect,
                                   &NameEntryUnderlineRect, &NameEntryArrowRect}) {
            sheet.Allow({r->x, r->y, r->w, r->h});
            EXPECT_TRUE(sheet.HasInk({r->x, r->y, r->w, r->h}));
        }
        EXPECT_EQ(sheet.StrayPixels(), 0);
    }
    {
        SCOPED_TRACE("Alfabet3");
        SheetInk sheet("Alfabet3_tga.tga");
        ASSERT_TRUE(sheet.ok);
        AllowGlyphSet(sheet, 0, 0);
        AllowGlyphSet(sheet, 0, kGlyphHighlightOffset);
        sheet.Allow({0, 160, 256, 96});  // the large set below the highlight
        EXPECT_EQ(sheet.StrayPixels(), 0);
    }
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

TEST(DataBuilderTest, BuildsTheSameArchiveEveryTimeAndListsIt) {
    std::string path = WriteFixtureFile({});
    int status = -1;
    std::string output = RunCommand(std::string(DROPVALE_DATABUILD) + " " + path, &status);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("entries"), std::string::npos);
    EXPECT_EQ(ReadFile(path), ReadFile(DROPVALE_GAME_DATA));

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
