// Scripted scenes: the intro cinematic before the first stage and the ending
// after the last one. Each runs a script of timed commands that move two
// figures, switch their animations, show dialogue bubbles with spoken lines,
// play sounds and effects, and end the scene.
#pragma once

#include <cstdint>

// How many intro captions have been spoken, 0..6 (0 at the start of the intro).
extern int32_t CaptionSpeechState;

// A dialogue bubble: id 0 is a free slot. The slots are kept sorted by key.
struct DialogueBubble {
    int32_t id;       // the line's bubble picture
    int32_t key;      // drawing order, ascending
    uint8_t speaker;  // 0 the hero or heroine, 1 the demon, 2 a third character
    double timeLeft;  // units
};
constexpr int kDialogueBubbles = 5;
extern DialogueBubble DialogueBubbles[kDialogueBubbles];

// The moving objects of the intro scene as the cinematic drawing shows them.
struct IntroSceneRecord {
    double wheelAngle[2];  // degrees
    double x, y;           // the body's top left on the canvas
    double lightTimer;     // the lights blink while below 6
    double partTimer;      // the moving part moves while below 10
};
extern IntroSceneRecord IntroScene;

// One animation layer: the animation shown, its frame and the frame's pace.
struct SceneAnimationLayer {
    int32_t animation;
    int32_t frame;      // index into the animation's frames
    double period;      // units per frame
    double timer;
    int32_t picture;    // the frame's picture and offsets, as last applied
    int32_t offsetX, offsetY;
    double bounceTimer;  // a bounce of animation 31 runs down from 25
    int32_t count;       // animation 26 counts down from the command's value
};

// A figure of a scene: where it stands and moves. The mode, frame and timer
// are the ending's idle frames of the figure (the mode follows the figure's
// animation, and is the figure's state: in 31 the first figure is not drawn
// as itself, the ending overlay shows it).
struct SceneFigureTrack {
    int32_t mode;
    int32_t frame;
    double timer;
    double x, y;
    double speedX, speedY;
    double moveTimerX, moveTimerY;  // a move with a timer waits for it, then jumps to the target
    int32_t targetX, targetY;
    double fallSpeed;               // grows by 0.7 a unit while the figure falls to its floor
    int32_t floorY;
    int32_t facing;                 // 1 right, -1 left
    int32_t jumpState;              // 0 none
    double jumpHeight;
    double jumpTimer;
    int32_t jumpCount;
    // The figure as drawn: its sheet's slot when facing left and when facing
    // right (0: not drawn as a story figure) and the half of the sheet, from
    // its animation's picture; its mood (1..3 show an icon over it) with the
    // mood's time (0..100) and the icon's frame.
    int32_t sheetLeft, sheetRight;
    int32_t half;
    int32_t mood;
    double moodTime;
    int32_t moodFrame;
};

// A scene actor record (record 0 the intro, record 1 the ending): the two
// figures, their three animation layers, the script's place and clock, and
// the idle values of the ending's two figures. While the screen fades to
// black the breath fields hold the second figure's breath value and state,
// and the blink timer the first figure's sigh value.
struct SceneActorRecord {
    SceneFigureTrack track[2];
    SceneAnimationLayer layer[3];  // 1 the first figure, 2 the second, 3 an overlay
    int32_t layer3Alternate;       // the overlay's alternate animation and its pace
    double layer3AlternatePeriod;
    double effectTimers[2];        // effects started by the script (1.0 when started)
    uint8_t arrived;               // the scene is ready for the hero (the ending's arrival)
    uint8_t ownCharacter;          // the script named the difficulty's own character
    int32_t commandIndex;          // commands run so far; the next one to run
    int32_t lastOpcode, lastArgument;
    double clock;                  // the intro's cinematic clock, the ending's script clock
    int32_t sceneState;
    int32_t demonPose;
    uint32_t poseFlags;
    double posePace;               // the hero's ending: the pose steps every pace units
    int32_t poseMode;
    double breathTimer;
    int32_t breathPhase;  // 0..3
    double blinkTimer;
    int32_t blinkFrame;   // 0..9
    double fidgetTimer;
    int32_t fidgetFrame;
    double fidgetPeriod;
    double swayTimer;
    int32_t swayFrame;    // 0..5
    double poseTimer;
    int32_t pose;         // 0..6
    int32_t poseState;    // 0..3
    double riseValue;     // up to 723
    double tickTimer;
    int32_t tickCount;
    double finalAlpha;    // 0..1; above 1.5 the figures stay out of the dark
    int32_t sighToggle;   // picks the first or second of each pair of sigh sounds
    uint8_t hold;         // the figure holds still once the ending walk has finished
    double figureDrawX, figureDrawY;  // where the ending overlay last drew the main figure (hero's ending)
    int32_t firstHidden;  // the ending's first figure is left out on very easy and very hard
};
constexpr int kIntroActor = 0;
constexpr int kEndingActor = 1;
extern SceneActorRecord SceneActors[2];

// The intro's clock lives in the intro record, the ending's in the ending record.
inline double& CinematicClock = SceneActors[kIntroActor].clock;
inline double& EndingClock = SceneActors[kEndingActor].clock;
// Set by the ending's set-up: the heroine's ending leaves its first figure to
// the ending overlay.
inline int32_t& EndingFirstActorHidden = SceneActors[kEndingActor].firstHidden;
// How far the view has moved since the scene was set up; the first figure
// moves up the screen with it (the camera keeps it).
extern double SceneScroll;

// The intro's own effects: the rising light, the falling gate and the flames,
// and the devils that carry the demon away.
struct IntroEffectsRecord {
    double lightY;      // the light rises from 336
    double lightSpeed;
    double lightTimer;
    double gateY;       // the gate falls from 275
    double gateSpeed;
    double flameHeight; // the flames grow from 70
    double devilTimer;  // 0 until the devils rise; they are gone from 230
    double devilFrameTimer;
};
extern IntroEffectsRecord IntroEffects;

// The script flagged the intro's first actor as the chosen difficulty's own character.
inline uint8_t& IntroActorIsOwnCharacter = SceneActors[kIntroActor].ownCharacter;
// The run is in its ending after the last stage.
extern uint8_t EndingActive;
// The ending is fading to black into the heroine's further part.
extern uint8_t SpecialContinuationFading;
// The intro's camera offset, which debris moves with; no rule names its writer, so it stays 0.
extern double CinematicCameraOffset;

void SetUpIntroScene();
// The ending after the last stage: the hero's scene on easy and hard, else the heroine's.
void SetUpEndingScene(bool heroScript);
void UpdateSceneActors(bool intro, bool immediate, double dt);
// Runs the next command of the intro (script -1) or of the ending script 0 or 1.
void RunSceneCommand(int script);
void AddDialogueBubble(uint8_t speaker, int32_t id, int32_t duration, int32_t key);
void ClearSceneActor(int index);
void ClearDialogueBubbles();
// How long a shown bubble has been up, from its line's duration.
double DialogueBubbleAge(const DialogueBubble& b);
// The ending actor's pose values at a stage start.
void ResetEndingActorPose();
// The ending scene's actors have reached the place where the hero joins them.
bool EndingSceneArrived();
// The hero walks on as the ending's actor (its sway carried over).
void HandHeroToEndingActor();
// The floor y of the ending's figure that the hero becomes (0 before the
// ending scene is set up).
double EndingHeroFloorY();
// Shows a tutorial line in a text slot (0..7) with the script's time value;
// at very high contrast the slots above 3 show in slot 3.
void ShowTutorialText(int32_t slot, const char* text, double timeValue);
