// Preloaded into the game by whole-program tests to watch, from outside the
// game's code, how its process forks and how it ends. Each event is a line
// "<process id> <event>" appended to the file DROPVALE_WATCH_FILE names:
// "loaded" when the game starts, "fork threads N" before each fork with the
// number of threads the process then has, and "exit handlers" when the exit
// handlers run (they do not when the process ends with _exit).
#define _GNU_SOURCE
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int watchFd = -1;

static void Note(const char* what) {
    if (watchFd < 0) return;
    char line[96];
    int n = snprintf(line, sizeof line, "%d %s\n", (int)getpid(), what);
    if (n > 0 && write(watchFd, line, (size_t)n) < 0) return;
}

// The "Threads:" figure of /proc/self/status, read without allocating.
static int ThreadCount(void) {
    char status[4096];
    int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    ssize_t n = read(fd, status, sizeof status - 1);
    close(fd);
    if (n <= 0) return -1;
    status[n] = '\0';
    const char* at = strstr(status, "\nThreads:");
    return at ? atoi(at + 9) : -1;
}

static void BeforeFork(void) {
    char what[48];
    snprintf(what, sizeof what, "fork threads %d", ThreadCount());
    Note(what);
}

__attribute__((constructor)) static void StartWatching(void) {
    const char* path = getenv("DROPVALE_WATCH_FILE");
    if (!path || !*path) return;
    watchFd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    Note("loaded");
    pthread_atfork(BeforeFork, NULL, NULL);
}

__attribute__((destructor)) static void ExitHandlersRan(void) { Note("exit handlers"); }
