// Input events: window messages classified for the game, and held actions.
#pragma once

#include <cstdint>

struct InputEventRecord {
    int32_t type;  // 0 nothing, 1 move, 2/3 left/right down, 4/5 up, 6 quit, 7 character, 8 key, 9 frame
    int32_t x, y;
    int32_t leftHeld, rightHeld, doubleClick;
    int32_t character;
    int32_t key;
};

struct PendingMessageRecord {
    uint32_t message;  // id of the message last taken (0 none)
};

extern InputEventRecord InputEvent;
extern PendingMessageRecord PendingMessage;

bool PollInputEvent();
void InitJoysticks();
