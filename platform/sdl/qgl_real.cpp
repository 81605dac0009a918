// Points the GL function table at the system's libGL.
#include "platform/qgl.h"

void QGL_MarkRealBackend();

bool QGL_InitReal() {
#define QGL_POINT(ret, name, params, args) q##name = ::name;
    QGL_FUNCTIONS(QGL_POINT)
#undef QGL_POINT
    QGL_MarkRealBackend();
    return true;
}
