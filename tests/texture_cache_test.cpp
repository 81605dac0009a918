// The texture cache against the recording GL backend: what is decoded and
// uploaded when, the filter choice, strips, the picture groups and the fatal
// data errors.
#include "framework/textures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "framework/archive.h"
#include "framework/canvas_projection.h"
#include "framework/loading_progress.h"
#include "framework/loading_screen.h"
#include "framework/options.h"
#include "framework/picture_preparation.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/texture_tables.h"
#include "framework/window.h"
#include "frontend/front_end_frame.h"
#include "frontend/frontend.h"
#include "frontend/tickets/ticket_queue.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "tests/archive_fixture.h"
#include "tests/front_end_reset.h"
#include "tests/recorded_calls.h"

namespace {

// An uncompressed top-down TGA: true colour (24/32 bits) or colour-mapped.
std::vector<uint8_t> Tga(int w, int h, int bits) {
    std::vector<uint8_t> t(18, 0);
    bool mapped = bits == 8;
    t[1] = mapped ? 1 : 0;
    t[2] = mapped ? 1 : 2;
    if (mapped) t[6] = 1, t[7] = 24;  // 256 entries of 24 bits
    t[12] = uint8_t(w), t[13] = uint8_t(w >> 8);
    t[14] = uint8_t(h), t[15] = uint8_t(h >> 8);
    t[16] = uint8_t(bits);
    t[17] = 0x20;
    if (mapped) t.resize(t.size() + 768, 0);
    t.resize(t.size() + size_t(w) * h * (bits / 8), 0x7f);
    return t;
}

int CountCalls(int fn) {
    int n = 0;
    for (const QglCall& c : QGL_RecordedCalls()) n += c.fn == fn;
    return n;
}

// The last filter set for minification.
int LastMinFilter() {
    int filter = -1;
    for (const QglCall& c : QGL_RecordedCalls())
        if (c.fn == QGL_glTexParameteri && c.args[1] == GL_TEXTURE_MIN_FILTER) filter = int(c.args[2]);
    return filter;
}

class TextureCacheTest : public ::testing::Test {
   protected:
    std::string path;
    void SetUp() override {
        QGL_InitRecording();
        GameSettings = GameSettingsRecord{};
        ClearTextureSlots();
        ClearTextureGroupFlags();
        LoadingScreen = LoadingScreenRecord{};
        ClearLoadingProgress();  // no loading frames in between
        CreateTextureNames();
        FullScreenActive = 0;
        ScreenWidth = 800, ScreenHeight = 600;
        FixtureArchive archive;
        archive.entries = {{"one.tga", Tga(4, 4, 32)},          {"rgb.tga", Tga(4, 2, 24)},
                           {"mapped.tga", Tga(4, 4, 8)},        {"strip.tga", Tga(6, 2, 32)},
                           {"strip24.tga", Tga(6, 2, 24)},      {"map.tga", Tga(2, 2, 32)},
                           {"map.tga.dat", std::vector<uint8_t>(4, 1)}, {"nomap.tga", Tga(2, 2, 32)}};
        Open(archive);
    }
    void TearDown() override {
        // The window some tests change goes back to the canvas's own size,
        // and the pointer's mapping onto the canvas with it.
        FullScreenActive = 0;
        ScreenWidth = 800, ScreenHeight = 600;
        CanvasScale = {1.0, 1.0};
        LetterboxOffset = {0, 0};
        TexturesReady = 0;
        CloseArchive();
        if (!path.empty()) unlink(path.c_str());
        std::memcpy(ProgressBlock.unlockMarkers, UnlockMarkerLockedValues, kUnlockMarkerCount);
    }
    void Open(const FixtureArchive& archive) {
        CloseArchive();
        if (!path.empty()) unlink(path.c_str());
        path = WriteFixtureFile(BuildFixtureArchive(archive));
        ASSERT_TRUE(OpenArchiveFile(path.c_str()));
    }
};

TEST_F(TextureCacheTest, SamePictureWithSameSettingsDecodesOnce) {
    LoadTextureCached("one.tga", TextureNames[5], GL_LINEAR, 0, 5);
    LoadTextureCached("one.tga", TextureNames[5], GL_LINEAR, 0, 5);
    EXPECT_EQ(CountCalls(QGL_glTexImage2D), 1);
    EXPECT_TRUE(TextureSlots[5].complete && TextureSlots[5].uploaded);

    // Any change of what the slot was built with loads it again.
    LoadTextureCached("one.tga", TextureNames[5], GL_NEAREST, 0, 5);
    EXPECT_EQ(CountCalls(QGL_glTexImage2D), 2);
    LoadTextureCached("rgb.tga", TextureNames[5], GL_NEAREST, 0, 5);
    EXPECT_EQ(CountCalls(QGL_glTexImage2D), 3);
    // A 24-bit picture goes up as RGB, unchanged.
    EXPECT_EQ(Recorded({QGL_glTexImage2D}).back(), "glTexImage2D 3553 0 32849 4 2 0 6407 5121 0");
}

// Workers preparing pictures ahead start before the loading screen
// registers what draws its frames, and pass through the loading pump as they
// cut strips: only the thread that registered ever draws a frame.
std::mutex PumpThreadsLock;
std::vector<std::thread::id> PumpThreads;
bool RecordPumpThread(bool) {
    std::lock_guard<std::mutex> hold(PumpThreadsLock);
    PumpThreads.push_back(std::this_thread::get_id());
    return false;
}

TEST_F(TextureCacheTest, OnlyTheThreadThatRegisteredDrawsLoadingFrames) {
    const std::vector<PictureRequest> requests(48, PictureRequest{"strip.tga", PICTURE_STRIP, 2, 2, 3, nullptr, 0});
    PumpThreads.clear();
    PreparePicturesAhead(requests.data(), int(requests.size()), int(requests.size()), 4);
    RegisterLoadingProgress({nullptr, RecordPumpThread, nullptr});
    PreparedPicture picture;
    for (const PictureRequest& r : requests) {
        TakePreparedPicture(r, &picture);
        EXPECT_STREQ(picture.error, "");
    }
    StopPreparingAhead();
    // Cut on this thread, the strip pumps once a frame.
    PreparePicture(requests[0], &picture);
    ClearLoadingProgress();
    ASSERT_GE(PumpThreads.size(), 3u);
    for (std::thread::id id : PumpThreads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(TextureCacheTest, ContrastChangeReloadsOnlyTheModesThatFollowIt) {
    struct {
        int mode;
        bool reloads;
    } cases[] = {{0, false}, {1, true}, {2, true}, {8, true}};
    for (auto c : cases) {
        SCOPED_TRACE(c.mode);
        GameSettings.contrastMode = 0;
        const char* name = c.mode == 8 ? "map.tga" : "one.tga";
        LoadTextureCached(name, TextureNames[10], GL_LINEAR, c.mode, 10);
        QGL_ClearRecording();
        GameSettings.contrastMode = 1;
        LoadTextureCached(name, TextureNames[10], GL_LINEAR, c.mode, 10);
        EXPECT_EQ(CountCalls(QGL_glTexImage2D), c.reloads ? 1 : 0);
    }
    // A colour scheme change rebuilds every mode.
    QGL_ClearRecording();
    GameSettings.colorScheme = 2;
    LoadTextureCached("one.tga", TextureNames[10], GL_LINEAR, 0, 10);
    EXPECT_EQ(CountCalls(QGL_glTexImage2D), 1);
}

TEST_F(TextureCacheTest, AutomaticFilterIsNearestOnlyUnderANonIntegralScale) {
    struct {
        const char* what;
        bool fullScreen;
        int resolution, scaling;
        int32_t w, h;
        int filter;
    } cases[] = {
        {"window 800x600 scaled", false, 0, 1, 800, 600, GL_LINEAR},
        {"window 1024x768 scaled", false, 0, 1, 1024, 768, GL_NEAREST},
        {"window 1024x768 unscaled", false, 0, 0, 1024, 768, GL_LINEAR},
        {"full 1600x1200 expand", true, 2, 0, 1600, 1200, GL_LINEAR},
        {"full 1024x768 expand", true, 2, 0, 1024, 768, GL_NEAREST},
        {"full 1920x1080 scale", true, 1, 0, 1920, 1080, GL_NEAREST},
        {"full 1024x768 auto", true, 0, 0, 1024, 768, GL_LINEAR},
    };
    int slot = 20;
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        FullScreenActive = c.fullScreen;
        SetFrameworkOptionValue(OPT_FULLSCREEN_RESOLUTION, c.resolution);
        SetFrameworkOptionValue(OPT_WINDOW_SCALING, c.scaling);
        ScreenWidth = c.w, ScreenHeight = c.h;
        SetCanvasProjection();
        LoadTextureCached("one.tga", TextureNames[slot], kTextureFilterAuto, 0, slot);
        EXPECT_EQ(LastMinFilter(), c.filter);
        slot++;
    }
}

TEST_F(TextureCacheTest, StripGoesUpFrameByFrameIntoConsecutiveSlots) {
    LoadTextureStrip(2, "strip.tga", 30, 3, GL_NEAREST, 2, 30);
    std::vector<std::string> binds = Recorded({QGL_glBindTexture});
    ASSERT_EQ(binds.size(), 3u);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(binds[i], "glBindTexture 3553 " + std::to_string(TextureNames[30 + i]));
        EXPECT_TRUE(TextureSlots[30 + i].uploaded);
    }
    EXPECT_EQ(Recorded({QGL_glTexImage2D})[0], "glTexImage2D 3553 0 32856 2 2 0 6408 5121 0");
    EXPECT_TRUE(TextureSlots[30].complete);
    EXPECT_EQ(TextureSlots[30].frameCount, 3);
    EXPECT_EQ(TextureSlots[30].frameSize, 2);

    // Asked again unchanged, nothing is decoded.
    QGL_ClearRecording();
    LoadTextureStrip(2, "strip.tga", 30, 3, GL_NEAREST, 2, 30);
    EXPECT_EQ(CountCalls(QGL_glTexImage2D), 0);
}

using TextureCacheDeathTest = TextureCacheTest;

TEST_F(TextureCacheDeathTest, BrokenPicturesEndTheProgramWithTheirDataCode) {
    struct {
        const char* code;
        std::function<void()> load;
    } cases[] = {
        {"EDC 01-0", [] { LoadTextureCached("absent.tga", TextureNames[1], GL_LINEAR, 0, 1); }},
        {"EDC 02", [] { LoadTextureCached("mapped.tga", TextureNames[1], GL_LINEAR, 0, 1); }},
        {"EDC 03", [] {
             GameSettings.contrastMode = 2;
             LoadTextureCached("nomap.tga", TextureNames[1], GL_LINEAR, 8, 1);
         }},
        {"EDC 03", [] { LoadTextureStrip(2, "absent.tga", 1, 2, GL_LINEAR, 2, 1); }},
        {"EDC 03", [] { LoadTextureStrip(4, "strip.tga", 1, 3, GL_LINEAR, 2, 1); }},  // narrower than its frames
        {"EDC 04", [] { LoadTextureStrip(2, "strip24.tga", 1, 3, GL_LINEAR, 2, 1); }},
        {"EDC 05", [] { LoadTextureSheet("absent.tga", &AnimationTextureSets[0], AllTilesMask, 10, 0); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EXIT(c.load(), ::testing::ExitedWithCode(2),
                    std::string("Fatal error\nData missing or corrupted: ") + c.code + "\n");
    }
}

// The picture groups against the built game archive.
class TextureGroupTest : public TextureCacheTest {
   protected:
    void SetUp() override {
        TextureCacheTest::SetUp();
        CloseArchive();
        ASSERT_TRUE(OpenArchiveFile(DROPVALE_GAME_DATA));
    }

    // Forgets every uploaded picture and loads all of them again, as a
    // start does, recording the calls afresh.
    static void LoadEveryPictureAfresh() {
        QGL_InitRecording();
        ClearTextureSlots();
        ClearTextureGroupFlags();
        ClearAnimationTextureFlags();
        CreateTextureNames();
        LoadAllTextures();
    }
};

TEST_F(TextureGroupTest, UnlockedGroupsLoadAtTheNextCallAndSkipCompleteSlots) {
    LoadAllTextures();
    EXPECT_TRUE(TexturesReady);
    EXPECT_TRUE(TextureSlots[0].complete);     // base group
    EXPECT_TRUE(TextureSlots[261].complete);   // late-stage group
    EXPECT_FALSE(TextureSlots[270].complete);  // credits still locked
    EXPECT_TRUE(AnimationTextureSets[6].loaded);

    QGL_ClearRecording();
    LoadAllTextures();
    EXPECT_EQ(CountCalls(QGL_glTexImage2D), 0);

    ProgressBlock.unlockMarkers[20] = 222;  // credits
    LoadAllTextures();
    EXPECT_EQ(CountCalls(QGL_glTexImage2D), 1);
    EXPECT_TRUE(TextureSlots[270].complete);

    // The Mall's pictures, then marker 15, which shares two of them: only
    // its third picture (slot 170) is decoded.
    ProgressBlock.unlockMarkers[2] = 23;
    QGL_ClearRecording();
    LoadAllTextures();
    EXPECT_GT(CountCalls(QGL_glTexImage2D), 0);
    ProgressBlock.unlockMarkers[15] = 9;
    QGL_ClearRecording();
    LoadAllTextures();
    EXPECT_EQ(CountCalls(QGL_glTexImage2D), 1);
    EXPECT_TRUE(TextureSlots[170].complete);

    // The warm-up draws each uploaded slot once, faintly, in the two lines at
    // OpenGL y 598..600 (the top edge of the canvas).
    QGL_ClearRecording();
    TouchLoadedTextures();
    int uploaded = 0;
    for (const TextureSlotRecord& s : TextureSlots) uploaded += s.uploaded;
    EXPECT_EQ(CountCalls(QGL_glBindTexture), uploaded);
    EXPECT_EQ(Recorded({QGL_glColor4f}).front(), "glColor4f 1 1 1 0.200000003");
    for (const QglCall& c : QGL_RecordedCalls()) {
        if (c.fn == QGL_glVertex2d) {
            EXPECT_TRUE(c.args[1] == 598.0 || c.args[1] == 600.0) << c.args[1];
        }
    }
}

double stepsReported;

TEST_F(TextureGroupTest, LoadingStepsComeToTheTotalCountedBefore) {
    RegisterLoadingProgress({[](double steps) { stepsReported += steps; }, [](bool) { return false; }, [] {}});
    struct {
        const char* what;
        std::vector<std::pair<int, uint8_t>> unlocked;  // marker, unlocked value
    } cases[] = {
        {"nothing unlocked", {}},
        {"every group unlocked", {{0, 80}, {1, 55}, {2, 23}, {3, 219}, {15, 9}, {20, 222}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearTextureSlots();
        ClearTextureGroupFlags();
        for (auto [marker, value] : c.unlocked) ProgressBlock.unlockMarkers[marker] = value;
        const int32_t total = TextureStepsToLoad();
        stepsReported = 0;
        LoadAllTextures();
        EXPECT_EQ(stepsReported, total);
        EXPECT_EQ(TextureStepsToLoad(), 0);  // nothing left to load
    }
    ClearLoadingProgress();
}

TEST_F(TextureGroupTest, DisplayChangeDecodesEachPictureOnce) {
    auto tiles = [] {
        int n = 0;
        for (const std::string& call : Recorded({QGL_glTexImage2D}))
            n += call.find(" 64 64 0 ") != std::string::npos;
        return n;
    };
    LoadAllTextures();
    int first = tiles();
    ASSERT_GT(first, 0);
    QGL_ClearRecording();
    ShowLoadingScreen(false, false);
    EXPECT_EQ(tiles(), first);
    EXPECT_TRUE(TexturesReady);
}

// Pictures decoded and recoloured ahead on worker threads reach OpenGL as
// they do decoded one by one: the same calls in the same order, the same
// image bytes, in every colour setting.
TEST_F(TextureGroupTest, PicturesPreparedAheadUploadAsPicturesPreparedInTurn) {
    std::memcpy(ProgressBlock.unlockMarkers, UnlockMarkerOpenValues, kUnlockMarkerCount);
    auto load = [](int threads) {
        PictureDecodeThreads = threads;
        LoadEveryPictureAfresh();
        PictureDecodeThreads = 0;
        std::vector<std::string> calls = Recorded({QGL_glBindTexture, QGL_glTexImage2D, QGL_glGenTextures});
        return std::make_pair(calls, QGL_RecordedTextureImages());
    };
    load(-1);  // the first font loads once per process
    for (int contrast : {0, 2}) {
        GameSettings.contrastMode = contrast;
        GameSettings.colorScheme = contrast ? 3 : 0;
        SCOPED_TRACE(contrast);
        auto inTurn = load(-1);
        auto ahead = load(0);
        EXPECT_GT(inTurn.second.size(), 300u);
        EXPECT_TRUE(inTurn.first == ahead.first);
        EXPECT_TRUE(inTurn.second == ahead.second);
    }
}

// A colour scheme chosen in the menus recolours every picture, the stage's,
// the hero's and the items' as well as the menus': what goes up to OpenGL in
// the front end's next steps holds every picture as a start in that scheme
// uploads it.
TEST_F(TextureGroupTest, AColourSchemeChosenInTheMenusRecoloursEveryPicture) {
    auto images = [] {
        const std::vector<uint64_t>& sent = QGL_RecordedTextureImages();
        return std::multiset<uint64_t>(sent.begin(), sent.end());
    };
    LoadEveryPictureAfresh();  // the first font loads once per process
    GameSettings.colorScheme = 1;
    LoadEveryPictureAfresh();
    const std::multiset<uint64_t> wanted = images();
    ASSERT_GT(wanted.size(), 100u);

    ResetFrontEndShared();
    ResetFrontEndBlock();
    ClearTicketBlock();
    AppState = APP_FRONT_END;
    InFrontEnd = 1;
    LoadEveryPictureAfresh();  // started in colour
    AppliedColorScheme = AppliedContrastMode = 0;
    GameSettings.colorScheme = 1;  // black and white chosen
    QGL_ClearRecording();
    for (int i = 0; i < 3; i++) FrontEndStep(1.0);
    const std::multiset<uint64_t> sent = images();
    size_t missing = 0;
    for (uint64_t image : wanted) missing += sent.count(image) == 0;
    EXPECT_EQ(missing, 0u) << "of " << wanted.size() << " pictures";
    EXPECT_EQ(TextureReloadPending, 0);
    AppState = APP_STARTUP;
    InFrontEnd = 0;
}

using TextureGroupDeathTest = TextureGroupTest;

TEST_F(TextureGroupDeathTest, MissingPictureOfAnUnlockedGroupIsFatal) {
    LoadAllTextures();
    Open(FixtureArchive{});
    ProgressBlock.unlockMarkers[20] = 222;
    EXPECT_EXIT(LoadAllTextures(), ::testing::ExitedWithCode(2), "Data missing or corrupted: EDC 01-0\n");
}

}  // namespace
