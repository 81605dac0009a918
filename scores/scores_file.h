// The scores file "QRV103": score blocks, online state and the run record.
#pragma once

constexpr int kMaxSavedRunCandidates = 14000;

void SaveScoresFile(bool flushRequest);
bool LoadScoresFile();
