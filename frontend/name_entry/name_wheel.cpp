// The alphabet wheel: it turns until the switch is pressed, then settles
// on a key and offers five candidates from it in turn, then a slot that
// reverses the direction. A press takes the candidate on offer.
#include <cmath>

#include "framework/audio.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/front_end_state.h"
#include "frontend/name_entry/letter_board.h"
#include "frontend/name_entry/name_keys.h"
#include "frontend/tickets/ticket_state.h"

// A pending switch press, taken once by NameWheelStep and cleared there, in InitNameWheel and
// while a ticket is open.
uint8_t WheelSwitchPressed;

namespace {

constexpr double kKeyAngle = 0.20268;  // 2 pi / 31
// One fifteenth of a key: the largest move per step while settling on the target.
constexpr double kSettleStep = 0.013512;
constexpr double kFullTurn = 6.28319;
// newNameRow 0..4 are the candidates and 5 is the reverse slot.
constexpr int32_t kReverseSlot = 5;
constexpr int kTickSound = 20;
constexpr int kConfirmSound = 21;
constexpr int kWheelSound = 268;
constexpr int kReverseSound = 269;
constexpr int kKeySound = 270;
const char* const kFunctionWords[5] = {"dot", "del", "case", "space", "end"};

struct WheelPace {
    double dwell, speed;
};
// By scan speed 0..5.
constexpr WheelPace kWheelPaces[6] = {{35, 0.013512}, {120, 0.0040536}, {80, 0.006756},
                                      {35, 0.013512}, {20, 0.013512},   {15, 0.027024}};

bool Disabled(int32_t key) { return NameEntryState.keyDisabled[key] != 0; }

void PlayKeySound() { PlaySample(kKeySound, 0, 0.4); }

void OpenConfirmation() {
    NameEntryRecord& s = NameEntryState;
    // Lasts eight dwells; while it runs, the step only counts it down.
    s.doneTimer = s.dwell * 8.0;
    s.skipToReverse = 0;
    s.scanPhase = 0.0;
    s.scanTimer = 0.0;
    CutNameToLimit();
    SayNameEntry("confirm");
    // speakHold keeps the wheel's next spoken key from cutting off "confirm" while speech is still
    // going.
    s.speakHold = 1;
}

// After a letter, case or space the reverse slot comes next.
void GoToReverseSlot() {
    // The reverse slot is held for two dwells.
    NameEntryState.scanTimer = 2.0 * NameEntryState.dwell;
    NameEntryState.newNameRow = kReverseSlot;
}

// The chosen letter flies from the highlighted key, whose position the
// drawing keeps, to its place in the name.
void FlyFromWheel(int32_t key) {
    const NameEntryRecord& s = NameEntryState;
    // length − 1 is the place of the character just added; 274 is the y of the wheel's name line.
    StartLetterFlight(key, s.length - 1, s.highlightColumn, s.highlightRow, 274.0);
}

}  // namespace

void InitNameWheel() {
    NameEntryRecord& s = NameEntryState;
    // Resets the whole record before the pace and case are set.
    s = NameEntryRecord{};
    int32_t speed = GameSettings.menuScanSpeed;
    const WheelPace& pace = kWheelPaces[speed >= 0 && speed <= 5 ? speed : 0];
    s.dwell = pace.dwell;
    s.wheelSpeed = pace.speed;
    s.upperCase = 1;
    s.selected = 0;
    s.lastSpokenKey = -1;
    WheelSwitchPressed = 0;
    LayoutNameWheel();
}

void LayoutNameWheel() {
    NameEntryRecord& s = NameEntryState;
    char candidate[40];
    for (int key = 0; key < kNameEntryKeys; key++) {
        // Delete, case and end add no character; their state is set after the loop.
        if (key == kKeyDelete || key == kKeyCase || key == kKeyEnd) continue;
        if (s.length >= kNameEntryMaxLength) {
            s.keyDisabled[key] = 1;
            continue;
        }
        int32_t n = s.length;
        for (int i = 0; i < n; i++) candidate[i] = s.name[i];
        candidate[n] = NameKeyCharacter(key);
        candidate[n + 1] = 0;
        // A key is disabled when adding its character would make the name wider than
        // kNameMaxWidth.
        s.keyDisabled[key] = MeasureNameText(candidate) > kNameMaxWidth ? 1 : 0;
    }
    // Delete and end need a name to act on.
    s.keyDisabled[kKeyDelete] = s.keyDisabled[kKeyEnd] = s.length == 0 ? 1 : 0;
    s.keyDisabled[kKeyCase] = 0;
}

int32_t WheelKeyAt(double offset, int32_t subFactor) {
    const NameEntryRecord& s = NameEntryState;
    // For example angle 1.0 at row 2 with subFactor 1: 1.0 / −0.20268 = −4.93, truncated to −4, so
    // k = 2 + 4 − 3 = 3. A subFactor of 0 ignores the row.
    int32_t turns = static_cast<int32_t>((s.wheelAngle + offset) / -kKeyAngle);
    int32_t k = (subFactor * s.newNameRow - turns - 3) % kNameEntryKeys;
    return k < 0 ? k + kNameEntryKeys : k;
}

void SpeakNameWheelKey(double offset, bool fifthsOnly, int32_t subFactor) {
    NameEntryRecord& s = NameEntryState;
    int32_t k = WheelKeyAt(offset, subFactor);
    // While turning, only every fifth key is spoken (a, f, k, p, u, z). End and repeats are
    // skipped, and the first key waits while other speech is going.
    if (fifthsOnly &&
        (k == s.lastSpokenKey || k % 5 != 0 || k == kKeyEnd || (s.lastSpokenKey == -1 && IsSpeaking())))
        return;
    if (s.speakHold && IsSpeaking()) return;
    s.speakHold = 0;
    // Keys 26..30 are spoken as words and are not recorded as lastSpokenKey.
    if (k >= kKeyDot) {
        SayNameEntry(kFunctionWords[k - kKeyDot]);
        return;
    }
    char letter[2] = {NameKeyCharacter(k), 0};
    SayNameEntry(letter);
    s.lastSpokenKey = k;
}

bool NameWheelKeyStep(double dt) {
    NameEntryRecord& s = NameEntryState;
    bool candidateEnded = false;
    // Branches in order: confirmation, free turn while scanTimer is 0, settling, the step that
    // reaches the target, then offering candidates.
    if (s.doneTimer != 0.0) {
        // The confirmation window: the wheel stands still.
        s.doneTimer -= dt;
        if (s.doneTimer <= 0.0) {
            s.doneTimer = 0.0;
            PlaySample(kWheelSound, 0, 0.2);
            if (s.length > 29) s.length = kNameEntryMaxLength;
        }
    } else if (s.scanTimer == 0.0) {
        s.wheelAngle += s.wheelSpeed * dt;
        // Looks 0.3 radians ahead along the direction of turn.
        if (SpeechOn() && SpeechVoiceReady()) SpeakNameWheelKey(s.wheelSpeed > 0.0 ? 0.3 : -0.3, true, 0);
        // Keeps the angle in [0, 2π), which WheelKeyAt's turn count relies on.
        s.wheelAngle = std::fmod(s.wheelAngle, kFullTurn);
        if (s.wheelAngle < 0.0) s.wheelAngle += kFullTurn;
    } else if (std::fabs(s.wheelAngle - s.wheelTarget) > kSettleStep) {
        double direction = s.wheelTarget > s.wheelAngle ? 1.0 : -1.0;
        s.wheelAngle += direction * kSettleStep;
        // Landing exactly on the target is nudged off it, so the next step still takes the branch
        // that snaps to the target and speaks the first candidate.
        if (s.wheelAngle == s.wheelTarget) s.wheelAngle += direction * 0.002;
        s.scanPhase = 0.0;
    } else if (s.wheelAngle != s.wheelTarget) {
        s.wheelAngle = s.wheelTarget;
        s.scanPhase = 0.0;
        SpeakNameWheelKey(0.0, false, 1);
    } else {
        double before = s.scanTimer;
        s.scanTimer -= dt;
        // A tick sounds when the timer crosses half a dwell.
        if (before >= s.dwell / 2.0 && s.scanTimer < s.dwell / 2.0) PlaySample(kTickSound, 0, 1.0);
        if (s.scanTimer <= 0.0) {
            candidateEnded = true;
            s.scanTimer = s.dwell;
            s.scanPhase = 0.0;
            // Moves past disabled candidates; each row 0..4 reached is spoken.
            do {
                s.newNameRow++;
                if (s.newNameRow <= 4) SpeakNameWheelKey(0.0, false, 1);
            } while (s.newNameRow < kReverseSlot && Disabled(WheelKeyAt(0.0, 1)));
            // After a delete, the next candidate is the reverse slot, held for two dwells.
            if (s.skipToReverse) {
                s.newNameRow = kReverseSlot;
                s.skipToReverse = 0;
                s.scanTimer *= 2.0;
            } else if (s.newNameRow > kReverseSlot) {
                s.scanTimer = 0.0;
                PlaySample(kWheelSound, 0, 0.2);
            } else if (s.newNameRow == kReverseSlot) {
                s.scanTimer *= 2.0;
            }
        }
    }
    // The step in which a candidate ends skips the fade and the phase, so the new candidate's
    // pulse starts from 0.
    if (!candidateEnded) {
        DecayNameEffects(dt);
        // The phase grows by π per dwell, so the offered key pulses once per candidate.
        s.scanPhase += (3.141592 / s.dwell) * dt;
    }
    // Always true here; the entry ends through NameWheelStep.
    return true;
}

bool NameWheelStep() {
    NameEntryRecord& s = NameEntryState;
    if (s.anonymous) return false;
    // An open ticket takes the switch: the wheel keeps turning and the
    // entry goes on once the ticket is closed.
    if (TicketState != 0) {
        WheelSwitchPressed = 0;
        return true;
    }
    // A held confirm key counts once, because the latch is set on its first press.
    bool press = (IsActionDown(ACTION_CONFIRM) && !KeyLatches[0]) || WheelSwitchPressed;
    if (!press) return true;
    KeyLatches[0] = 1;
    WheelSwitchPressed = 0;

    // A press during the confirmation window accepts the name.
    if (s.doneTimer != 0.0) {
        CutNameToLimit();
        SayThankYou();
        PlaySample(kConfirmSound, 0, 1.0);
        return false;
    }
    if (s.scanTimer == 0.0) {
        // Stop on the key at the pointer; disabled candidates are passed over.
        s.newNameRow = 0;
        s.scanPhase = 0.0;
        while (s.newNameRow < kReverseSlot && Disabled(WheelKeyAt(0.0, 1))) s.newNameRow++;
        StopSample(kWheelSound);
        if (s.newNameRow == kReverseSlot) return true;
        s.scanTimer = s.dwell;
        double turns = s.wheelAngle / kKeyAngle;
        double whole = std::trunc(turns);
        // Rounds to the nearest key: angle 1.0 is 4.934 keys, so the target is 5 × 0.20268 =
        // 1.0134.
        s.wheelTarget = whole * kKeyAngle + (turns - whole > 0.5 ? kKeyAngle : 0.0);
        return true;
    }
    // A press on the reverse slot flips the direction and starts a free turn.
    if (s.newNameRow == kReverseSlot) {
        s.skipToReverse = 0;
        s.wheelSpeed = -s.wheelSpeed;
        s.scanTimer = 0.0;
        s.scanPhase = 0.0;
        PlaySample(kReverseSound, 0, 0.4);
        PlaySample(kWheelSound, 0, 0.2);
        if (SpeechOn() && SpeechVoiceReady()) {
            SayNameEntry(s.wheelSpeed > 0.0 ? "counterclockwise" : "clockwise");
            s.speakHold = 1;
        }
        return true;
    }

    int32_t k = WheelKeyAt(0.0, 1);
    s.lastKey = k;
    switch (k) {
        case kKeyDelete:
            if (s.length > 0) {
                RemoveLastNameCharacter();
                PlayKeySound();
            }
            CaseAfterDelete();
            // After a delete the next candidate end goes to the reverse slot.
            s.skipToReverse = 1;
            s.scanTimer = s.dwell;
            s.scanPhase = 0.0;
            LayoutNameWheel();
            SayNameEntry("back");
            return true;
        case kKeyCase:
            PlayKeySound();
            GoToReverseSlot();
            s.upperCase = !s.upperCase;
            s.scanPhase = 0.0;
            LayoutNameWheel();
            SayNameEntry(s.upperCase ? "upper" : "lower");
            return true;
        case kKeyEnd:
            // End is disabled while the name is empty.
            if (Disabled(k)) return true;
            PlayKeySound();
            OpenConfirmation();
            return true;
        default: break;
    }
    if (Disabled(k)) return true;
    char c = NameKeyCharacter(k);
    AppendNameCharacter(c);
    PlayKeySound();
    // A blank is followed by capitals, except a leading blank, which is followed by small letters.
    if (k == kKeySpace) {
        s.upperCase = 1;
        if (s.length < kNameEntryMaxLength)
            GoToReverseSlot();
        else
            OpenConfirmation();
        s.scanPhase = 0.0;
        if (s.length == 1) s.upperCase = 0;
    } else {
        char letter[2] = {c, 0};
        SayNameEntry(letter);
        if (s.length < kNameEntryMaxLength) {
            GoToReverseSlot();
            s.scanPhase = 0.0;
            // The case is judged from the letter just added.
            AutomaticCase(s.length - 1);
        } else {
            OpenConfirmation();
        }
    }
    // The widths changed, so the disabled keys are worked out again before the flight starts.
    LayoutNameWheel();
    FlyFromWheel(k);
    return true;
}
