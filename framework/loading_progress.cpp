#include "framework/loading_progress.h"

#include <atomic>
#include <thread>

int32_t LoadingTotal;

namespace {
// Written by the registering thread, and read by it alone: the loaders
// report steps and the last frame on that thread, and workers stop at the
// thread check of PumpLoading before they could read them.
LoadingProgressHooks Hooks;
// The thread that registered, the one that may draw; no thread while
// nothing is registered. Workers preparing pictures ahead read it from the
// moment they start, which may be before the loading screen registers.
std::atomic<std::thread::id> ScreenThread;
}  // namespace

void RegisterLoadingProgress(const LoadingProgressHooks& hooks) {
    Hooks = hooks;
    ScreenThread.store(std::this_thread::get_id());
}

void ClearLoadingProgress() {
    ScreenThread.store(std::thread::id());
    Hooks = LoadingProgressHooks{};
}

void ReportLoadingSteps(double steps) {
    if (Hooks.advance) Hooks.advance(steps);
}

bool PumpLoading(bool reset) {
    const std::thread::id screen = ScreenThread.load();
    // Nothing registered: nothing shows loading.
    if (screen == std::thread::id()) return true;
    // Workers that decode pictures ahead pass through the same code; only
    // the screen's own thread draws.
    if (screen != std::this_thread::get_id()) return false;
    return Hooks.pump ? Hooks.pump(reset) : true;
}

void ShowLastLoadingFrame() {
    if (Hooks.lastFrame) Hooks.lastFrame();
}
