/*
 * Owns the shared frame-timing record; a reset zeroes it and stamps its start time.
 */
#include "frontend/frame_statistics.h"

#include "framework/clock.h"

FrameStatisticsRecord FrameStatistics;

void ResetFrameStatistics() {
    FrameStatistics = FrameStatisticsRecord{};
    FrameStatistics.startTime = GetTimeMs();
}
