#include "framework/loading_progress.h"

#include <thread>

int32_t LoadingTotal;

namespace {
LoadingProgressHooks Hooks;
std::thread::id ScreenThread;  // the thread that registered: the one that may draw
}

void RegisterLoadingProgress(const LoadingProgressHooks& hooks) {
    Hooks = hooks;
    ScreenThread = std::this_thread::get_id();
}

void ClearLoadingProgress() { Hooks = LoadingProgressHooks{}; }

void ReportLoadingSteps(double steps) {
    if (Hooks.advance) Hooks.advance(steps);
}

bool PumpLoading(bool reset) {
    if (!Hooks.pump) return true;
    // Workers that decode pictures ahead pass through the same code; only
    // the screen's own thread draws.
    if (std::this_thread::get_id() != ScreenThread) return false;
    return Hooks.pump(reset);
}

void ShowLastLoadingFrame() {
    if (Hooks.lastFrame) Hooks.lastFrame();
}
