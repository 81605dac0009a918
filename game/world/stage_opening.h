// Stage opening, item spacing and scenery rows.
#pragma once

#include <cstdint>

void GenerateStageStart();
void GenerateWallRows(int firstSegment, double startDepth);
void GenerateBackdropRows(int firstRow, double startDepth);
void ScatterChaosSentries();
