// A headless run for tests and benchmarks: starts a run of any difficulty,
// stage and mode from a seed on the scripted test backend, and steps it with
// the scripted clock and input while the run is drawn into the recording GL
// backend.
#pragma once

#include <cstdint>
#include <string>

// How the run starts: a regular run, a Chaos or Alps run, a demonstration run, or
// the intro cinematic, which leads into the run through its scene as in the game.
enum class HarnessMode { Regular, Chaos, Alps, Demo, Intro };

struct HarnessRunSetup {
    int difficulty = 1;          // 0 very easy .. 3 very hard
    int stage = 0;               // 0..6, 7 the bonus stage of the difficulty
    uint32_t seed = 1;
    HarnessMode mode = HarnessMode::Regular;
    bool selectedStageRun = false;
    bool tutorialRun = false;
    int speedIndex = 4;          // 4 = 100 percent
    int controlScheme = 1;
    int gameModes[6] = {0, 0, 0, 0, 0, 0};
    int eyes = 0;                // eyes open on the run's row
    bool musicRuns = false;      // the stage music plays and its syncs end the stages
    bool speech = false;         // the game speaks (into the test backend's record)
    int tutorial = -1;           // mode Demo: the tutorial script started as the selector starts it
};

// Resets the backend, the settings and the progress, seeds the random source
// and starts the run as the state loop does (state 4, then 5).
void HarnessStartRun(const HarnessRunSetup& setup);
// Runs one frame of the run lasting ms on the scripted clock (what the frame
// itself slept counts into it); false once the run is over. With musicRuns the stage music plays on by the clock
// (held while the audio is paused) and, as its syncs do, raises the
// stage-end request where the current stage's section ends less the lead
// for the difficulty and game speed.
bool HarnessFrame(double ms);
// Runs frames of ms each until the run ends or the count is reached; returns
// the frames run.
int HarnessFrames(int count, double ms);
// The end of the current stage's music section, as the music sync raises it.
void HarnessEndMusicSection();
// Milliseconds of music the current stage's section has played so far (0
// while the last stage's section still plays out).
double HarnessMusicPosition();
// A quit message from the window, as the input layer delivers it.
void HarnessQueueQuit();
// A text of the run's globals, equal for equal runs.
std::string HarnessSnapshot();
