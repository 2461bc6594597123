/*
 * Saves a replay and starts a second process of this program to show it, all inside one background
 * job that owns its copies of the path and bytes. The write comes first because the new process is
 * given only the file's path.
 */
#include "platform/replay/ReplayViewer.h"

#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"
#include "platform/storage/AtomicFile.h"
#include "platform/system/ProcessLauncher.h"

namespace wl {

void OpenReplayViewer(const std::filesystem::path& file, std::string bytes) {
    RunInBackground([file, bytes = std::move(bytes)] {
        std::string error;
        if (!WriteFileAtomically(file, bytes, error)) return Debug::LogWarning("replay: " + error);
        std::error_code ec;
        // On Linux this link names the running executable, wherever it was started from.
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) return Debug::LogWarning("replay: this program's own path is unknown: " + ec.message());
        if (!LaunchDetached({self.string(), "--replay", file.string(), "--fast-forward", "2"}, error))
            Debug::LogWarning("replay: the viewer did not start: " + error);
    });
}

}  // namespace wl
