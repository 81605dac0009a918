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
