#include "scores/online_client.h"

// Stand-in until the online client lands.
ScoreRequestSlot PriorityRequestSlot;
uint8_t OnlineUpdateNow;
int32_t PendingServerMessage;
