#include "framework/picture_preparation.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "framework/archive.h"
#include "framework/loading_progress.h"
#include "framework/settings.h"
#include "framework/texture_tables.h"
#include "framework/tga.h"
#include "platform/thread_affinity.h"
#include "render/colour.h"

int32_t PictureDecodeThreads;

namespace {

// A decoded picture and its companion map, freed on every way out.
struct DecodedPicture {
    TgaImage image{};
    uint8_t* companion = nullptr;
    uint32_t companionSize = 0;
    ~DecodedPicture() {
        FreeTgaImage(&image);
        std::free(companion);
    }
};

void SetError(PreparedPicture* out, const char* code) {
    std::snprintf(out->error, sizeof out->error, "%s", code);
    out->pixels.reset();
    out->pixelBytes = 0;
}

// Room for the picture's bytes, every one of which the caller writes.
uint8_t* AllocatePixels(PreparedPicture* out, size_t bytes) {
    auto* pixels = static_cast<uint8_t*>(std::malloc(bytes ? bytes : 1));
    if (!pixels) throw std::bad_alloc();
    out->pixels.reset(pixels);
    out->pixelBytes = bytes;
    return pixels;
}

// Modes 8 and 9 under a contrast mode bring their byte map (one byte per
// pixel). A missing or short map is an error.
bool ReadCompanionMap(const char* name, int32_t mode, DecodedPicture* p) {
    if (!(mode == 8 || mode == 9) || GameSettings.contrastMode == 0) return true;
    char entry[64];
    std::snprintf(entry, sizeof entry, "%s%s", name, kCompanionMapSuffix);
    uint32_t needed = static_cast<uint32_t>(p->image.width) * static_cast<uint32_t>(p->image.height);
    return ReadArchiveEntry(entry, &p->companion, &p->companionSize) && p->companionSize >= needed;
}

// Copies a w x h block at (x, y) out of a picture `stride` pixels wide with
// `bytes` bytes per pixel.
void CopyBlock(const uint8_t* src, int32_t stride, int32_t bytes, int32_t x, int32_t y, int32_t w, int32_t h,
               uint8_t* out) {
    for (int32_t row = 0; row < h; row++)
        std::memcpy(out + static_cast<size_t>(row) * w * bytes,
                    src + (static_cast<size_t>(y + row) * stride + x) * bytes, static_cast<size_t>(w) * bytes);
}

void PrepareSingle(const PictureRequest& r, PreparedPicture* out) {
    DecodedPicture p;
    int result = LoadTgaImage(r.name, &p.image);
    if (result != kTgaOk) {
        char code[32];
        std::snprintf(code, sizeof code, "EDC 01-%d", result);
        return SetError(out, code);
    }
    if (!ReadCompanionMap(r.name, r.mode, &p)) return SetError(out, "EDC 03");
    if (p.image.bitsPerPixel != 24 && p.image.bitsPerPixel != 32) return SetError(out, "EDC 02");
    out->width = p.image.width;
    out->height = p.image.height;
    out->bitsPerPixel = p.image.bitsPerPixel;
    // The decoded pixels are the picture's: they change hands uncopied.
    out->pixels.reset(p.image.pixels);
    out->pixelBytes = static_cast<size_t>(p.image.pixelByteCount);
    p.image.pixels = nullptr;
    if (out->bitsPerPixel == 32) RecolourTexturePixels(out->pixels.get(), out->pixelBytes, r.mode, p.companion);
}

void PrepareStrip(const PictureRequest& r, PreparedPicture* out) {
    DecodedPicture p;
    if (LoadTgaImage(r.name, &p.image) != kTgaOk) return SetError(out, "EDC 03");
    if (!ReadCompanionMap(r.name, r.mode, &p)) return SetError(out, "EDC 03");
    if (p.image.bitsPerPixel != 32) return SetError(out, "EDC 04");
    // A strip narrower or lower than its frames cannot be cut.
    if (p.image.width < r.frameSize * r.frameCount || p.image.height < r.frameSize) return SetError(out, "EDC 03");

    const int32_t size = r.frameSize;
    const size_t framePixels = static_cast<size_t>(size) * size;
    out->width = out->height = size;
    out->bitsPerPixel = 32;
    uint8_t* frames = AllocatePixels(out, framePixels * 4 * static_cast<size_t>(r.frameCount));
    std::vector<uint8_t> frameMap(p.companion ? framePixels : 0);
    for (int32_t i = 0; i < r.frameCount; i++) {
        uint8_t* frame = frames + framePixels * 4 * static_cast<size_t>(i);
        int32_t x0 = i * size;
        PumpLoading(false);
        CopyBlock(p.image.pixels, p.image.width, 4, x0, 0, size, size, frame);
        if (p.companion) CopyBlock(p.companion, p.image.width, 1, x0, 0, size, size, frameMap.data());
        RecolourTexturePixels(frame, framePixels * 4, r.mode, p.companion ? frameMap.data() : nullptr);
    }
}

void PrepareSheet(const PictureRequest& r, PreparedPicture* out) {
    DecodedPicture p;
    if (LoadTgaImage(r.name, &p.image) != kTgaOk) return SetError(out, "EDC 05");
    if (p.image.bitsPerPixel != 32 || p.image.width < kTileColumns * kTileSize || p.image.height < r.rows * kTileSize)
        return SetError(out, "EDC 05");
    const size_t tileBytes = static_cast<size_t>(kTileSize) * kTileSize * 4;
    out->width = out->height = kTileSize;
    out->bitsPerPixel = 32;
    size_t tiles = 0;
    for (int32_t i = 0; i < r.rows * kTileColumns; i++) tiles += r.tileMask[i] ? 1 : 0;
    uint8_t* tile = AllocatePixels(out, tiles * tileBytes);
    for (int32_t c = 0; c < kTileColumns; c++) {
        PumpLoading(false);
        for (int32_t row = 0; row < r.rows; row++) {
            if (!r.tileMask[row * kTileColumns + c]) continue;
            CopyBlock(p.image.pixels, p.image.width, 4, c * kTileSize, row * kTileSize, kTileSize, kTileSize, tile);
            RecolourTexturePixels(tile, tileBytes, r.mode, nullptr);
            tile += tileBytes;
        }
    }
}

bool SameRequest(const PictureRequest& a, const PictureRequest& b) {
    return std::strcmp(a.name, b.name) == 0 && a.kind == b.kind && a.mode == b.mode && a.frameSize == b.frameSize &&
           a.frameCount == b.frameCount && a.tileMask == b.tileMask && a.rows == b.rows;
}

// One batch of pictures prepared ahead. It lives on the heap and is never
// destroyed at process exit, so that a fatal error or a quit in the middle
// of loading cannot tear it down under a worker.
struct AheadBatch {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<PictureRequest> requests;
    std::vector<PreparedPicture> results;
    std::vector<uint8_t> state;  // 0 waiting, 1 being prepared, 2 ready, 3 taken
    size_t next = 0;             // the next request a worker takes
    size_t taken = 0;            // requests before this one were taken or passed
    size_t window = 0;           // how far ahead of `taken` the workers may go
    bool stop = false;
    std::vector<std::thread> workers;
};

AheadBatch* Ahead;

void Work(AheadBatch* b) {
    std::unique_lock<std::mutex> hold(b->lock);
    for (;;) {
        b->changed.wait(hold, [b] { return b->stop || b->next >= b->requests.size() || b->next < b->taken + b->window; });
        if (b->stop || b->next >= b->requests.size()) return;
        size_t i = b->next++;
        b->state[i] = 1;
        PictureRequest request = b->requests[i];
        hold.unlock();
        PreparedPicture result{};
        PreparePicture(request, &result);
        hold.lock();
        b->results[i] = std::move(result);
        b->state[i] = 2;
        b->changed.notify_all();
    }
}

}  // namespace

void PreparePicture(const PictureRequest& request, PreparedPicture* out) {
    out->error[0] = '\0';
    out->width = out->height = out->bitsPerPixel = 0;
    out->pixels.reset();
    out->pixelBytes = 0;
    switch (request.kind) {
        case PICTURE_STRIP: return PrepareStrip(request, out);
        case PICTURE_SHEET: return PrepareSheet(request, out);
        default: return PrepareSingle(request, out);
    }
}

void PreparePicturesAhead(const PictureRequest* requests, int count, int ahead, int threads) {
    StopPreparingAhead();
    if (PictureDecodeThreads < 0 || count <= 0) return;
    if (PictureDecodeThreads > 0 || threads <= 0) threads = PictureDecodeThreads;
    if (threads == 0) threads = int(std::thread::hardware_concurrency()) - 1;
    threads = std::max(1, std::min(threads, count));
    auto* b = new AheadBatch;
    b->requests.assign(requests, requests + count);
    b->results.resize(size_t(count));
    b->state.assign(size_t(count), 0);
    // A few pictures in hand per worker: enough to keep them busy, without
    // holding a whole group's pictures in memory at once.
    b->window = ahead > 0 ? size_t(ahead) : size_t(threads) * 2;
    {
        UnpinnedThreadStart unpinned;  // the workers may use every processor
        for (int i = 0; i < threads; i++) b->workers.emplace_back(Work, b);
    }
    Ahead = b;
}

void TakePreparedPicture(const PictureRequest& request, PreparedPicture* out) {
    AheadBatch* b = Ahead;
    if (b) {
        std::unique_lock<std::mutex> hold(b->lock);
        size_t i = b->taken;
        while (i < b->requests.size() && (b->state[i] == 3 || !SameRequest(b->requests[i], request))) i++;
        if (i < b->requests.size()) {
            // Everything before it was loaded some other way: let the
            // workers move on past it.
            b->taken = std::max(b->taken, i + 1);
            b->changed.notify_all();
            while (b->state[i] != 2) {
                hold.unlock();
                PumpLoading(false);
                hold.lock();
                b->changed.wait_for(hold, std::chrono::milliseconds(5), [b, i] { return b->state[i] == 2; });
            }
            b->state[i] = 3;
            *out = std::move(b->results[i]);
            b->results[i] = PreparedPicture{};
            return;
        }
    }
    PreparePicture(request, out);
}

void StopPreparingAhead() {
    AheadBatch* b = Ahead;
    if (!b) return;
    Ahead = nullptr;
    {
        std::lock_guard<std::mutex> hold(b->lock);
        b->stop = true;
        b->changed.notify_all();
    }
    for (std::thread& t : b->workers) t.join();
    delete b;
}

bool PicturesPreparingAhead() { return Ahead != nullptr; }
