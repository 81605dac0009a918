#include "game/run/game_over.h"

#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hero/score.h"
#include "scores/score_blocks.h"

char ResultText[kResultTextSize];
uint8_t RunFinishedFlag;

// Stand-in until the end of a fall lands: the fall ends, the run's score is
// booked and the run is handed to the score tables once per fall.
void HandleGameOver() {
    GameOverFlag = 1;
    RunScores.scores[0] = GameScore;
    if (GameSettings.highScoreListMode != 0 && !RunFinishedFlag) {
        FinishRun(ResultText);
        RunFinishedFlag = 1;
    }
}
