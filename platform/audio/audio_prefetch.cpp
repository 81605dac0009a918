// Decoding ahead: the regions of a file that are about to be loaded as
// samples are decoded on worker threads while the caller goes on; a sample
// load of such a region then takes the decoded copy (or waits for it)
// instead of decoding again, so the result is the same as a plain load.
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <string>
#include <thread>

#include "platform/audio/audio_internal.h"
#include "platform/thread_affinity.h"

namespace {

struct PrefetchEntry {
    uint64_t offset;
    uint32_t length;
    bool done;
    bool taken;
    int32_t result;
    std::vector<int16_t> pcm;
    uint64_t frames;
    uint32_t rate;
    uint32_t channels;
};

// One batch at a time. It lives on the heap and is never destroyed at
// process exit, so a quit in the middle of loading cannot tear it down
// under a worker.
struct PrefetchBatch {
    std::mutex lock;
    std::condition_variable changed;
    std::string path;
    std::vector<PrefetchEntry> entries;
    size_t next = 0;  // the next entry a worker takes
    std::atomic<bool> cancel{false};
    std::vector<std::thread> workers;
};

PrefetchBatch* Batch;
std::mutex BatchLock;  // guards the Batch pointer

void Work(PrefetchBatch* b) {
    for (;;) {
        size_t i;
        {
            std::lock_guard<std::mutex> lock(b->lock);
            if (b->cancel.load() || b->next >= b->entries.size()) return;
            i = b->next++;
        }
        PrefetchEntry e{};
        e.offset = b->entries[i].offset;
        e.length = b->entries[i].length;
        AudioSource src;
        if (!AudioOpenSource(&src, false, b->path.c_str(), e.offset, e.length)) {
            e.result = AUDIO_ERROR_FILEOPEN;
        } else {
            e.result = AudioDecodeAll(&src, &e.pcm, &e.frames, &e.rate, &e.channels, &b->cancel);
            AudioCloseSource(&src);
        }
        e.done = true;
        std::lock_guard<std::mutex> lock(b->lock);
        b->entries[i] = std::move(e);
        b->changed.notify_all();
    }
}

void StopBatch(PrefetchBatch* b) {
    b->cancel.store(true);
    for (std::thread& t : b->workers)
        if (t.joinable()) t.join();
    delete b;
}

// The entry for a region, or null.
PrefetchEntry* FindEntry(PrefetchBatch* b, const char* path, uint64_t offset, uint32_t length) {
    if (b->path != path) return nullptr;
    for (PrefetchEntry& e : b->entries)
        if (e.offset == offset && e.length == length && !e.taken) return &e;
    return nullptr;
}

}  // namespace

void AudioSamplePrefetch(const char* path, const AudioRegion* regions, int count, int threads) {
    AudioSamplePrefetchCancel();
    if (!path || count <= 0) return;
    auto* b = new PrefetchBatch;
    b->path = path;
    b->entries.resize(size_t(count));
    for (int i = 0; i < count; i++) {
        b->entries[size_t(i)].offset = regions[i].offset;
        b->entries[size_t(i)].length = regions[i].length;
    }
    if (threads < 1) {
        // Every core but the caller's.
        threads = int(std::thread::hardware_concurrency()) - 1;
        if (threads < 1) threads = 1;
    }
    if (threads > count) threads = count;
    {
        UnpinnedThreadStart unpinned;  // the workers may use every processor
        for (int i = 0; i < threads; i++) b->workers.emplace_back(Work, b);
    }
    std::lock_guard<std::mutex> lock(BatchLock);
    Batch = b;
}

bool AudioSamplePrefetchWait(const char* path, uint64_t offset, uint32_t length, int timeoutMs) {
    std::lock_guard<std::mutex> lock(BatchLock);
    if (!Batch || !path) return true;
    std::unique_lock<std::mutex> entryLock(Batch->lock);
    PrefetchEntry* e = FindEntry(Batch, path, offset, length);
    if (!e) return true;
    return Batch->changed.wait_for(entryLock, std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs),
                                   [e] { return e->done; });
}

void AudioSamplePrefetchCancel() {
    PrefetchBatch* b;
    {
        std::lock_guard<std::mutex> lock(BatchLock);
        b = Batch;
        Batch = nullptr;
    }
    if (b) StopBatch(b);
}

bool AudioSamplePrefetchActive() {
    std::lock_guard<std::mutex> lock(BatchLock);
    return Batch != nullptr;
}

bool AudioTakePrefetched(const char* path, uint64_t offset, uint32_t length, AudioDecoded* out) {
    std::lock_guard<std::mutex> lock(BatchLock);
    if (!Batch || !path) return false;
    std::unique_lock<std::mutex> entryLock(Batch->lock);
    PrefetchEntry* e = FindEntry(Batch, path, offset, length);
    if (!e) return false;
    Batch->changed.wait(entryLock, [e] { return e->done; });
    e->taken = true;
    out->result = e->result;
    out->pcm = std::move(e->pcm);
    out->frames = e->frames;
    out->rate = e->rate;
    out->channels = e->channels;
    return true;
}
