/*
 * Keeps a bounded set of replay files in one folder. Store writes the new file first and only then
 * prunes, so a failed write costs no older replay. List supplies the order for pruning, and age is
 * judged by file name alone. Errors while listing or deleting are not reported; only the write
 * decides what Store returns.
 */
#include "platform/replay/ReplayShelf.h"

#include <algorithm>
#include <chrono>

#include "platform/storage/AtomicFile.h"

namespace wl::ReplayShelf {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the subtraction would wrap for a text shorter than the
    // ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Temp files a killed writer left behind; one younger than a minute may still be written.
void RemoveStrayTemps(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!EndsWith(name, std::string(kExtension) + ".tmp")) continue;
        const auto written = entry.last_write_time(ec);
        // When the time cannot be read, the file is left alone.
        if (!ec && now - written > std::chrono::minutes(1)) std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace

std::filesystem::path Folder(const std::filesystem::path& dataDir) { return dataDir / "replays"; }

std::vector<std::filesystem::path> List(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    // A folder that cannot be opened, such as one not made yet, gives an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(dataDir), ec))
        if (entry.is_regular_file(ec) && EndsWith(entry.path().filename().string(), kExtension))
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

bool Store(const std::filesystem::path& dataDir, const std::string& name, const std::string& bytes,
           std::string& error) {
    if (!WriteFileAtomically(Folder(dataDir) / name, bytes, error)) return false;
    std::vector<std::filesystem::path> kept = List(dataDir);
    std::error_code ec;
    // Adding on the left avoids an unsigned wrap when fewer are kept: with 23 files, indexes 0 to
    // 2 go.
    for (size_t i = 0; i + kReplaysKept < kept.size(); ++i) std::filesystem::remove(kept[i], ec);
    RemoveStrayTemps(Folder(dataDir));
    return true;
}

}  // namespace wl::ReplayShelf
