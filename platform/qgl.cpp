// The GL function table and its recording backend.
#include "platform/qgl.h"

#include <cstring>
#include <set>
#include <type_traits>
#include <utility>

// Each table pointer stays null until QGL_InitRecording or QGL_InitReal points it somewhere.
#define QGL_DEFINE(ret, name, params, args) ret(*q##name) params = nullptr;
QGL_FUNCTIONS(QGL_DEFINE)
#undef QGL_DEFINE

namespace {

// Recording state: the calls in order, one hash per glTexImage2D and one vector of list numbers
// per glCallLists.
std::vector<QglCall> recording;
std::vector<uint64_t> textureImageHashes;
std::vector<std::vector<uint32_t>> listCalls;
// Set by QGL_InitRecording and cleared by QGL_MarkRealBackend, which QGL_InitReal calls.
bool recordingActive = false;
// Names start at 1 so that 0 is never handed out. Both counters reset in QGL_InitRecording but not
// in QGL_ClearRecording.
GLuint nextTextureName = 1;
GLuint nextListBase = 1;
std::set<GLuint> liveTextures;
// These are what glGetIntegerv reports before any glViewport or glScissor call. QGL_InitRecording
// does not reset them.
GLint lastViewport[4] = {0, 0, 800, 600};
GLint lastScissor[4] = {0, 0, 800, 600};

// Built from the same QGL_FUNCTIONS expansion as QglFunctionId, so entry i names function i.
const char* const functionNames[] = {
#define QGL_NAME(ret, name, params, args) #name,
    QGL_FUNCTIONS(QGL_NAME)
#undef QGL_NAME
};

// Numbers become doubles, and pointers (image data, out-parameters) record as 0.0.
template <class T>
double ToDouble(T v) {
    if constexpr (std::is_pointer_v<T>)
        return 0.0;
    else
        return static_cast<double>(v);
}

// Recorder{fn}(a, b, c) appends one call with its numeric arguments.
struct Recorder {
    // A QglFunctionId value.
    int fn;
    template <class... A>
    void operator()(A... a) const {
        QglCall call{};
        call.fn = fn;
        // The trailing 0.0 keeps the array from being empty for calls with no arguments, such as
        // glEnd.
        double values[] = {ToDouble(a)..., 0.0};
        // argCount is the true count, while copying stops at the nine slots. glTexImage2D fills
        // all nine, its pixel pointer last as 0.
        call.argCount = static_cast<int>(sizeof...(A));
        for (int i = 0; i < call.argCount && i < 9; i++) call.args[i] = values[i];
        recording.push_back(call);
    }
};

// Default recorder for every table function. It appends the call and returns a value-initialised
// result, so glIsEnabled gives GL_FALSE, glGetError 0 and glGetString null unless a function below
// replaces it.
#define QGL_RECORDER(ret, name, params, args) \
    ret rec_##name params {                   \
        Recorder{QGL_##name} args;            \
        using R = ret;                        \
        return R();                           \
    }
QGL_FUNCTIONS(QGL_RECORDER)
#undef QGL_RECORDER

// Calls whose results the game reads.
void recGenTextures(GLsizei n, GLuint* textures) {
    // Only the count is recorded; the names go to the caller's array and into liveTextures.
    Recorder{QGL_glGenTextures}(n);
    for (GLsizei i = 0; i < n; i++) {
        textures[i] = nextTextureName++;
        liveTextures.insert(textures[i]);
    }
}

void recDeleteTextures(GLsizei n, const GLuint* textures) {
    Recorder{QGL_glDeleteTextures}(n);
    // Names never handed out are ignored. Deleted names are not reused, since nextTextureName only
    // grows.
    for (GLsizei i = 0; i < n; i++) liveTextures.erase(textures[i]);
}

GLboolean recIsTexture(GLuint texture) {
    Recorder{QGL_glIsTexture}(texture);
    return liveTextures.count(texture) ? GL_TRUE : GL_FALSE;
}

// Hands out consecutive ranges: on a fresh recording glGenLists(96) returns 1, and the next call
// starts at 97.
GLuint recGenLists(GLsizei range) {
    Recorder{QGL_glGenLists}(range);
    GLuint base = nextListBase;
    nextListBase += static_cast<GLuint>(range);
    return base;
}

const GLubyte* recGetString(GLenum name) {
    Recorder{QGL_glGetString}(name);
    switch (name) {
        case GL_VENDOR: return reinterpret_cast<const GLubyte*>("Dropvale");
        case GL_RENDERER: return reinterpret_cast<const GLubyte*>("Recording");
        case GL_VERSION: return reinterpret_cast<const GLubyte*>("1.1 Recording");
        case GL_EXTENSIONS: return reinterpret_cast<const GLubyte*>("");
        // Any other name gives null, as the default recorder would.
        default: return nullptr;
    }
}

void recViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
    Recorder{QGL_glViewport}(x, y, w, h);
    lastViewport[0] = x, lastViewport[1] = y, lastViewport[2] = w, lastViewport[3] = h;
}

void recScissor(GLint x, GLint y, GLsizei w, GLsizei h) {
    Recorder{QGL_glScissor}(x, y, w, h);
    lastScissor[0] = x, lastScissor[1] = y, lastScissor[2] = w, lastScissor[3] = h;
}

void recGetIntegerv(GLenum pname, GLint* params) {
    // Only the enum is recorded. With null params nothing is written; otherwise an unknown name
    // writes 0 to the first element only.
    Recorder{QGL_glGetIntegerv}(pname);
    if (!params) return;
    if (pname == GL_VIEWPORT)
        std::memcpy(params, lastViewport, sizeof lastViewport);
    else if (pname == GL_SCISSOR_BOX)
        std::memcpy(params, lastScissor, sizeof lastScissor);
    else if (pname == GL_MAX_TEXTURE_SIZE)
        params[0] = 4096;
    else
        params[0] = 0;
}

// Texture images are remembered by a hash of their bytes, so that tests can
// tell that two loads sent the same pictures.
void recTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
                   GLenum format, GLenum type, const GLvoid* pixels) {
    Recorder{QGL_glTexImage2D}(target, level, internalformat, width, height, border, format, type, pixels);
    // Each byte is xored in and then multiplied, so equal bytes give equal hashes. A null, empty
    // or non-byte image still pushes the starting value, which keeps one entry per call. Formats
    // other than GL_RGB count 4 bytes a pixel, so 64 x 32 RGBA reads 8192 bytes.
    uint64_t hash = 1469598103934665603ull;
    if (pixels && width > 0 && height > 0 && type == GL_UNSIGNED_BYTE) {
        size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * (format == GL_RGB ? 3u : 4u);
        const auto* p = static_cast<const uint8_t*>(pixels);
        for (size_t i = 0; i < bytes; i++) hash = (hash ^ p[i]) * 1099511628211ull;
    }
    textureImageHashes.push_back(hash);
}

// The lists called are kept, so that tests can read the texts the display-list
// font drew.
void recCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
    Recorder{QGL_glCallLists}(n, type, lists);
    std::vector<uint32_t> numbers;
    // The element width follows type. Other types leave the vector empty but still add an entry,
    // so entries line up with the calls.
    for (GLsizei i = 0; lists && i < n; i++) {
        switch (type) {
            case GL_UNSIGNED_BYTE: numbers.push_back(static_cast<const GLubyte*>(lists)[i]); break;
            case GL_UNSIGNED_SHORT: numbers.push_back(static_cast<const GLushort*>(lists)[i]); break;
            case GL_UNSIGNED_INT: numbers.push_back(static_cast<const GLuint*>(lists)[i]); break;
            default: break;
        }
    }
    listCalls.push_back(std::move(numbers));
}

void recReadPixels(GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, GLvoid* pixels) {
    // The pixel pointer is left out, so six arguments are recorded. The buffer is zero-filled as
    // w*h*3 bytes for GL_RGB and w*h*4 otherwise, a black image of the expected size.
    Recorder{QGL_glReadPixels}(x, y, w, h, format, type);
    if (pixels && w > 0 && h > 0) {
        size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * (format == GL_RGB ? 3u : 4u);
        std::memset(pixels, 0, bytes);
    }
}

}  // namespace

void QGL_InitRecording() {
// Every entry gets its default recorder first; the overrides after it must come later to win.
#define QGL_POINT(ret, name, params, args) q##name = rec_##name;
    QGL_FUNCTIONS(QGL_POINT)
#undef QGL_POINT
    qglGenTextures = recGenTextures;
    qglDeleteTextures = recDeleteTextures;
    qglIsTexture = recIsTexture;
    qglGenLists = recGenLists;
    qglGetString = recGetString;
    qglViewport = recViewport;
    qglScissor = recScissor;
    qglGetIntegerv = recGetIntegerv;
    qglReadPixels = recReadPixels;
    qglTexImage2D = recTexImage2D;
    qglCallLists = recCallLists;
    // Each start begins with an empty recording and fresh name counters.
    recordingActive = true;
    recording.clear();
    textureImageHashes.clear();
    listCalls.clear();
    liveTextures.clear();
    nextTextureName = 1;
    nextListBase = 1;
}

bool QGL_IsRecording() { return recordingActive; }

void QGL_MarkRealBackend() { recordingActive = false; }

const std::vector<QglCall>& QGL_RecordedCalls() { return recording; }

void QGL_ClearRecording() {
    // Name counters and liveTextures are kept, so textures made earlier still pass glIsTexture and
    // new names keep rising.
    recording.clear();
    textureImageHashes.clear();
    listCalls.clear();
}

const std::vector<uint64_t>& QGL_RecordedTextureImages() { return textureImageHashes; }

const std::vector<std::vector<uint32_t>>& QGL_RecordedListCalls() { return listCalls; }

const char* QGL_FunctionName(int fn) {
    // Ids out of range give "?" instead of reading past the table.
    if (fn < 0 || fn >= QGL_FUNCTION_COUNT) return "?";
    return functionNames[fn];
}
