#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace wl {

/// The replays kept in the data directory's `replays/` folder: the newest kReplaysKept of them.
/// Files are named so that their names sort by the time they were recorded.
namespace ReplayShelf {

inline constexpr size_t kReplaysKept = 20;
inline constexpr const char* kExtension = ".wlreplay";

/// `dataDir`/replays.
std::filesystem::path Folder(const std::filesystem::path& dataDir);

/// Writes `bytes` as `name` (written aside and renamed: a kill leaves the old files and at most a
/// stray temp file, which no reader looks at), then drops the oldest replays past the kept number.
/// Returns false with `error` set when the file could not be written. Blocks: call it off the
/// frame loop.
bool Store(const std::filesystem::path& dataDir, const std::string& name, const std::string& bytes, std::string& error);

/// The kept replays, oldest first.
std::vector<std::filesystem::path> List(const std::filesystem::path& dataDir);

}  // namespace ReplayShelf

}  // namespace wl
