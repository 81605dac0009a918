// Starting the built game for whole-program tests: each test gets its own
// temporary folder holding the program folder (with a link to the built
// Data folder), the per-user, runtime and all-users folders.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct GameSandbox {
    std::string root;     // temporary folder, removed by Remove()
    std::string program;  // the current directory of the game
    std::string userData, runtime, shared;
};

// Makes a fresh sandbox; withData links the built Data folder into it.
GameSandbox MakeSandbox(bool withData);
void RemoveSandbox(const GameSandbox& box);

// The program StartGame runs: the game built beside the tests, unless a
// benchmark compares another build of it.
extern std::string GameBinary;

struct GameProcess {
    int pid = -1;
    int stderrFd = -1;  // read end of the game's standard error
};

// Starts the game in the sandbox. `extraEnv` adds or overrides variables;
// a value of nullptr-like "" with key prefixed by '-' removes a variable
// (e.g. {"-DISPLAY", ""}).
GameProcess StartGame(const GameSandbox& box, const std::vector<std::pair<std::string, std::string>>& extraEnv = {});
// Waits for the game to end; returns its exit code, or -1 on time-out (the
// game is then killed).
int WaitForExit(GameProcess& game, int timeoutMs);
// Everything the game wrote to standard error so far (drains the pipe).
std::string ReadStderr(GameProcess& game);
// Waits until the path exists; false on time-out.
bool WaitForPath(const std::string& path, int timeoutMs);

// An X server of the test's own (Xvfb) on the first free display number,
// which the test can end under the game.
struct OwnXServer {
    int pid = -1;
    std::string display;  // ":N", empty when the server did not start
};
OwnXServer StartOwnXServer();
void StopOwnXServer(OwnXServer& server);
