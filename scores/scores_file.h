// The scores file "QRV103": score blocks, online state and the run record.
#pragma once

#include <cstdint>

constexpr int kMaxSavedRunCandidates = 14000;

void SaveScoresFile(bool flushRequest);
bool LoadScoresFile();
// The scores payload: written into SaveBuffer, or parsed from it with its
// range checks; false and the default tables when it is not usable (the
// loader then tries the backup and tells the player).
void SerialiseScoresFile();
bool ParseScoresPayload(uint8_t version, uint32_t length);
