// The scripts of the scripted scenes and the figures' animations.
#pragma once

#include <cstdint>

// One timed command of a scene script.
struct SceneCommand {
    int32_t time;       // the script clock at which it runs
    int32_t opcode;     // 0..30
    int32_t argument;
    int32_t reserved;   // always 0
    double value;
    int32_t sample;     // voice sample or bubble id of a line; the figure (0, 1) of a move
    const char* text;   // the line spoken with a bubble, or null
};

// Opcodes that end a scene.
constexpr int32_t kSceneEnd = 0;
constexpr int32_t kSceneEndAlternate = 28;
constexpr int32_t kSceneNothing = 1;

constexpr int kIntroCommands = 153;
constexpr int kEndingScriptSlots = 130;
extern const SceneCommand IntroScript[kIntroCommands];
// Ending script 0 (the heroine's) and 1 (the hero's); a slot after the last
// command holds opcode 1.
extern const SceneCommand SceneScript[2][kEndingScriptSlots];
// Where the heroine's further part resumes, and its clock.
constexpr int32_t kContinuationCommand = 90;
constexpr double kContinuationClock = 3800.0;

// The figures' animations: per animation a count of frames, per frame a
// picture, offsets and a sound kind (1 the step at pitch 1.5, 2 at pitch
// 1.8, 3 a rustle of samples 249..251).
struct SceneFrame {
    int16_t picture;
    int8_t offsetX, offsetY;
    uint8_t sound;
};
constexpr int kSceneAnimations = 32;
constexpr int kSceneAnimationFrames = 50;
struct SceneAnimation {
    int32_t count;
    SceneFrame frames[kSceneAnimationFrames];
};
extern const SceneAnimation SceneAnimations[kSceneAnimations];

// Which bubbles leave with a bubble that expires (up to three), by its id.
struct BubbleExpiry {
    int32_t id;
    int32_t removes[3];
};
extern const BubbleExpiry BubbleExpiryRules[];
extern const int kBubbleExpiryRules;
