/*
 * Handles the function-key shortcuts that work over any screen, and keeps the timers of the status
 * lines that report them. Each step, HandleStatusHotkeys first runs the line timers down and
 * clears the latch of every released key. It then takes each new press once: F1 and F2 flip
 * progress and points, F3 toggles the spoken interface, F9 and F10 cycle the music and sound
 * levels, and F12 moves to the next display. Each change restarts its status line through
 * StartStatusLine and is spoken through Confirm when a voice is ready.
 */
#include <cstring>

#include "framework/audio.h"
#include "framework/framework_screen.h"
#include "framework/input.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "framework/window.h"
#include "frontend/front_end_services.h"
#include "frontend/front_end_state.h"
#include "frontend/menus/menu_model.h"
#include "game/items/holiday_theme.h"
#include "game/run/game_frame.h"

namespace {

enum StatusLine { LINE_PROGRESS = 0, LINE_POINTS = 1, LINE_SPEECH = 2, LINE_MUSIC = 3, LINE_SOUND = 4 };
constexpr double kStatusLineUnits = 10.0;
constexpr int32_t kMenuAmbienceSound = 10;
const char* const kMusicLines[] = {"Music off.", "Music low.", "Music medium.", "Music high."};
const char* const kSoundLines[] = {"Sound off.", "Sound low.", "Sound medium.", "Sound high."};

// Once-per-press latches of the function keys F1..F12.
uint8_t FunctionKeyLatches[ACTION_F12 - ACTION_F1 + 1];

// A press counts only once. The latch stays set until the loop in HandleStatusHotkeys sees the key
// up, so holding a key does not repeat it.
bool TakePress(int32_t action) {
    uint8_t& latch = FunctionKeyLatches[action - ACTION_F1];
    if (latch || !IsActionDown(action)) return false;
    latch = 1;
    return true;
}

// Speaks only when speech is on and a voice is ready. It stops whatever is being said first, so
// the latest setting is the one heard.
void Confirm(const char* text) {
    if (!SpeechOn() || !SpeechVoiceReady()) return;
    StopSpeech();
    SpeakText(text);
}

// Cycles through the four levels 0..3, upward, or downward while Shift is held. From 0 with Shift
// it wraps to 3; from 3 without Shift it wraps to 0.
int32_t NextLevel(int32_t level) {
    if (IsActionDown(ACTION_SHIFT)) return level - 1 < 0 ? 3 : level - 1;
    return (level + 1) % 4;
}

// Turning speech on sets the speech volume to 3, clears the queue and announces it urgently.
// Turning it off speaks the notice and only marks the switch-off as pending instead of muting at
// once.
void ToggleSpokenInterface(uint8_t inFrontEnd) {
    if (GameSettings.speechVolume == 0) {
        GameSettings.speechVolume = 3;
        ApplySpeechSettings();
        StopSpeech();
        ClearSpeechQueue();
        QueueSpeech(SPEECH_URGENT, "Spoken interface enabled");
        if (inFrontEnd) {
            // The menu comes back with its selection and its change sound,
            // without being announced again.
            RememberedMenuSlot = MenuState.selectedSlot + 1;
            BuildMenu(MenuState.menuId);
            RememberedMenuSlot = 0;
            MenuChanged = 0;
        }
    } else {
        StopSpeech();
        SpeakText("Spoken interface disabled");
        SpeechSwitchOffPending = 1;
    }
    StartStatusLine(LINE_SPEECH);
}

// At level 0 every sample stops and the ambience channel is set to 0. Otherwise a menu ambience
// that is still playing is stopped and started again, except under the New Year theme, where the
// channel is left at 0.
void StepSoundLevel() {
    GameSettings.soundLevel = NextLevel(GameSettings.soundLevel);
    SetEffectsVolumeLevel(GameSettings.soundLevel);
    if (GameSettings.soundLevel == 0) {
        StopAllSamples();
        MenuAmbienceChannel = 0;
    } else if (!NoSoundFlag && MenuAmbienceChannel != 0 && IsChannelPlaying(MenuAmbienceChannel)) {
        StopSample(kMenuAmbienceSound);
        MenuAmbienceChannel =
            HolidayTheme == HOLIDAY_NEW_YEAR ? 0 : PlaySample(kMenuAmbienceSound, 0, 0.5);
    }
    Confirm(kSoundLines[GameSettings.soundLevel]);
    StartStatusLine(LINE_SOUND);
}

}  // namespace

// Out-of-range lines are ignored. A line already showing keeps its row and only has its timer
// refilled to 10 units. A line that was off takes the lowest row no other showing line holds; for
// example, with rows 0 and 1 held, the loop tries 0, then 1, and stops at 2.
void StartStatusLine(int32_t line) {
    if (line < 0 || line >= kStatusLineCount) return;
    if (StatusLines.timers[line] <= 0.0) {
        uint32_t row = 0;
        for (bool taken = true; taken; row++) {
            taken = false;
            for (int i = 0; i < kStatusLineCount; i++)
                if (i != line && StatusLines.timers[i] > 0.0 && StatusLines.rows[i] == row) taken = true;
            if (!taken) break;
        }
        StatusLines.rows[line] = row;
    }
    StatusLines.timers[line] = kStatusLineUnits;
}

void HandleStatusHotkeys(double dt, uint8_t inFrontEnd) {
    // Timers fall by 0.05 per unit of dt, scaled by the game speed factor (index masked to 0..7),
    // and stop at 0 instead of going negative.
    const double fall = GameSpeedFactors[SpeedIndex & 7] * 0.05 * dt;
    for (double& t : StatusLines.timers) t = t > fall ? t - fall : 0.0;
    for (int32_t action = ACTION_F1; action <= ACTION_F12; action++)
        if (!IsActionDown(action)) FunctionKeyLatches[action - ACTION_F1] = 0;

    if (TakePress(ACTION_F1)) {
        GameSettings.showDistance = GameSettings.showDistance ? 0 : 1;
        StartStatusLine(LINE_PROGRESS);
        Confirm(GameSettings.showDistance ? "Progress shown." : "Progress hidden.");
    }
    if (TakePress(ACTION_F1 + 1)) {
        GameSettings.showPoints = GameSettings.showPoints ? 0 : 1;
        // Turning points on also sets the first progress byte to 1; turning them off leaves it as
        // it was.
        if (GameSettings.showPoints) ProgressBlock.progressBytes[0] = 1;
        StartStatusLine(LINE_POINTS);
        Confirm(GameSettings.showPoints ? "Points shown." : "Points hidden.");
    }
    // F3 is taken only while it can act, so a press during a pending
    // switch-off acts once that is done.
    if (SpeechVoiceReady() && !SpeechSwitchOffPending && TakePress(ACTION_F1 + 2)) ToggleSpokenInterface(inFrontEnd);
    if (TakePress(ACTION_F1 + 8)) {
        GameSettings.musicLevel = NextLevel(GameSettings.musicLevel);
        SetMusicVolumeLevel(GameSettings.musicLevel);
        ApplyStreamVolumes();
        StartStatusLine(LINE_MUSIC);
        Confirm(kMusicLines[GameSettings.musicLevel]);
    }
    if (TakePress(ACTION_F1 + 9)) StepSoundLevel();
    // F12 is taken only with no front-end action pending and the framework screen unlocked. Until
    // both hold, its press is not latched, so a key still held counts once they do.
    if (PendingFrontEndAction == ACTION_NONE && FrameworkLockMarker == kUnlockedFrameworkScreen &&
        TakePress(ACTION_F12))
        NextDisplayDevice();
}
