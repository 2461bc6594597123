/*
 * Chooses the directory a replay plays in, seeds it with the stored preferences and clears it away
 * afterwards. The temporary flag set on creation decides whether ReleaseReplayDataDir deletes
 * anything, so the caller keeps the returned value until the replay is over.
 */
#include "platform/replay/ReplayDataDir.h"

#include <cstdlib>

#include "platform/storage/AtomicFile.h"

namespace wl {

namespace {

std::optional<std::filesystem::path> MakeTemporary(std::string& error) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "woolly-lanes-replay-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, which is why the path is built from pattern
    // afterwards.
    if (ec || !::mkdtemp(pattern.data())) {
        error = "cannot make a temporary data directory";
        return std::nullopt;
    }
    return std::filesystem::path(pattern);
}

}  // namespace

std::optional<ReplayDataDir> PrepareReplayDataDir(const std::string& requested, const std::string& prefsJson,
                                                  std::string& error) {
    ReplayDataDir dir;
    if (requested.empty()) {
        const auto made = MakeTemporary(error);
        if (!made) return std::nullopt;
        dir = {*made, true};
    } else {
        std::error_code ec;
        dir.path = std::filesystem::absolute(requested, ec);
        if (std::filesystem::exists(dir.path, ec) && !std::filesystem::is_empty(dir.path, ec)) {
            error = "--data-dir " + requested + " is not empty: a replay plays in a data directory of its own";
            return std::nullopt;
        }
    }
    // Empty preferences write no file at all.
    if (!prefsJson.empty() && !WriteFileAtomically(dir.path / "prefs.json", prefsJson, error)) {
        // A failed write must not leave the new temporary directory behind; for a requested one
        // this does nothing.
        ReleaseReplayDataDir(dir);
        return std::nullopt;
    }
    return dir;
}

void ReleaseReplayDataDir(const ReplayDataDir& dir) {
    if (!dir.temporary) return;
    std::error_code ignored;
    std::filesystem::remove_all(dir.path, ignored);
}

}  // namespace wl
