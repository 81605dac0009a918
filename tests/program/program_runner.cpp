#include "program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

std::string GameBinary = DROPVALE_BINARY;

GameSandbox MakeSandbox(bool withData) {
    char pattern[] = "/tmp/dropvale-test-XXXXXX";
    GameSandbox box;
    box.root = mkdtemp(pattern);
    box.program = box.root + "/game";
    box.userData = box.root + "/data";
    box.runtime = box.root + "/run";
    box.shared = box.root + "/shared";
    for (const std::string& d : {box.program, box.userData, box.runtime, box.shared}) mkdir(d.c_str(), 0700);
    if (withData) {
        std::string target = std::string(DROPVALE_GAME_DIR) + "/Data";
        std::filesystem::create_directory_symlink(target, box.program + "/Data");
    }
    return box;
}

void RemoveSandbox(const GameSandbox& box) {
    std::error_code ec;
    std::filesystem::remove_all(box.root, ec);
}

GameProcess StartGame(const GameSandbox& box, const std::vector<std::pair<std::string, std::string>>& extraEnv) {
    // The pointer rests in the screen's corner, off every menu row, so a game
    // driven by keys is not taken over by a pointer that happens to lie where
    // its window opens (a test that wants the pointer moves it itself).
    if (std::getenv("DISPLAY")) std::system("xdotool mousemove 0 0 >/dev/null 2>&1");
    std::vector<std::pair<std::string, std::string>> env = {
        {"XDG_DATA_HOME", box.userData},
        {"XDG_RUNTIME_DIR", box.runtime},
        {"DROPVALE_SHARED_DIR", box.shared},
        {"HOME", box.root},
    };
    // Online scores never leave the machine in tests: port 9 on loopback,
    // where nothing listens, unless a test names its own server.
    bool scoreUrlGiven = false;
    for (auto& kv : extraEnv) scoreUrlGiven = scoreUrlGiven || kv.first == "DROPVALE_SCORE_URL";
    if (!scoreUrlGiven) env.push_back({"DROPVALE_SCORE_URL", "http://127.0.0.1:9/kzdv.hss.php"});
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<std::string> strings;
    for (char** e = environ; *e; e++) {
        std::string entry = *e;
        std::string key = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (auto& kv : env) {
            std::string k = kv.first[0] == '-' ? kv.first.substr(1) : kv.first;
            if (k == key) replaced = true;
        }
        if (!replaced) strings.push_back(entry);
    }
    for (auto& kv : env)
        if (kv.first[0] != '-') strings.push_back(kv.first + "=" + kv.second);
    std::vector<char*> envp;
    for (auto& s : strings) envp.push_back(s.data());
    envp.push_back(nullptr);

    int errPipe[2];
    if (pipe2(errPipe, O_CLOEXEC) != 0) return {};
    GameProcess game;
    pid_t parent = getpid();
    game.pid = fork();
    if (game.pid == 0) {
        // The game never outlives the test, and never holds the test's own
        // output open: a test that ends early (an assertion, an X error)
        // would otherwise leave the game running, and the test runner
        // waiting for its output to close until its time limit.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(125);
        int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, 1);
        dup2(errPipe[1], 2);
        if (chdir(box.program.c_str()) != 0) _exit(126);
        const char* binary = GameBinary.c_str();
        char* argv[] = {const_cast<char*>(binary), nullptr};
        execve(binary, argv, envp.data());
        _exit(127);
    }
    close(errPipe[1]);
    game.stderrFd = errPipe[0];
    fcntl(game.stderrFd, F_SETFL, O_NONBLOCK);
    return game;
}

int WaitForExit(GameProcess& game, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        pid_t r = waitpid(game.pid, &status, WNOHANG);
        if (r == game.pid) {
            game.pid = -1;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            return 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(game.pid, SIGKILL);
            waitpid(game.pid, &status, 0);
            game.pid = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string ReadStderr(GameProcess& game) {
    std::string out;
    char buf[4096];
    for (;;) {
        ssize_t n = read(game.stderrFd, buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

bool WaitForPath(const std::string& path, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        if (access(path.c_str(), F_OK) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

OwnXServer StartOwnXServer() {
    OwnXServer server;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return server;
    const pid_t parent = getpid();
    server.pid = fork();
    if (server.pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(125);
        int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, 1);
            dup2(devNull, 2);
        }
        // The server writes the display number it found free to this
        // descriptor, which it must inherit.
        int fd = dup(fds[1]);
        std::string fdText = std::to_string(fd);
        execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) server.display = ":" + number;
    return server;
}

void StopOwnXServer(OwnXServer& server) {
    if (server.pid <= 0) return;
    kill(server.pid, SIGTERM);
    waitpid(server.pid, nullptr, 0);
    server.pid = -1;
}
