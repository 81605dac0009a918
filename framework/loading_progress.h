// Progress of the long loads (sounds and pictures). The loaders report the
// steps they finish and give the window a chance to stay alive here; the
// loading screen registers what moves its bar and draws its frames, so the
// loaders need nothing of the screen itself.
#pragma once

#include <cstdint>

struct LoadingProgressHooks {
    void (*advance)(double steps);  // the bar moves on by that many load steps
    bool (*pump)(bool reset);       // draws the frames that are due; true once the fade-out has ended
    void (*lastFrame)();            // the last loading frame, which starts the fade-out
};

extern int32_t LoadingTotal;  // load steps the bar counts towards

// Until something registers, reports go nowhere and pumping reports that
// loading has ended (nothing shows it). Only the thread that registered
// pumps: on any other thread pumping does nothing and returns false.
void RegisterLoadingProgress(const LoadingProgressHooks& hooks);
void ClearLoadingProgress();

void ReportLoadingSteps(double steps);
bool PumpLoading(bool reset);
void ShowLastLoadingFrame();
