// Where the save files live on Linux.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sys.h"

namespace {

// Creates every missing folder of the path with mode 0700.
bool MakeFolders(const std::string& path) {
    // The loop creates each prefix of the path in turn. Each search starts one past the last slash
    // found, so the leading slash never ends a prefix. For "/a/b" it makes "/a" first; the next
    // search finds no slash, so pos becomes npos, the whole "/a/b" is made, and the loop ends.
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    // mkdir also reports EEXIST when a plain file has that name, so this last check makes sure the
    // full path really is a directory.
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Copies the string only if it fits with its terminator. With a size of 10, strings of up to 9
// characters are copied; a longer one leaves out untouched and gives false.
bool CopyOut(const std::string& s, char* out, size_t size) {
    if (s.size() + 1 > size) return false;
    std::memcpy(out, s.c_str(), s.size() + 1);
    return true;
}

}  // namespace

bool Sys_UserDataFolder(char* out, size_t size) {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME is used. A relative, empty or missing one falls back on
    // HOME/.local/share.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') return false;
        base = std::string(home) + "/.local/share";
    }
    std::string path = base + "/Vantro/Dropvale";
    // The folder is created before it is returned, so a true result always names an existing
    // directory.
    if (!MakeFolders(path)) return false;
    return CopyOut(path, out, size);
}

bool Sys_SharedDataFolder(char* out, size_t size) {
    const char* env = std::getenv("DROPVALE_SHARED_DIR");
    std::string path = (env && env[0]) ? env : "/var/games/Vantro/Dropvale";
    struct stat st;
    // Never created here, never followed through a link, only when writable.
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if (access(path.c_str(), W_OK | X_OK) != 0) return false;
    return CopyOut(path, out, size);
}

bool Sys_ProgramFolder(char* out, size_t size) {
    if (!getcwd(out, size)) return false;
    return true;
}
