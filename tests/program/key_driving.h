// Driving the running game with synthetic key presses (xdotool) and reading
// what it said from its speech log, for whole-program tests under Xvfb.
//
// On a busy machine (the software renderer under load) the front end finds
// the frame rate of its first seconds over the menus low and opens its
// low-frame-rate note once, whenever that check comes round and the menus are
// free for it: that may be long after the title, even over a menu a test has
// just entered. The note takes the keys and holds back the menus' speech
// until it is closed. The helpers below that press a key or wait for speech
// close it as soon as the game has spoken it, so that the tests read on as if
// it had never opened; a key it took is pressed again by PressKeyUntilSpoken.
#pragma once

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// The lines of a text file (the speech log).
inline std::vector<std::string> Lines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// The whole speech log, one line each, for a failing test's report.
inline std::string SpokenLog(const std::string& path) {
    std::string text;
    for (const std::string& line : Lines(path)) text += "  | " + line + "\n";
    return text;
}

// Which of `texts` was spoken last as line `from` or later; "" when none was.
inline std::string LastSpokenOf(const std::string& log, size_t from, const std::vector<std::string>& texts) {
    std::string last;
    const std::vector<std::string> lines = Lines(log);
    for (size_t i = from; i < lines.size(); i++)
        for (const std::string& text : texts)
            if (lines[i] == text) last = text;
    return last;
}

inline std::string RunCommand(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

// The note's first words, and what the game says as a ticket closes (at the
// full speech detail the tests' settings keep).
inline const std::string kLowFrameRateNote = "Note. The frame rate is very low.";
inline const std::string kTicketClosing = "Ticket closing.";

inline bool CloseLowFrameRateNote(const std::string& log);

namespace key_driving_detail {

// The game the helpers close the note in: its window and its speech log.
struct DrivenGame {
    std::string window, log;
};
inline DrivenGame driven;

// The first of `lines` from `from` on that is `text` (with `prefix`, that
// starts with it); -1 when there is none.
inline int FindLine(const std::vector<std::string>& lines, const std::string& text, size_t from, bool prefix) {
    for (size_t i = from; i < lines.size(); i++)
        if (prefix ? lines[i].compare(0, text.size(), text) == 0 : lines[i] == text) return static_cast<int>(i);
    return -1;
}

// The speech log the process was started to write, from its environment.
inline std::string SpeechLogOf(int pid) {
    std::ifstream environment("/proc/" + std::to_string(pid) + "/environ");
    const std::string name = "DROPVALE_SPEECH_LOG=";
    for (std::string entry; std::getline(environment, entry, '\0');)
        if (entry.compare(0, name.size(), name) == 0) return entry.substr(name.size());
    return "";
}

// The game started to speak into `log`, found by its environment; -1 when
// none runs.
inline int GameSpeakingInto(const std::string& log) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") == std::string::npos && SpeechLogOf(std::stoi(name)) == log)
            return std::stoi(name);
    }
    return -1;
}

// Focuses the window and holds the key for `seconds`.
inline bool SendKey(const std::string& window, const std::string& key, const char* seconds) {
    const std::string command =
        "xdotool windowfocus --sync " + window + " keydown " + key + " sleep " + seconds + " keyup " + key;
    return std::system(command.c_str()) == 0;
}

// What a wait does besides looking for its text.
enum class Waiting {
    kForTheTextAlone,
    kPastTheNote,    // closes the low-frame-rate note when spoken; its time does not count
    kPastAllSpeech,  // also starts again whenever the game says something else
};

// Waits until `text` is spoken as line `from` or later (with `prefix`, a line
// that starts with it); its index, or -1. The wait starts again once the note
// is closed, and for kPastAllSpeech whenever the game says something else (an
// answer waits behind what is being said), up to four times `timeoutMs`.
inline int AwaitSpoken(const std::string& log, const std::string& text, size_t from, int timeoutMs, bool prefix,
                       Waiting waiting) {
    using Clock = std::chrono::steady_clock;
    const auto wait = std::chrono::milliseconds(timeoutMs);
    auto deadline = Clock::now() + wait, latest = Clock::now() + 4 * wait;
    size_t heard = Lines(log).size();
    for (;;) {
        const std::vector<std::string> lines = Lines(log);
        const int at = FindLine(lines, text, from, prefix);
        if (at >= 0) return at;
        if (waiting != Waiting::kForTheTextAlone && CloseLowFrameRateNote(log)) {
            deadline = Clock::now() + wait;
            latest = Clock::now() + 4 * wait;
            heard = Lines(log).size();
        } else if (waiting == Waiting::kPastAllSpeech && lines.size() > heard) {
            heard = lines.size();
            deadline = std::min(Clock::now() + wait, latest);
        } else if (Clock::now() >= deadline) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace key_driving_detail

// The game's window, found by its process. The helpers close the
// low-frame-rate note in it whenever the speech log the game was started
// with speaks it.
inline std::string GameWindow(int pid) {
    for (int waited = 0; waited < 10000; waited += 100) {
        std::string ids = RunCommand("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null");
        if (!ids.empty()) {
            const std::string window = ids.substr(0, ids.find('\n'));
            key_driving_detail::driven = {window, key_driving_detail::SpeechLogOf(pid)};
            return window;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
}

// Closes the low-frame-rate note if the game speaking into `log` has spoken
// it without closing it since (the game's window is looked for when no
// GameWindow found it). The note takes no keys for its first moments (longer
// on a busy machine), so Return is pressed until the game says the note
// closes; it slides away before the menus take keys again. True when it
// closed the note.
inline bool CloseLowFrameRateNote(const std::string& log) {
    using namespace key_driving_detail;
    const std::vector<std::string> lines = Lines(log);
    int note = -1;
    for (int at = FindLine(lines, kLowFrameRateNote, 0, true); at >= 0;
         at = FindLine(lines, kLowFrameRateNote, at + 1, true))
        note = at;
    if (note < 0 || FindLine(lines, kTicketClosing, note + 1, false) >= 0) return false;
    if (driven.log != log) {
        const int pid = GameSpeakingInto(log);
        if (pid < 0 || GameWindow(pid).empty()) return false;
    }
    for (int i = 0; i < 8; i++) {
        if (!SendKey(driven.window, "Return", "0.05")) break;
        if (AwaitSpoken(log, kTicketClosing, note + 1, 2500, false, Waiting::kForTheTextAlone) >= 0) return true;
    }
    ADD_FAILURE() << "the low-frame-rate note did not close\n" << SpokenLog(log);
    return false;
}

// Waits until `text` is spoken as line `from` or later (with `prefix`, a line
// that starts with it), closing the low-frame-rate note when it is spoken
// meanwhile: the time the note was open does not count. Its index, or -1.
inline int WaitForSpoken(const std::string& log, const std::string& text, size_t from, int timeoutMs,
                         bool prefix = false) {
    using namespace key_driving_detail;
    return AwaitSpoken(log, text, from, timeoutMs, prefix, Waiting::kPastTheNote);
}

// Focuses the window and holds the key for `seconds` (a few front-end steps
// by default), once the low-frame-rate note, if it has been spoken, is closed.
inline void PressKey(const std::string& window, const std::string& key, const char* seconds = "0.2") {
    if (window == key_driving_detail::driven.window) CloseLowFrameRateNote(key_driving_detail::driven.log);
    ASSERT_TRUE(key_driving_detail::SendKey(window, key, seconds)) << key;
}

// Presses `key` until `text` is spoken as line `from` or later (with
// `prefix`, a line that starts with it): a screen still fading in takes no
// keys, and on a busy machine its fade lasts longer; a key the low-frame-rate
// note took is lost too. A press is repeated only after `waitMs` in which the
// game began to say nothing else (nor had the note open), so that a key the
// game took, whose answer waits behind other speech, is not taken twice. A
// test presses once what the game had to say before is said (texts spoken at
// once, not through the menus' queue, wait in the voice's own queue unseen).
// The text's line, or -1.
inline int PressKeyUntilSpoken(const std::string& window, const std::string& key, const std::string& log,
                               const std::string& text, int from, const char* seconds = "0.05", int attempts = 4,
                               int waitMs = 2500, bool prefix = false) {
    for (int i = 0; i < attempts; i++) {
        PressKey(window, key, seconds);
        const int at = key_driving_detail::AwaitSpoken(log, text, from, waitMs, prefix,
                                                       key_driving_detail::Waiting::kPastAllSpeech);
        if (at >= 0) return at;
    }
    return -1;
}

// As PressKeyUntilSpoken, for a key that acts (Return, Escape, a hotkey)
// rather than moves: a second press would act again, so it comes only after
// ten seconds without the text.
inline int PressActingKeyUntilSpoken(const std::string& window, const std::string& key, const std::string& log,
                                     const std::string& text, int from, bool prefix = false) {
    return PressKeyUntilSpoken(window, key, log, text, from, "0.05", 3, 10000, prefix);
}

// From the title's play row down the main menu to the scores row and into
// the score tables, whose reading starts with the table title `firstTitle`
// (that of the settings' difficulty); `at` is a line the title spoke. The
// speech log's line of the scores row, or -1 when the tables were not
// reached.
inline int OpenTheTablesByKeys(const std::string& window, const std::string& log, int at,
                               const std::string& firstTitle) {
    // The menu's description comes once all the title had to say is said:
    // from then on a key is answered at once.
    at = WaitForSpoken(log, "This menu has", at + 1, 30000, true);
    if (at >= 0) at = PressKeyUntilSpoken(window, "Down", log, "settings menu", at + 1);
    const int row = at < 0 ? -1 : PressKeyUntilSpoken(window, "Down", log, "scores screen", at + 1);
    if (row < 0 || PressActingKeyUntilSpoken(window, "Return", log, firstTitle, row + 1) < 0) return -1;
    return row;
}

// A tap of `key` as a busy machine meets it: the game is stopped for 150 ms
// (a stalled frame), the key goes down during the stop and comes up about
// 90 ms after the game goes on. `reached`: which of `answers` the game said
// last after the tap, given time for a repeat to be said too.
struct StalledTap {
    long heldMs = 0;           // how long the key was down after the stop
    std::string reached;
    bool noteTookIt = false;   // the low-frame-rate note was open: the tap tells nothing
};

inline StalledTap TapDuringAStall(int pid, const std::string& key, const std::string& log,
                                  const std::vector<std::string>& answers) {
    using namespace std::chrono;
    StalledTap tap;
    const size_t from = Lines(log).size();
    kill(pid, SIGSTOP);
    std::this_thread::sleep_for(milliseconds(150));
    EXPECT_EQ(std::system(("xdotool keydown " + key).c_str()), 0);
    const auto resumed = steady_clock::now();
    kill(pid, SIGCONT);
    EXPECT_EQ(std::system(("xdotool sleep 0.09 keyup " + key).c_str()), 0);
    tap.heldMs = static_cast<long>(duration_cast<milliseconds>(steady_clock::now() - resumed).count());
    for (int waited = 0; waited < 2500 && LastSpokenOf(log, from, answers).empty(); waited += 50)
        std::this_thread::sleep_for(milliseconds(50));
    std::this_thread::sleep_for(milliseconds(500));
    tap.reached = LastSpokenOf(log, from, answers);
    // The stalls make the low-frame-rate note likely. Opened over the screen,
    // it takes the tap or holds back its answer until it is closed; the
    // answer is then the last one said, if any, once the note has closed.
    if (tap.reached.empty()) WaitForSpoken(log, kLowFrameRateNote, 0, 2500, true);
    if (CloseLowFrameRateNote(log)) {
        tap.noteTookIt = true;
        const size_t closed = Lines(log).size();
        for (int waited = 0; waited < 2500 && LastSpokenOf(log, closed, answers).empty(); waited += 50)
            std::this_thread::sleep_for(milliseconds(50));
        tap.reached = LastSpokenOf(log, from, answers);
    }
    return tap;
}
