#include "game/scenes/scenes.h"

double CinematicClock;
uint8_t IntroActorIsOwnCharacter;
uint8_t SceneFirstPart;

// Stand-ins until the scenes land.
void SetUpIntroScene() {}
void SetUpEndingScene(bool) {}
void UpdateSceneActors(bool, bool, double) {}
void ClearSceneActor(int) {}
void ClearDialogueBubbles() {}
void ResetEndingActorPose() {}
bool EndingSceneArrived() { return false; }
void HandHeroToEndingActor() {}
