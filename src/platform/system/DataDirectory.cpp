#include "platform/system/DataDirectory.h"

#include <pwd.h>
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

}  // namespace

std::filesystem::path DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / kFolderName;
    }
    return HomeDirectory() / ".local" / "share" / kFolderName;
}

}  // namespace wl
