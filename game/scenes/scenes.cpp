#include "game/scenes/scenes.h"

#include "framework/settings.h"
#include "frontend/tutorial/tutorial_state.h"

double CinematicClock;
int32_t CaptionSpeechState;
DialogueBubble DialogueBubbles[kDialogueBubbles];
IntroSceneRecord IntroScene;
uint8_t IntroActorIsOwnCharacter;
uint8_t SceneFirstPart;
SceneActorRecord SceneActors[2];
uint8_t EndingActive;
double EndingClock;

// Stand-ins until the scenes land.
void SetUpIntroScene() { CaptionSpeechState = 0; }
void SetUpEndingScene(bool) {}
void UpdateSceneActors(bool, bool, double) {}
void ClearSceneActor(int) {}
void ClearDialogueBubbles() {
    for (DialogueBubble& b : DialogueBubbles) b = DialogueBubble{};
}
void ResetEndingActorPose() {}
bool EndingSceneArrived() { return false; }
void HandHeroToEndingActor() {}

// Stand-in until the scripted scenes land: the line goes into its slot.
void ShowTutorialText(int32_t slot, const char* text, double timeValue) {
    if (GameSettings.contrastMode == 2 && slot > 3) slot = 3;
    if (slot < 0 || slot >= kTutorialTextSlots) return;
    TutorialTextSlots[slot] = {1, text, TutorialRunState.clock, timeValue};
}
