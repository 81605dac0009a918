/*
 * Storage for the barred flag, the not-recognised flag and the update request.
 */
#include "scores/online/online_state.h"

std::atomic<uint32_t> OnlineBarred;
std::atomic<uint8_t> OnlineNotRecognised;
std::atomic<uint8_t> OnlineUpdateNow;
