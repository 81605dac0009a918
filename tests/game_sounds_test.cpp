// The built data archive holds every sample and stream of the sound table,
// stored as is, decodable, and the stage music with its tunes at their byte
// positions.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "framework/archive.h"
#include "framework/sound_tables.h"

namespace {

// An archive entry read from memory through vorbisfile's callbacks. pos stays within 0..size.
struct MemoryFile {
    const uint8_t* data;
    size_t size, pos;
};

// Copies at most the bytes left and returns whole items. A return of 0 at the end tells vorbisfile
// the data is over, and size 0 returns 0 instead of dividing.
size_t MemRead(void* out, size_t size, size_t count, void* user) {
    MemoryFile* m = static_cast<MemoryFile*>(user);
    size_t want = size * count, left = m->size - m->pos;
    if (want > left) want = left;
    std::memcpy(out, m->data + m->pos, want);
    m->pos += want;
    return size ? want / size : 0;
}

// Measures the offset from the start, the current position or the end, depending on whence. A
// target outside 0..size returns -1 and leaves pos as it was.
int MemSeek(void* user, ogg_int64_t offset, int whence) {
    MemoryFile* m = static_cast<MemoryFile*>(user);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->pos)
                                                                    : static_cast<ogg_int64_t>(m->size);
    ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(m->size)) return -1;
    m->pos = static_cast<size_t>(to);
    return 0;
}

long MemTell(void* user) { return static_cast<long>(static_cast<MemoryFile*>(user)->pos); }

// Decodes a whole entry to 16-bit stereo samples; false when it does not decode.
bool DecodeEntry(const char* name, std::vector<int16_t>* pcm, int* channels, long* rate) {
    uint8_t* bytes = nullptr;
    uint32_t size = 0;
    if (!ReadArchiveEntry(name, &bytes, &size)) return false;
    MemoryFile file{bytes, size, 0};
    OggVorbis_File vf;
    // No close callback is given, because the entry's bytes are released with std::free below and
    // not by ov_clear.
    ov_callbacks callbacks{MemRead, MemSeek, nullptr, MemTell};
    bool ok = ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) == 0;
    if (ok) {
        *channels = ov_info(&vf, -1)->channels;
        *rate = ov_info(&vf, -1)->rate;
        char buffer[8192];
        int section = 0;
        for (;;) {
            // Asks for little-endian (0), 16-bit (2) signed (1) samples with channels interleaved.
            // n counts bytes, so n / 2 samples are appended. A negative n fails the decode and 0
            // ends it.
            long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            size_t at = pcm->size();
            pcm->resize(at + static_cast<size_t>(n) / 2);
            std::memcpy(pcm->data() + at, buffer, static_cast<size_t>(n));
        }
        ov_clear(&vf);
    }
    // Freed whether or not decoding worked. The return above, taken when the entry is not read,
    // gives nothing back to free.
    std::free(bytes);
    return ok;
}

// Root mean square of count samples starting at from. The sum stops at the vector's end but still
// divides by count, so a window that runs past the end reads quieter.
double Rms(const std::vector<int16_t>& pcm, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count && i < pcm.size(); i++) sum += static_cast<double>(pcm[i]) * pcm[i];
    return std::sqrt(sum / static_cast<double>(count));
}

class GameSoundsTest : public ::testing::Test {
protected:
    // Every test opens the built archive. If that fails, the fatal assertion stops the test before
    // its body runs.
    void SetUp() override { ASSERT_TRUE(OpenArchiveFile(DROPVALE_GAME_DATA)); }
    void TearDown() override { CloseArchive(); }
};

TEST_F(GameSoundsTest, EverySampleAndStreamIsStoredAsIsAndDecodes) {
    std::set<std::string> names, streams;
    for (const SoundGroupTable& g : SoundGroups) {
        for (int i = 0; i < g.rowCount; i++) names.insert(g.rows[i].entry);
        for (int i = 0; i < g.streamCount; i++) names.insert(g.streams[i].entry), streams.insert(g.streams[i].entry);
    }
    // Counts distinct entry names: 334 samples and 13 streams. A name the tables list twice counts
    // once.
    EXPECT_EQ(names.size(), 334u + 13u);
    for (const std::string& name : names) {
        if (name == "rspelmusikvt1.ogg") continue;  // decoded in its own test
        SCOPED_TRACE(name);
        const ArchiveEntry* entry = FindArchiveEntry(name.c_str());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->compressed, 0);
        std::vector<int16_t> pcm;
        int channels = 0;
        long rate = 0;
        ASSERT_TRUE(DecodeEntry(name.c_str(), &pcm, &channels, &rate));
        // Music is stereo; effects and voices are mono.
        EXPECT_EQ(channels, streams.count(name) ? 2 : 1);
        EXPECT_EQ(rate, 44100);
        // Frames are samples divided by channels: a stereo entry needs more than 2000 samples.
        EXPECT_GT(pcm.size() / static_cast<size_t>(channels), 1000u);  // frames
        EXPECT_GT(Rms(pcm, 0, pcm.size()), 200.0) << "silent";
    }
}

TEST_F(GameSoundsTest, LoopingSoundsJoinWithoutAClick) {
    std::set<std::string> loops;
    for (const SoundGroupTable& g : SoundGroups) {
        for (int i = 0; i < g.rowCount; i++)
            if (g.rows[i].flags & SAMPLE_LOOP) loops.insert(g.rows[i].entry);
        for (int i = 0; i < g.streamCount; i++)
            if (g.streams[i].loop) loops.insert(g.streams[i].entry);
    }
    ASSERT_FALSE(loops.empty());
    for (const std::string& name : loops) {
        SCOPED_TRACE(name);
        std::vector<int16_t> pcm;
        int channels = 0;
        long rate = 0;
        ASSERT_TRUE(DecodeEntry(name.c_str(), &pcm, &channels, &rate));
        // The step from the last frame to the first is no larger than the
        // steps inside the sound (left channel, or the only one).
        const size_t stride = static_cast<size_t>(channels);
        // The largest jump between neighbouring samples on one channel, stepping by the channel
        // count.
        double largestStep = 0;
        for (size_t i = stride; i < pcm.size(); i += stride)
            largestStep = std::max(largestStep, std::fabs(static_cast<double>(pcm[i]) - pcm[i - stride]));
        double seam = std::fabs(static_cast<double>(pcm.front()) - pcm[pcm.size() - stride]);
        // The seam may exceed the largest inner jump by half again plus 300 before it counts as a
        // click.
        EXPECT_LE(seam, largestStep * 1.5 + 300.0);
    }
}

TEST_F(GameSoundsTest, StageMusicHasItsExactLengthAndSevenTunes) {
    // Byte offsets into the decoded 16-bit stream. Halving one gives a sample index, and starts[7]
    // equals the total bytes, that is samples × 2.
    const int64_t* starts = MusicSectionStarts;
    std::vector<int16_t> pcm;
    int channels = 0;
    long rate = 0;
    ASSERT_TRUE(DecodeEntry("rspelmusikvt1.ogg", &pcm, &channels, &rate));
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(static_cast<int64_t>(pcm.size()) * 2, starts[7]);
    // Each tune fades out just before the next begins: quiet at every
    // boundary, loud inside every section.
    for (int n = 0; n < 7; n++) {
        size_t begin = static_cast<size_t>(starts[n] / 2), end = static_cast<size_t>(starts[n + 1] / 2);
        // 88200 interleaved stereo samples is one second at 44100. The loud window sits at the
        // section's middle and the quiet one is its last 200 samples; the end must be under an
        // eighth of the middle.
        double inside = Rms(pcm, (begin + end) / 2, 88200);
        double atEnd = Rms(pcm, end - 200, 200);
        EXPECT_GT(inside, 1500.0) << "tune " << n;
        EXPECT_LT(atEnd, inside / 8) << "tune " << n;
    }
}

}  // namespace
