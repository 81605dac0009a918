// Scripted scenes: the intro cinematic and the ending.
#pragma once

#include <cstdint>

extern double CinematicClock;
// How many intro captions have been spoken, 0..6 (0 at the start of the intro).
extern int32_t CaptionSpeechState;

// The dialogue bubbles of the intro and the scenes: line key 0 is a free slot.
struct DialogueBubble {
    int32_t lineKey;
    uint8_t speaker;
    double age;  // units since it appeared
};
constexpr int kDialogueBubbles = 5;
extern DialogueBubble DialogueBubbles[kDialogueBubbles];

// The moving objects of the intro scene.
struct IntroSceneRecord {
    double wheelAngle[2];  // degrees
    double x, y;           // the body's top left on the canvas
    double lightTimer;     // the lights blink while below 6
    double partTimer;      // the moving part moves while below 10
};
extern IntroSceneRecord IntroScene;
// A figure of a scene actor record: its animation mode (set by the scene
// commands), the frame it shows and the frame's timer.
struct SceneFigureTrack {
    int32_t mode;
    int32_t frame;
    double timer;
};

// A scene actor record (record 0 the intro, record 1 the ending) with the
// idle values of the ending's two figures. While the screen fades to black
// the breath fields hold the second figure's breath value and state, and
// the blink timer the first figure's sigh value.
struct SceneActorRecord {
    SceneFigureTrack track[2];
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
    double finalAlpha;    // 0..1
    int32_t sighToggle;   // picks the first or second of each pair of sigh sounds
    uint8_t hold;         // the figure holds still once the ending walk has finished
};
constexpr int kEndingActor = 1;
extern SceneActorRecord SceneActors[2];

// The script flagged the intro's first actor as the chosen difficulty's own character.
extern uint8_t IntroActorIsOwnCharacter;
// The run after the intro is still in the first part of its scene.
extern uint8_t SceneFirstPart;
// The run is in its ending after the last stage; the ending scene's clock.
extern uint8_t EndingActive;
extern double EndingClock;
void SetUpIntroScene();
// The ending after the last stage: the hero's scene on easy and hard, else the heroine's.
void SetUpEndingScene(bool heroScript);
void UpdateSceneActors(bool intro, bool immediate, double dt);
void ClearSceneActor(int index);
void ClearDialogueBubbles();
// The ending actor's pose values at a stage start.
void ResetEndingActorPose();
// The ending scene's actors have reached the place where the hero joins them.
bool EndingSceneArrived();
// The hero walks on as the ending's actor (its sway carried over).
void HandHeroToEndingActor();
// Shows a tutorial line in a text slot (0..7) with the script's time value;
// at very high contrast the slots above 3 show in slot 3.
void ShowTutorialText(int32_t slot, const char* text, double timeValue);
