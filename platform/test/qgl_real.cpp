// The test backend has no OpenGL context: the real table falls back to the
// recorder so that code asking for a context still draws somewhere.
#include "platform/qgl.h"

bool QGL_InitReal() {
    QGL_InitRecording();
    return false;
}
