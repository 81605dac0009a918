// Process-wide services on Linux: priority, affinity, user, signals, fatal
// message box and exit.
#include <SDL.h>
#include <pthread.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/sys.h"
#include "platform/thread_affinity.h"

void Sys_SetProcessPriority(int priorityClass) {
    static const int niceByClass[4] = {5, 0, -5, -10};
    if (priorityClass < 0 || priorityClass > 3) return;
    // Raising the priority needs permission; a refusal leaves it as it is.
    setpriority(PRIO_PROCESS, 0, niceByClass[priorityClass]);
}

bool Sys_GetSystemAffinityMask(uint64_t* mask) { return ProcessAffinityMask(mask); }

void Sys_SetMainThreadAffinity(uint64_t mask) {
    if (mask == 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int i = 0; i < 64; i++)
        if (mask & (1ull << i)) CPU_SET(i, &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}

bool Sys_UserName(char* out, size_t size) {
    if (size == 0) return false;
    passwd* pw = getpwuid(getuid());
    if (!pw || !pw->pw_name) return false;
    if (std::strlen(pw->pw_name) >= size) return false;
    std::snprintf(out, size, "%s", pw->pw_name);
    return true;
}

bool Sys_CryptoRandom(void* out, size_t size) {
    uint8_t* bytes = static_cast<uint8_t*>(out);
    while (size > 0) {
        ssize_t n = getrandom(bytes, size, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

namespace {
// A quit signal may be handled on any of the process's threads (a worker
// decoding ahead, the audio thread) while the main thread polls for it: a
// lock-free atomic is both safe in the handler and seen across threads.
std::atomic<int> quitSignalled{0};
static_assert(std::atomic<int>::is_always_lock_free, "the quit flag is set from a signal handler");
void OnQuitSignal(int) { quitSignalled.store(1); }
}  // namespace

void Sys_InstallQuitSignals() {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // Closing the terminal the game was started from hangs it up: that ends
    // the game in order too, with its files saved. A game started to outlive
    // its terminal (nohup) finds the hang-up ignored, and so it stays.
    struct sigaction hangUp;
    if (sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler != SIG_IGN) sigaction(SIGHUP, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

bool Sys_QuitSignalled() { return quitSignalled.load() != 0; }
void Sys_ClearQuitSignal() { quitSignalled.store(0); }

void Sys_ErrorBox(const char* title, const char* text) {
    // Standard error always gets the message, so it is never lost; a display
    // shows it in a box as well.
    std::fprintf(stderr, "%s\n%s\n", title, text);
    std::fflush(stderr);
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display && *display) || (wayland && *wayland))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr);
}

void Sys_Exit(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(code);
}
