#pragma once
#include <filesystem>
#include <string>

namespace wl {

/// Writes `bytes` to `file` and opens this executable on it in a window of its own at twice
/// the match's speed; all on a worker, so the frame loop waits for neither the disk nor the
/// viewer. Failures are logged.
void OpenReplayViewer(const std::filesystem::path& file, std::string bytes);

}  // namespace wl
