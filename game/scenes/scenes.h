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
// The script flagged the intro's first actor as the chosen difficulty's own character.
extern uint8_t IntroActorIsOwnCharacter;
// The run after the intro is still in the first part of its scene.
extern uint8_t SceneFirstPart;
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
