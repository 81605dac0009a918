// The TGA decoder on tiny pictures built by the tests.
#include "framework/tga.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "framework/archive.h"
#include "tests/archive_fixture.h"

namespace {

// Fields of one TGA header, defaulting to an uncompressed 24-bit true-colour 2 x 2 picture with no
// id field and no colour map; each test edits only the fields it exercises.
struct TgaSpec {
    uint8_t idLength = 0;
    uint8_t colourMapType = 0;
    uint8_t imageType = 2;
    uint16_t mapFirst = 0;
    uint16_t mapLength = 0;
    uint8_t mapEntryBits = 0;
    uint16_t xOrigin = 0, yOrigin = 0;
    uint16_t width = 2, height = 2;
    uint8_t bits = 24;
    uint8_t descriptor = 0;
};

// Serialises the spec into the 18-byte header, each 16-bit field written low byte first, and then
// appends the id field.
std::vector<uint8_t> Header(const TgaSpec& s) {
    std::vector<uint8_t> h = {s.idLength,
                              s.colourMapType,
                              s.imageType,
                              uint8_t(s.mapFirst),
                              uint8_t(s.mapFirst >> 8),
                              uint8_t(s.mapLength),
                              uint8_t(s.mapLength >> 8),
                              s.mapEntryBits,
                              uint8_t(s.xOrigin),
                              uint8_t(s.xOrigin >> 8),
                              uint8_t(s.yOrigin),
                              uint8_t(s.yOrigin >> 8),
                              uint8_t(s.width),
                              uint8_t(s.width >> 8),
                              uint8_t(s.height),
                              uint8_t(s.height >> 8),
                              s.bits,
                              s.descriptor};
    // The id field is filled with 0xEE, a byte that appears nowhere in the expected pixels, so
    // reading it instead of skipping it would show up in the results.
    h.resize(h.size() + s.idLength, 0xEE);
    return h;
}

// Header for 8-bit indexes into a 256-entry map of 24-bit entries; the image type is the caller's,
// 1 or 9 in the passing tests.
TgaSpec ColourMapped(uint8_t type) {
    TgaSpec s;
    s.colourMapType = 1;
    s.imageType = type;
    s.mapLength = 256;
    s.mapEntryBits = 24;
    s.bits = 8;
    return s;
}

// A 256-entry BGR map whose entry i is (blue i, green 100, red 255 - i).
std::vector<uint8_t> Palette() {
    std::vector<uint8_t> map;
    for (int i = 0; i < 256; ++i) map.insert(map.end(), {uint8_t(i), 100, uint8_t(255 - i)});
    return map;
}

// Takes the first vector by value, so the caller's copy is untouched and the joined one is
// returned.
std::vector<uint8_t> Cat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Pairs the decoder's result code with the record it filled; Pixels copies pixelByteCount bytes
// out of the pixel buffer, so it only means something after kTgaOk.
struct Decoded {
    int result;
    TgaImage image{};
    std::vector<uint8_t> Pixels() const {
        return {image.pixels, image.pixels + image.pixelByteCount};
    }
};

// Decodes a file image the way a load does after reading the entry.
Decoded Decode(const std::vector<uint8_t>& file) {
    Decoded d;
    // The decoder receives a malloc'd buffer in fileImage; after a successful decode the first
    // test expects fileImage to be null.
    d.image.fileImage = static_cast<uint8_t*>(malloc(file.size() + 1));
    memcpy(d.image.fileImage, file.data(), file.size());
    d.image.fileSize = uint32_t(file.size());
    d.result = DecodeTgaFileImage(&d.image);
    return d;
}

// Keeps every decoded record alive until the test ends and then releases it.
class TgaTest : public ::testing::Test {
   protected:
    std::vector<Decoded*> owned;
    // Copies the record to the heap and returns a reference to it; the vector holds pointers, so
    // references handed out earlier stay valid when it grows.
    Decoded& Keep(Decoded d) {
        owned.push_back(new Decoded(d));
        return *owned.back();
    }
    // Every kept record goes through FreeTgaImage, failed decodes included.
    void TearDown() override {
        for (Decoded* d : owned) {
            FreeTgaImage(&d->image);
            delete d;
        }
    }
};

TEST_F(TgaTest, TrueColourBottomLeftIsFlippedAndTurnedToRgb) {
    TgaSpec s;  // 24 bits, 2 x 2, rows stored bottom row first, BGR
    // Rows are stored bottom first as BGR: bottom (1,2,3)(4,5,6), top (7,8,9)(10,11,12). The
    // decoder puts the top row first and reverses each pixel to RGB, giving 9,8,7 12,11,10 then
    // 3,2,1 6,5,4.
    std::vector<uint8_t> file = Cat(Header(s), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    Decoded& d = Keep(Decode(file));
    ASSERT_EQ(d.result, kTgaOk);
    EXPECT_EQ(d.image.width, 2);
    EXPECT_EQ(d.image.height, 2);
    // 2 x 2 pixels at 3 bytes each.
    EXPECT_EQ(d.image.pixelByteCount, 12);
    EXPECT_EQ(d.image.fileImage, nullptr);
    EXPECT_EQ(d.Pixels(), (std::vector<uint8_t>{9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4}));
}

TEST_F(TgaTest, TrueColourTopLeftKeepsItsRowsAndAlpha) {
    TgaSpec s;
    s.bits = 32;
    // Descriptor 0x20 marks the first stored row as the top one, so no flip happens.
    s.descriptor = 0x20;
    s.idLength = 3;  // an id field is skipped
    s.width = 1;
    std::vector<uint8_t> file = Cat(Header(s), {1, 2, 3, 4, 5, 6, 7, 8});
    Decoded& d = Keep(Decode(file));
    ASSERT_EQ(d.result, kTgaOk);
    // Each 4-byte pixel has its first three bytes reversed and its alpha left fourth: (1,2,3,4)
    // becomes (3,2,1,4) and (5,6,7,8) becomes (7,6,5,8).
    EXPECT_EQ(d.Pixels(), (std::vector<uint8_t>{3, 2, 1, 4, 7, 6, 5, 8}));
}

TEST_F(TgaTest, ColourMappedPicturesKeepIndexesAndTurnTheMapToRgb) {
    // Indexes 0,1 are the bottom row and 2,3 the top, so the decoded order is 2,3,0,1.
    std::vector<uint8_t> uncompressed = Cat(Cat(Header(ColourMapped(1)), Palette()), {0, 1, 2, 3});
    // The same picture with runs: index 7 twice, then literal 8, 9.
    std::vector<uint8_t> runs = Cat(Cat(Header(ColourMapped(9)), Palette()), {0x81, 7, 0x01, 8, 9});
    Decoded& a = Keep(Decode(uncompressed));
    Decoded& b = Keep(Decode(runs));
    ASSERT_EQ(a.result, kTgaOk);
    ASSERT_EQ(b.result, kTgaOk);
    EXPECT_EQ(a.Pixels(), (std::vector<uint8_t>{2, 3, 0, 1}));  // flipped rows
    // 0x81 and 0x01 each count 2 pixels, the high bit choosing run or literal; they fill the
    // bottom row 7,7 and then the top row 8,9, which comes out first.
    EXPECT_EQ(b.Pixels(), (std::vector<uint8_t>{8, 9, 7, 7}));
    // The map is stored BGR, so entry i becomes (255 - i, 100, i) in RGB, three bytes per entry:
    // entry 200 starts at byte 600 with red 55, and its blue 200 sits at byte 602.
    ASSERT_NE(a.image.palette, nullptr);
    EXPECT_EQ(a.image.palette[0], 255);  // red of entry 0
    EXPECT_EQ(a.image.palette[1], 100);
    EXPECT_EQ(a.image.palette[2], 0);
    EXPECT_EQ(a.image.palette[3 * 200], 55);
    EXPECT_EQ(b.image.palette[3 * 200 + 2], 200);
}

// A packet byte with the high bit set repeats one pixel, clear copies literal pixels; the low
// seven bits hold the count minus one, so 0x80 covers 1 pixel and 0xFF and 0x7F cover 128 each: 1
// + 128 + 128 = 257, the full width.
TEST_F(TgaTest, RunPacketsRepeatAndCopyUpTo128Pixels) {
    TgaSpec s;
    s.imageType = 10;
    s.descriptor = 0x20;
    s.width = 257;
    s.height = 1;
    std::vector<uint8_t> body = {0x80, 1, 2, 3, 0xFF, 4, 5, 6, 0x7F};
    for (int i = 0; i < 128; ++i) body.insert(body.end(), {uint8_t(i), 0, 0});
    Decoded& d = Keep(Decode(Cat(Header(s), body)));
    ASSERT_EQ(d.result, kTgaOk);
    std::vector<uint8_t> p = d.Pixels();
    // The 1-pixel run, BGR 1,2,3, as RGB.
    EXPECT_EQ(std::vector<uint8_t>(p.begin(), p.begin() + 3), (std::vector<uint8_t>{3, 2, 1}));
    // Pixels 1 to 128 repeat (4,5,6), whose red byte comes first as 6.
    for (int i = 1; i <= 128; ++i) ASSERT_EQ(p[3 * i], 6) << i;
    // Literal pixel i was stored as BGR (i,0,0), so its blue byte, offset 2 of pixel 129 + i, is
    // i.
    for (int i = 0; i < 128; ++i) ASSERT_EQ(p[3 * (129 + i) + 2], i) << i;
}

TEST_F(TgaTest, RunPastThePictureIsCutAtItsEnd) {
    TgaSpec s;
    s.imageType = 10;
    s.bits = 32;
    // The decode succeeds and the buffer holds exactly 4 pixels of 4 bytes, the rest of the run
    // being dropped.
    std::vector<uint8_t> body = {0xFF, 1, 2, 3, 4};  // 128 pixels into 4
    Decoded& d = Keep(Decode(Cat(Header(s), body)));
    ASSERT_EQ(d.result, kTgaOk);
    EXPECT_EQ(d.Pixels().size(), 16u);
}

// Each case feeds one malformed file and checks only the error code; records are kept so TearDown
// frees whatever a failed decode left.
TEST_F(TgaTest, BadHeadersAndShortDataFailCleanly) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int expected;
    };
    // A valid 2 x 2 24-bit picture with its 12 pixel bytes, once the edit has changed the header.
    auto trueColour = [](auto edit) {
        TgaSpec s;
        edit(s);
        return Cat(Header(s), std::vector<uint8_t>(12, 0));
    };
    // A colour-mapped picture with the whole 768-byte map and four index bytes, once the edit has
    // changed the header.
    auto mapped = [](uint8_t type, auto edit) {
        TgaSpec s = ColourMapped(type);
        edit(s);
        return Cat(Cat(Header(s), Palette()), {0, 0, 0, 0});
    };
    // Dropping one byte leaves 11 of the 12 pixel bytes.
    std::vector<uint8_t> shortByOne = trueColour([](TgaSpec&) {});
    shortByOne.pop_back();
    // A run-length 2 x 2 true-colour header: "runs end early" covers 2 of 4 pixels, "run pixel cut
    // short" stops one byte into the second pixel, and 0x03 asks for 4 literal pixels, 12 bytes,
    // of which 5 are there.
    TgaSpec rle;
    rle.imageType = 10;
    // "map cut short" gives 700 of the 768 map bytes, "true colour with a map" leaves 4 bytes
    // after the map where 12 are needed, and "runs could never fill it" declares 30000 x 30000 =
    // 900,000,000 pixels with 5 data bytes.
    std::vector<Case> cases = {
        {"map of 255 entries", mapped(1, [](TgaSpec& s) { s.mapLength = 255; }), kTgaUnsupported},
        {"16-bit map entries", mapped(1, [](TgaSpec& s) { s.mapEntryBits = 16; }), kTgaUnsupported},
        {"map not starting at 0", mapped(9, [](TgaSpec& s) { s.mapFirst = 1; }), kTgaUnsupported},
        {"colour-map type 2", trueColour([](TgaSpec& s) { s.colourMapType = 2; }), kTgaUnsupported},
        {"width equals x origin", trueColour([](TgaSpec& s) { s.xOrigin = 2; }), kTgaBadSize},
        {"height below y origin", trueColour([](TgaSpec& s) { s.yOrigin = 3; }), kTgaBadSize},
        {"grey-scale type 3", trueColour([](TgaSpec& s) { s.imageType = 3; }), kTgaUnsupported},
        {"type 11", trueColour([](TgaSpec& s) { s.imageType = 11; }), kTgaUnsupported},
        {"type 0", trueColour([](TgaSpec& s) { s.imageType = 0; }), kTgaUnsupported},
        {"descriptor 0x28", trueColour([](TgaSpec& s) { s.descriptor = 0x28; }), kTgaUnsupported},
        {"one byte short", shortByOne, kTgaBadSize},
        {"true colour with a map", mapped(2, [](TgaSpec& s) { s.bits = 24; }), kTgaBadSize},
        {"mapped without a map", trueColour([](TgaSpec& s) {
             s.imageType = 1;
             s.bits = 8;
         }),
         kTgaBadSize},
        {"8 bits true colour", trueColour([](TgaSpec& s) { s.bits = 8; }), kTgaUnsupported},
        {"16 bits true colour", trueColour([](TgaSpec& s) { s.bits = 16; }), kTgaUnsupported},
        {"32 bits colour-mapped", mapped(1, [](TgaSpec& s) { s.bits = 32; }), kTgaUnsupported},
        {"24 bits run-length mapped", mapped(9, [](TgaSpec& s) { s.bits = 24; }), kTgaUnsupported},
        {"header cut short", std::vector<uint8_t>(10, 0), kTgaBadSize},
        {"map cut short", Cat(Header(ColourMapped(9)), std::vector<uint8_t>(700, 0)), kTgaBadSize},
        {"runs end early", Cat(Header(rle), {0x81, 1, 2, 3}), kTgaBadSize},
        {"run pixel cut short", Cat(Header(rle), {0x81, 1, 2, 3, 0x80, 1}), kTgaBadSize},
        {"literal cut short", Cat(Header(rle), {0x03, 1, 2, 3, 4, 5}), kTgaBadSize},
        {"runs could never fill it",
         [] {
             TgaSpec s;
             s.imageType = 10;
             s.width = s.height = 30000;
             s.bits = 32;
             return Cat(Header(s), {0xFF, 1, 2, 3, 4});
         }(),
         kTgaBadSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Decoded& d = Keep(Decode(c.file));
        EXPECT_EQ(d.result, c.expected);
    }
}

// The entry is written into a fixture archive file, the archive is opened, and the picture is
// loaded by its name.
TEST_F(TgaTest, LoadReadsThePictureFromTheArchive) {
    TgaSpec s;
    // Top row first, so pixels[0] is the red of the first stored pixel, 3.
    s.descriptor = 0x20;
    FixtureArchive archive;
    archive.entries = {{"pic.tga", Cat(Header(s), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), true}};
    std::string path = WriteFixtureFile(BuildFixtureArchive(archive));
    ASSERT_TRUE(OpenArchiveFile(path.c_str()));

    TgaImage image{};
    EXPECT_EQ(LoadTgaImage("missing.tga", &image), kTgaMissing);
    ASSERT_EQ(LoadTgaImage("pic.tga", &image), kTgaOk);
    EXPECT_EQ(image.pixels[0], 3);
    // Loading again into the same record frees what it held.
    ASSERT_EQ(LoadTgaImage("pic.tga", &image), kTgaOk);
    FreeTgaImage(&image);
    // FreeTgaImage leaves the record with a null pixel pointer.
    EXPECT_EQ(image.pixels, nullptr);
    // The archive is closed before its file is deleted.
    CloseArchive();
    unlink(path.c_str());
}

}  // namespace
