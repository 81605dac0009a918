// The heap while start-up loads, on the real allocator: texture-sized
// buffers that follow freed decoder buffers take their pages, already in
// memory, instead of faulting fresh ones in; afterwards large buffers are
// mapped again and the free pages go back to the system.
//
// The heap is measured as the game's start leaves it, in a fresh start of
// this test program: the tests before would otherwise have left idle heaps
// of their threads (which a new worker takes instead of the main heap) and
// free space in the main heap (which the uploads take instead of mappings),
// and the heap's settings would stay changed for the tests after.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/heap.h"

namespace {

constexpr size_t kTexture = 256 * 1024;  // a 256 x 256 RGBA texture's storage
constexpr int kCount = 48;
constexpr size_t kLarge = 2 * 1024 * 1024;  // a buffer no freed stretch holds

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

// What one start and loading show, counted in the fresh program.
struct HeapMeasures {
    long outsideFaults = -1;   // main-thread faults of uploads outside loading
    long loadingFaults = -1;   // the same uploads while loading
    long residentWithGarbage = -1;  // resident pages before half the textures go
    long residentAfter = -1;        // and after they went and loading ended
    long largeMapped = -1;  // bytes a large buffer after loading added to the mappings
};

constexpr char kMeasuresFormat[] = "heap measures: %ld %ld %ld %ld %ld\n";

[[noreturn]] void MeasureFromTheStartAndExit() {
    HeapMeasures m;
    ConfigureHeap();  // as the program's start does, before any thread

    // Outside loading every texture is a fresh mapping: all its pages fault.
    std::vector<void*> outside;
    m.outsideFaults = UploadLikeLoading(&outside);
    for (void* p : outside) std::free(p);

    BeginLoadingHeap();
    std::vector<void*> textures;
    m.loadingFaults = UploadLikeLoading(&textures);

    // What is left free goes back to the system at the end.
    m.residentWithGarbage = ResidentPages();
    for (int i = 0; i < kCount; i += 2) std::free(textures[size_t(i)]);
    EndLoadingHeap();
    m.residentAfter = ResidentPages();

    // And a large buffer that no free stretch holds is mapped again, so that
    // freeing it gives it back at once.
    size_t mappedBefore = mallinfo2().hblkhd;
    void* large = std::malloc(kLarge);
    Keep(large);
    m.largeMapped = long(mallinfo2().hblkhd - mappedBefore);
    std::free(large);
    for (int i = 1; i < kCount; i += 2) std::free(textures[size_t(i)]);

    std::fprintf(stderr, kMeasuresFormat, m.outsideFaults, m.loadingFaults, m.residentWithGarbage, m.residentAfter,
                 m.largeMapped);
    std::fflush(stderr);
    std::_Exit(0);
}

// Takes whatever the fresh program printed, for reading after it ended.
class KeepsOutput : public ::testing::MatcherInterface<const std::string&> {
public:
    explicit KeepsOutput(std::string* out) : out_(out) {}
    bool MatchAndExplain(const std::string& text, ::testing::MatchResultListener*) const override {
        *out_ = text;
        return true;
    }
    void DescribeTo(std::ostream* os) const override { *os << "any output"; }

private:
    std::string* out_;
};

TEST(LoadingHeapTest, UploadsTakeThePagesOfFreedPicturesAndTheHeapIsGivenBackAfterwards) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator replaces the heap";
#endif
    // A fork would carry this process's heaps along: start the program anew.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string output;
    EXPECT_EXIT(MeasureFromTheStartAndExit(), ::testing::ExitedWithCode(0),
                ::testing::Matcher<const std::string&>(new KeepsOutput(&output)));
    GTEST_FLAG_SET(death_test_style, style);
    HeapMeasures m;
    const char* line = std::strstr(output.c_str(), "heap measures:");
    ASSERT_TRUE(line && std::sscanf(line, kMeasuresFormat, &m.outsideFaults, &m.loadingFaults,
                                    &m.residentWithGarbage, &m.residentAfter, &m.largeMapped) == 5)
        << output;

    const long pagesPerTexture = long(kTexture) / sysconf(_SC_PAGESIZE);
    EXPECT_GE(m.outsideFaults, (kCount - 1) * pagesPerTexture);
    // Each texture but the first takes the pages of the picture freed
    // before it.
    EXPECT_LE(m.loadingFaults, 2 * pagesPerTexture + kCount) << "against " << m.outsideFaults << " outside loading";
    long freedPages = long(kCount / 2) * pagesPerTexture;
    EXPECT_LE(m.residentAfter, m.residentWithGarbage - freedPages * 3 / 4);
    EXPECT_GE(m.largeMapped, long(kLarge));
}

}  // namespace
