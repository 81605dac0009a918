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
// picture (the animation's number times ten plus the frame: a pose, which
// each character shows from its own sheets), offsets and a sound kind (1
// the step at pitch 1.5, 2 at pitch 1.8, 3 a rustle of samples 249..251).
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

// The characters the scenes' figures are: Tobbin, Quessa and Grimbold. A
// figure of no character is not drawn as a story figure (the ending overlay
// draws it).
enum SceneCast { kCastNone, kCastTobbin, kCastQuessa, kCastGrimbold };
// Who the two figures are: in the intro, and in ending script 0 or 1.
SceneCast IntroCast(int figure);
SceneCast EndingCast(int script, int figure);

// A picture of a character: the texture slot of its sheet when the figure
// faces left and when it faces right, and the half of the sheet (0 left, 1
// right). Slots are 0 for no character.
struct StoryCell {
    int32_t sheetLeft, sheetRight;
    int32_t half;
};
StoryCell StoryCellOf(SceneCast cast, int32_t picture);

// A line that shows a mood over a figure as its bubble appears: the
// bubble's id, the figure (0, 1) and the mood (1 surprise, 2 a shrug, 3
// annoyance).
struct LineMood {
    int32_t id;
    int32_t figure;
    int32_t mood;
};
extern const LineMood LineMoods[];
extern const int kLineMoods;
// A mood lasts this many units of its time.
constexpr double kMoodLength = 100.0;
// Units per frame of a mood's icon.
constexpr double kMoodFramePeriod = 6.0;
