// The shared random source and the recording GL backend.
#include <gtest/gtest.h>

#include "platform/qgl.h"
#include "platform/rand15.h"

namespace {

// Rand15 reproduces the C runtime's rand sequence for a seed and returns 15-bit values.
TEST(Rand15Test, FollowsTheRuntimeSequenceAndStaysInRange) {
    SeedRand15(1);
    // The C runtime's well-known first values for seed 1.
    EXPECT_EQ(Rand15(), 41);
    EXPECT_EQ(Rand15(), 18467);
    EXPECT_EQ(Rand15(), 6334);
    EXPECT_EQ(Rand15(), 26500);
    SeedRand15(0xdeadbeef);
    // Ten thousand draws from another seed all fall in 0 to 32767.
    for (int i = 0; i < 10000; i++) {
        int r = Rand15();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
    // Reseeding repeats the sequence.
    SeedRand15(77);
    int a = Rand15(), b = Rand15();
    SeedRand15(77);
    EXPECT_EQ(Rand15(), a);
    EXPECT_EQ(Rand15(), b);
}

// While recording, each qgl call is stored with its arguments as doubles, and queries are answered
// from the recorded state.
TEST(QglRecordingTest, RecordsCallsAndAnswersQueries) {
    QGL_InitRecording();
    EXPECT_TRUE(QGL_IsRecording());
    qglColor4d(1.0, 0.5, 0.25, 1.0);
    qglBegin(GL_QUADS);
    qglTexCoord2d(0.0, 1.0);
    qglVertex2d(10.0, 590.0);
    qglEnd();
    const auto& calls = QGL_RecordedCalls();
    // Five calls are stored: colour, begin, texture coordinate, vertex and end, in the order they
    // were made.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_STREQ(QGL_FunctionName(calls[0].fn), "glColor4d");
    EXPECT_EQ(calls[0].argCount, 4);
    EXPECT_DOUBLE_EQ(calls[0].args[1], 0.5);
    EXPECT_EQ(calls[1].fn, QGL_glBegin);
    EXPECT_DOUBLE_EQ(calls[1].args[0], GL_QUADS);
    EXPECT_DOUBLE_EQ(calls[3].args[1], 590.0);

    GLuint names[3];
    qglGenTextures(3, names);
    // Texture names are handed out from 1 upward. A deleted name is no longer reported as a
    // texture.
    EXPECT_EQ(names[0], 1u);
    EXPECT_EQ(names[2], 3u);
    EXPECT_TRUE(qglIsTexture(names[1]));
    qglDeleteTextures(1, &names[1]);
    EXPECT_FALSE(qglIsTexture(names[1]));
    GLuint lists = qglGenLists(271);
    // List blocks are consecutive: the next block begins right after the 271 names of the first.
    EXPECT_EQ(qglGenLists(1), lists + 271);

    qglViewport(16, 0, 768, 600);
    GLint viewport[4];
    qglGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 16);
    EXPECT_EQ(viewport[2], 768);
    // Clearing empties the call list.
    QGL_ClearRecording();
    EXPECT_TRUE(QGL_RecordedCalls().empty());
}

}  // namespace
