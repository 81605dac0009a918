/*
 * Turns every sound entry named in the game's group tables into Ogg Vorbis bytes on a small thread
 * pool. Entries are first gathered into a list with one job per name, music streams before
 * samples. Workers then claim jobs by index from a shared atomic counter, so each job is filled by
 * one thread and the list is never resized while they run. Streams are composed as two-channel
 * music; other entries try a spoken line and otherwise fall back to a synthesized mono effect.
 * Results come back in job-list order, whichever thread finished them.
 */
#include "tools/sound_build.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "framework/sound_tables.h"
#include "tools/music.h"
#include "tools/ogg_encode.h"
#include "tools/sound_effects.h"
#include "tools/voices.h"

namespace {

// One output file. loop and stream are settled by AddJob before any worker starts, and ogg is
// filled by whichever worker claims the job.
struct SoundJob {
    std::string name;
    bool loop;
    bool stream;
    std::vector<uint8_t> ogg;
};

// A name already in the list keeps its first stream flag and only gains a loop flag. Streams are
// added first, so a name that is both a stream and a sample row stays a stream.
void AddJob(std::vector<SoundJob>* jobs, const char* name, bool loop, bool stream) {
    for (SoundJob& j : *jobs) {
        if (j.name == name) {
            j.loop = j.loop || loop;
            return;
        }
    }
    jobs->push_back(SoundJob{name, loop, stream, {}});
}

}  // namespace

std::vector<BuiltSound> BuildAllSounds(int threads) {
    std::vector<SoundJob> jobs;
    for (const SoundGroupTable& g : SoundGroups)
        for (int i = 0; i < g.streamCount; i++) AddJob(&jobs, g.streams[i].entry, g.streams[i].loop != 0, true);
    for (const SoundGroupTable& g : SoundGroups)
        for (int i = 0; i < g.rowCount; i++)
            AddJob(&jobs, g.rows[i].entry, (g.rows[i].flags & SAMPLE_LOOP) != 0, false);

    // The longest job first, so that the pool finishes together.
    for (size_t i = 0; i < jobs.size(); i++) {
        if (jobs[i].name == "rspelmusikvt1.ogg") {
            SoundJob stage = std::move(jobs[i]);
            jobs.erase(jobs.begin() + static_cast<long>(i));
            jobs.insert(jobs.begin(), std::move(stage));
            break;
        }
    }

    std::atomic<size_t> next{0};
    std::atomic<int> done{0};
    std::atomic<int> spokenCount{0};
    std::mutex printLock;
    auto worker = [&]() {
        for (;;) {
            // fetch_add gives each index to exactly one thread; an index past the end ends that
            // worker.
            size_t k = next.fetch_add(1);
            if (k >= jobs.size()) return;
            SoundJob& j = jobs[k];
            // Masking to 31 bits keeps the int non-negative, and the same name gives the same
            // serial on every run.
            int serial = static_cast<int>(NameSeed(j.name) & 0x7fffffff);
            if (j.stream) {
                std::vector<float> music = ComposeStream(j.name, j.loop);
                j.ogg = EncodeOggVorbis(music, 2, kSynthRate, 0.0f, serial);
            } else {
                // Effects and voices are mono: the game keeps them so and
                // spreads them to both sides when it plays them.
                SpokenLine line;
                Mono m;
                SpeakResult spoken = SpokenLineFor(j.name, &line) ? SpeakLine(line, &m) : SPEAK_UNAVAILABLE;
                if (spoken == SPEAK_DONE) ++spokenCount;
                if (spoken == SPEAK_UNAVAILABLE) m = SynthesizeEffect(j.name, j.loop);
                // A line that failed to speak leaves its entry empty, which
                // fails the build rather than quietly changing the data.
                if (spoken != SPEAK_FAILED) j.ogg = EncodeOggVorbis(Clamped(m), 1, kSynthRate, 0.2f, serial);
            }
            // done counts jobs in the order they finish, so the printed count is not the job's
            // index.
            int count = ++done;
            if (j.stream || count % 50 == 0 || count == static_cast<int>(jobs.size())) {
                std::lock_guard<std::mutex> hold(printLock);
                std::printf("sounds: %d/%zu (%s)\n", count, jobs.size(), j.name.c_str());
                std::fflush(stdout);
            }
        }
    };
    if (threads < 1) threads = 1;
    std::vector<std::thread> pool;
    // The calling thread is also a worker, so threads = 4 starts three extra threads.
    for (int t = 1; t < threads; t++) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();

    std::printf("sounds: %d spoken lines made\n", spokenCount.load());
    // Zero spoken lines means every named line fell back to a synthesized effect.
    if (spokenCount == 0) std::fprintf(stderr, "warning: espeak-ng is not available; spoken lines became effects\n");
    std::fflush(stdout);

    std::vector<BuiltSound> result;
    result.reserve(jobs.size());
    for (SoundJob& j : jobs) result.push_back(BuiltSound{j.name, std::move(j.ogg)});
    return result;
}
