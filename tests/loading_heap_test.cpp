// The heap while start-up loads, on the real allocator: texture-sized
// buffers that follow freed decoder buffers take their pages, already in
// memory, instead of faulting fresh ones in; afterwards large buffers are
// mapped again and the free pages go back to the system.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/heap.h"

namespace {

constexpr size_t kTexture = 256 * 1024;  // a 256 x 256 RGBA texture's storage
constexpr int kCount = 48;

long MinorFaultsOfThisThread() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

long ResidentPages() {
    long size = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident;
}

// Keeps the compiler from leaving out an allocation or a store to it.
void Keep(void* p) { asm volatile("" : : "r"(p) : "memory"); }

// What loading does: a worker decodes pictures into buffers; the main
// thread allocates and clears each texture's storage, copies the picture in
// and frees the picture. Returns the main thread's page faults in that.
long UploadLikeLoading(std::vector<void*>* storage) {
    std::vector<void*> decoded(kCount);
    std::thread worker([&decoded] {
        for (void*& p : decoded) {
            p = std::malloc(kTexture);
            std::memset(p, 0x5a, kTexture);
            Keep(p);
        }
    });
    worker.join();
    long faults = 0;
    for (int i = 0; i < kCount; i++) {
        long before = MinorFaultsOfThisThread();
        void* texture = std::malloc(kTexture);
        std::memset(texture, 0, kTexture);
        Keep(texture);
        std::memcpy(texture, decoded[size_t(i)], kTexture);
        Keep(texture);
        faults += MinorFaultsOfThisThread() - before;
        std::free(decoded[size_t(i)]);
        storage->push_back(texture);
    }
    return faults;
}

TEST(LoadingHeapTest, UploadsTakeThePagesOfFreedPicturesAndTheHeapIsGivenBackAfterwards) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator replaces the heap";
#endif
    ConfigureHeap();  // as the program's start does
    const long pagesPerTexture = long(kTexture) / sysconf(_SC_PAGESIZE);

    // Outside loading every texture is a fresh mapping: all its pages fault.
    std::vector<void*> outside;
    long outsideFaults = UploadLikeLoading(&outside);
    EXPECT_GE(outsideFaults, (kCount - 1) * pagesPerTexture);
    for (void* p : outside) std::free(p);

    BeginLoadingHeap();
    std::vector<void*> textures;
    long loadingFaults = UploadLikeLoading(&textures);
    // Each texture but the first takes the pages of the picture freed
    // before it.
    EXPECT_LE(loadingFaults, 2 * pagesPerTexture + kCount) << "against " << outsideFaults << " outside loading";

    // What is left free goes back to the system at the end.
    long residentWithGarbage = ResidentPages();
    for (int i = 0; i < kCount; i += 2) std::free(textures[size_t(i)]);
    EndLoadingHeap();
    long freedPages = long(kCount / 2) * pagesPerTexture;
    EXPECT_LE(ResidentPages(), residentWithGarbage - freedPages * 3 / 4);

    // And a large buffer that no free stretch holds is mapped again, so that
    // freeing it gives it back at once.
    constexpr size_t kLarge = 2 * 1024 * 1024;
    size_t mappedBefore = mallinfo2().hblkhd;
    void* large = std::malloc(kLarge);
    Keep(large);
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + kLarge);
    std::free(large);
    for (int i = 1; i < kCount; i += 2) std::free(textures[size_t(i)]);
}

}  // namespace
