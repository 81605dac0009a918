#include "framework/loading_progress.h"

int32_t LoadingTotal;

namespace {
LoadingProgressHooks Hooks;
}

void RegisterLoadingProgress(const LoadingProgressHooks& hooks) { Hooks = hooks; }

void ClearLoadingProgress() { Hooks = LoadingProgressHooks{}; }

void ReportLoadingSteps(double steps) {
    if (Hooks.advance) Hooks.advance(steps);
}

bool PumpLoading(bool reset) { return Hooks.pump ? Hooks.pump(reset) : true; }

void ShowLastLoadingFrame() {
    if (Hooks.lastFrame) Hooks.lastFrame();
}
