// The OpenGL function table.
//
// Every GL call of the game goes through a qgl* pointer. The real backend
// (QGL_InitReal, platform/sdl) points the table at libGL once a context
// exists; the recording backend (QGL_InitRecording) stores each call so that
// a run can be drawn without a context and tests can check what was drawn.
//
// To add a function: add one line to QGL_FUNCTIONS. The recording backend
// stores up to eight numeric arguments of each call; pointer arguments are
// recorded as 0 (glTexImage2D keeps its width and height).
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

// X(return type, name, parameter list, argument names)
#define QGL_FUNCTIONS(X)                                                                        \
    X(void, glBegin, (GLenum mode), (mode))                                                     \
    X(void, glEnd, (void), ())                                                                  \
    X(void, glVertex2d, (GLdouble x, GLdouble y), (x, y))                                       \
    X(void, glVertex2f, (GLfloat x, GLfloat y), (x, y))                                         \
    X(void, glVertex2i, (GLint x, GLint y), (x, y))                                             \
    X(void, glVertex3d, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                        \
    X(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                           \
    X(void, glTexCoord2d, (GLdouble s, GLdouble t), (s, t))                                     \
    X(void, glTexCoord2f, (GLfloat s, GLfloat t), (s, t))                                       \
    X(void, glColor3d, (GLdouble r, GLdouble g, GLdouble b), (r, g, b))                         \
    X(void, glColor3f, (GLfloat r, GLfloat g, GLfloat b), (r, g, b))                            \
    X(void, glColor4d, (GLdouble r, GLdouble g, GLdouble b, GLdouble a), (r, g, b, a))          \
    X(void, glColor4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))              \
    X(void, glColor4ub, (GLubyte r, GLubyte g, GLubyte b, GLubyte a), (r, g, b, a))             \
    X(void, glClear, (GLbitfield mask), (mask))                                                 \
    X(void, glClearColor, (GLclampf r, GLclampf g, GLclampf b, GLclampf a), (r, g, b, a))       \
    X(void, glClearStencil, (GLint s), (s))                                                     \
    X(void, glEnable, (GLenum cap), (cap))                                                      \
    X(void, glDisable, (GLenum cap), (cap))                                                     \
    X(GLboolean, glIsEnabled, (GLenum cap), (cap))                                              \
    X(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))                  \
    X(void, glAlphaFunc, (GLenum func, GLclampf ref), (func, ref))                              \
    X(void, glDepthFunc, (GLenum func), (func))                                                 \
    X(void, glDepthMask, (GLboolean flag), (flag))                                              \
    X(void, glColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a), (r, g, b, a))    \
    X(void, glStencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask))            \
    X(void, glStencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass))       \
    X(void, glShadeModel, (GLenum mode), (mode))                                                \
    X(void, glHint, (GLenum target, GLenum mode), (target, mode))                               \
    X(void, glLineWidth, (GLfloat width), (width))                                              \
    X(void, glPointSize, (GLfloat size), (size))                                                \
    X(void, glPolygonMode, (GLenum face, GLenum mode), (face, mode))                            \
    X(void, glGenTextures, (GLsizei n, GLuint* textures), (n, textures))                        \
    X(void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))               \
    X(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))                  \
    X(GLboolean, glIsTexture, (GLuint texture), (texture))                                      \
    X(void, glTexImage2D,                                                                       \
      (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,         \
       GLint border, GLenum format, GLenum type, const GLvoid* pixels),                         \
      (target, level, internalformat, width, height, border, format, type, pixels))             \
    X(void, glTexSubImage2D,                                                                    \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, \
       GLenum format, GLenum type, const GLvoid* pixels),                                       \
      (target, level, xoffset, yoffset, width, height, format, type, pixels))                   \
    X(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param)) \
    X(void, glTexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param))      \
    X(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))                         \
    X(void, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))                 \
    X(void, glScissor, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))                  \
    X(void, glMatrixMode, (GLenum mode), (mode))                                                \
    X(void, glLoadIdentity, (void), ())                                                         \
    X(void, glOrtho,                                                                            \
      (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f),                 \
      (l, r, b, t, n, f))                                                                       \
    X(void, glPushMatrix, (void), ())                                                           \
    X(void, glPopMatrix, (void), ())                                                            \
    X(void, glTranslated, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                      \
    X(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                         \
    X(void, glScaled, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                          \
    X(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                             \
    X(void, glRotated, (GLdouble a, GLdouble x, GLdouble y, GLdouble z), (a, x, y, z))          \
    X(void, glRotatef, (GLfloat a, GLfloat x, GLfloat y, GLfloat z), (a, x, y, z))              \
    X(GLuint, glGenLists, (GLsizei range), (range))                                             \
    X(void, glDeleteLists, (GLuint list, GLsizei range), (list, range))                         \
    X(void, glNewList, (GLuint list, GLenum mode), (list, mode))                                \
    X(void, glEndList, (void), ())                                                              \
    X(void, glCallList, (GLuint list), (list))                                                  \
    X(void, glCallLists, (GLsizei n, GLenum type, const GLvoid* lists), (n, type, lists))       \
    X(void, glListBase, (GLuint base), (base))                                                  \
    X(void, glFlush, (void), ())                                                                \
    X(void, glFinish, (void), ())                                                               \
    X(GLenum, glGetError, (void), ())                                                           \
    X(const GLubyte*, glGetString, (GLenum name), (name))                                       \
    X(void, glGetIntegerv, (GLenum pname, GLint* params), (pname, params))                      \
    X(void, glGetTexLevelParameteriv, (GLenum target, GLint level, GLenum pname, GLint* params),  \
      (target, level, pname, params))                                                           \
    X(void, glReadPixels,                                                                       \
      (GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, GLvoid* pixels),     \
      (x, y, w, h, format, type, pixels))

#define QGL_DECLARE(ret, name, params, args) extern ret(*q##name) params;
QGL_FUNCTIONS(QGL_DECLARE)
#undef QGL_DECLARE

// Index of each function, for the recording.
enum QglFunctionId {
#define QGL_ENUM(ret, name, params, args) QGL_##name,
    QGL_FUNCTIONS(QGL_ENUM)
#undef QGL_ENUM
        QGL_FUNCTION_COUNT
};

// One recorded call.
struct QglCall {
    int fn;          // QglFunctionId
    double args[9];  // numeric arguments in order; pointers record as 0
    int argCount;
};

// Points the table at a recorder: every call is appended to the recording.
// glGenTextures and glGenLists hand out increasing names, glGetString returns
// fixed texts, glIsTexture is true for names handed out and not deleted.
void QGL_InitRecording();
// Points the table at the current OpenGL context (real backend only;
// returns false when a function cannot be resolved).
bool QGL_InitReal();
// True while the recording backend is in use.
bool QGL_IsRecording();

const std::vector<QglCall>& QGL_RecordedCalls();
// A hash of the bytes of every texture image sent, in order.
const std::vector<uint64_t>& QGL_RecordedTextureImages();
// The list numbers of every glCallLists call, in order (before the list base
// is added).
const std::vector<std::vector<uint32_t>>& QGL_RecordedListCalls();
void QGL_ClearRecording();
const char* QGL_FunctionName(int fn);
