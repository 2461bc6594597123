#include "platform/system/DataDirectory.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace wl {

namespace {

constexpr const char* kFolderName = "woolly-lanes";

std::filesystem::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return ".";
}

// Opened without following a link, so that only the entry itself can change; true when its mode
// was changed.
bool MakePrivate(const std::filesystem::path& entry) {
    const int fd = ::open(entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat info {};
    bool changed = false;
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (S_ISDIR(info.st_mode) || S_ISREG(info.st_mode))) {
        const mode_t wanted = S_ISDIR(info.st_mode) ? 0700 : 0600;
        if ((info.st_mode & 07777) != wanted) changed = ::fchmod(fd, wanted) == 0;
    }
    ::close(fd);
    return changed;
}

}  // namespace

int MakeDataDirectoryPrivate(const std::filesystem::path& dir, int maxEntries) {
    // The folder itself is made private last, so a private folder was either finished by an
    // earlier start or hides what it holds from others anyway: a start then looks at it alone.
    struct stat info {};
    if (::lstat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & 07777) == 0700) return 0;
    int changed = 0;
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(dir, std::filesystem::directory_options::none, error);
    for (int seen = 0; !error && it != std::filesystem::recursive_directory_iterator() && seen < maxEntries; ++seen) {
        if (MakePrivate(it->path())) ++changed;
        it.increment(error);
    }
    return changed + (MakePrivate(dir) ? 1 : 0);
}

std::filesystem::path DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / kFolderName;
    }
    return HomeDirectory() / ".local" / "share" / kFolderName;
}

}  // namespace wl
