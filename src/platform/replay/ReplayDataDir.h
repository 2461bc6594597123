#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace wl {

/// The data directory a replay plays in: never the player's, so that nothing it stores touches
/// their progress. Holds the stored preferences the match started with.
struct ReplayDataDir {
    std::filesystem::path path;
    bool temporary = false;  // made for this replay: removed when it ends
};

/// `requested` when given (it must not exist yet, or be empty), else a new temporary directory;
/// the match's stored preferences are written into it. nullopt with `error` set when it cannot be.
std::optional<ReplayDataDir> PrepareReplayDataDir(const std::string& requested, const std::string& prefsJson,
                                                  std::string& error);

/// Removes a temporary directory with everything in it; leaves a requested one alone.
void ReleaseReplayDataDir(const ReplayDataDir& dir);

}  // namespace wl
