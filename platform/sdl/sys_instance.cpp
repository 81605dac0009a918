// Single-instance guard: an exclusive lock on a file in the user's runtime
// folder, and a Unix-domain socket beside it on which a second copy asks the
// running one to come to the front.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sys.h"

namespace {

// The request is written without its terminator. The receiver's zeroed buffer supplies one, so
// both sides can compare whole strings.
const char kRaiseRequest[] = "DROPVALE-RAISE-1\n";
const char kRaiseAnswer[] = "OK\n";

int lockFd = -1;
int listenFd = -1;

// Falls back on the user data folder when XDG_RUNTIME_DIR is unset or not absolute.
bool GuardFolder(std::string* folder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string base;
    if (runtime && runtime[0] == '/') {
        base = runtime;
    } else {
        char data[4096];
        if (!Sys_UserDataFolder(data, sizeof data)) return false;
        base = data;
    }
    std::string path = base + "/dropvale";
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st;
    // The folder must be ours and closed to others.
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return false;
    // Any group or other permission bits are removed by forcing the mode to 0700.
    if ((st.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0) return false;
    *folder = path;
    return true;
}

bool SocketAddress(const std::string& folder, sockaddr_un* addr) {
    std::string path = folder + "/raise.sock";
    // The path must fit into sun_path with its terminator.
    if (path.size() >= sizeof addr->sun_path) return false;
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

// Gives false only when another process already holds the lock. Any other failure to set up the
// guard gives true, so the game still starts.
bool Sys_AcquireSingleInstance() {
    std::string folder;
    if (!GuardFolder(&folder)) return true;  // no guard possible: run anyway
    std::string lockPath = folder + "/instance.lock";
    lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd < 0) return true;
    if (flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        close(lockFd);
        lockFd = -1;
        // EWOULDBLOCK means another copy holds the lock. Other errors from flock let this copy
        // run.
        return err != EWOULDBLOCK;
    }
    sockaddr_un addr;
    if (!SocketAddress(folder, &addr)) return true;
    unlink(addr.sun_path);  // left over from a copy that did not end cleanly
    listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd < 0) return true;
    // If the socket cannot be set up, listenFd stays -1. The lock is still held, but raise
    // requests are never answered.
    if (bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd, 4) != 0) {
        close(listenFd);
        listenFd = -1;
    } else {
        chmod(addr.sun_path, 0600);
    }
    return true;
}

// Gives true only when the exact answer arrives within the timeout. Otherwise, for example when no
// copy is listening, it gives false.
bool Sys_SendRaiseRequest(uint32_t timeoutMs) {
    std::string folder;
    sockaddr_un addr;
    if (!GuardFolder(&folder) || !SocketAddress(folder, &addr)) return false;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool answered = false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        write(fd, kRaiseRequest, sizeof kRaiseRequest - 1) == static_cast<ssize_t>(sizeof kRaiseRequest - 1)) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(timeoutMs)) == 1) {
            char reply[8] = {};
            // The reply buffer is zeroed, and the read leaves its last byte free, so strcmp always
            // finds a terminator.
            answered = read(fd, reply, sizeof reply - 1) > 0 && std::strcmp(reply, kRaiseAnswer) == 0;
        }
    }
    close(fd);
    return answered;
}

// Accepts every waiting connection in one call. The listening socket is non-blocking, so accept4
// fails once none are left. Each connection gets up to 50 ms to send its request.
bool Sys_PollRaiseRequest() {
    if (listenFd < 0) return false;
    bool raise = false;
    for (;;) {
        int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) break;
        ucred cred{};
        socklen_t len = sizeof cred;
        // Only a copy run by the same user may bring the window forward.
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid()) {
            pollfd p{fd, POLLIN, 0};
            char request[32] = {};
            // The whole request must arrive in a single read to match.
            if (poll(&p, 1, 50) == 1 && read(fd, request, sizeof request - 1) > 0 &&
                std::strcmp(request, kRaiseRequest) == 0) {
                raise = true;
                ssize_t ignored = write(fd, kRaiseAnswer, sizeof kRaiseAnswer - 1);
                (void)ignored;
            }
        }
        close(fd);
    }
    return raise;
}
