#include "scores/online_client.h"

// Stand-in until the online client lands.
ScoreRequestSlot PriorityRequestSlot;
uint8_t OnlineUpdateNow;
uint8_t OnlineNotRecognised;
uint32_t OnlineBarred;
int32_t PendingServerMessage;
