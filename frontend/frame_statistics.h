// Frame timing shared by both frame drivers and the frame-rate overlay.
#pragma once

#include <cstdint>

struct FrameStatisticsRecord {
    double timeInSteps;     // ms, summed
    double timeDrawing;     // ms
    double timeSleeping;    // ms
    double frameTimeSum;    // ms
    double shortestFrame;   // ms, 0 = none yet
    double longestFrame;    // ms
    int32_t framesCounted;
    int32_t stepsRun;
    int32_t framesDrawn;
    int32_t sleeps;
    int32_t framesAbove50;    // frames above 50 ms
    int32_t framesAboveMean;  // frames above 1.5 x mean
    int32_t framesBelowMean;  // frames below 0.5 x mean
    int32_t leftoversCarried;
    double startTime;       // GetTimeMs when the record was reset
};

extern FrameStatisticsRecord FrameStatistics;

// Zeroes the record and notes the current time as its start.
void ResetFrameStatistics();
