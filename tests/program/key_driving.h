// Driving the running game with synthetic key presses (xdotool) and reading
// what it said from its speech log, for whole-program tests under Xvfb.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// Waits until `text` is spoken as line `from` or later (with `prefix`, a line
// that starts with it); its index, or -1.
inline int WaitForSpoken(const std::string& log, const std::string& text, size_t from, int timeoutMs,
                         bool prefix = false) {
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        std::vector<std::string> lines = Lines(log);
        for (size_t i = from; i < lines.size(); i++)
            if (prefix ? lines[i].compare(0, text.size(), text) == 0 : lines[i] == text) return static_cast<int>(i);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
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

// The game's window, found by its process.
inline std::string GameWindow(int pid) {
    for (int waited = 0; waited < 10000; waited += 100) {
        std::string ids = RunCommand("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null");
        if (!ids.empty()) return ids.substr(0, ids.find('\n'));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
}

// Focuses the window and holds the key for `seconds` (a few front-end steps
// by default).
inline void PressKey(const std::string& window, const std::string& key, const char* seconds = "0.2") {
    std::string command =
        "xdotool windowfocus --sync " + window + " keydown " + key + " sleep " + seconds + " keyup " + key;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Presses `key` until `text` is spoken as line `from` or later: a screen
// still fading in takes no keys, and on a busy machine its fade lasts longer.
// A press is repeated only after `waitMs` without the text. The text's line,
// or -1.
inline int PressKeyUntilSpoken(const std::string& window, const std::string& key, const std::string& log,
                               const std::string& text, int from, const char* seconds = "0.05", int attempts = 4,
                               int waitMs = 2500) {
    for (int i = 0; i < attempts; i++) {
        PressKey(window, key, seconds);
        const int at = WaitForSpoken(log, text, from, waitMs);
        if (at >= 0) return at;
    }
    return -1;
}

// The front end checks the frame rate once, seven seconds after the title
// first shows; on a busy machine (the software renderer under load) it opens
// its low-frame-rate note over the menus, and the note takes the keys. Call
// this as soon as the title has spoken: it waits until the check is past and
// closes the note if it opened. Returns the log line to read on from.
inline int PassLowFrameRateCheck(const std::string& window, const std::string& log, int from) {
    std::this_thread::sleep_for(std::chrono::milliseconds(7600));
    const int note = WaitForSpoken(log, "Note. The frame rate is very low.", from, 1500, true);
    if (note < 0) return from;
    PressKey(window, "Return");
    // The note fades out before the menu takes keys again.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return static_cast<int>(Lines(log).size());
}
