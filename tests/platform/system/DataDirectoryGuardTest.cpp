#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/LogCapture.h"
#include "platform/storage/PrefsStore.h"
#include "platform/storage/ScratchDir.h"
#include "platform/system/Application.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/DeviceId.h"

namespace wl::test {
namespace {

unsigned ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 01000;
}

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A link planted at the temporary name must be replaced, never written through; the directory
// and the files made in it are the user's alone, whatever the umask.
TEST(DataDirectoryGuard, WritesNeverFollowLinksAndKeepFilesPrivate) {
    const ScratchDir dir;
    const auto target = dir / "elsewhere";
    std::ofstream(target) << "someone else's file";
    const auto data = dir / "data";
    const mode_t umask = ::umask(022);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(data / "first", "x", error)) << error;
    for (const char* name : {"prefs.json", "analytics.jsonl"})
        ASSERT_EQ(::symlink(target.c_str(), (data / (std::string(name) + ".tmp")).c_str()), 0);
    ASSERT_EQ(::symlink(target.c_str(), (data / "events.jsonl").c_str()), 0);

    EXPECT_TRUE(WriteFileAtomically(data / "prefs.json", "{}", error)) << error;
    EXPECT_FALSE(AppendToFile(data / "events.jsonl", "line\n", error));
    EXPECT_TRUE(AppendToFile(data / "analytics.jsonl", "line\n", error)) << error;
    ::umask(umask);

    EXPECT_EQ(Contents(target), "someone else's file");
    EXPECT_EQ(Contents(data / "prefs.json"), "{}");
    EXPECT_EQ(ModeOf(data), 0700u);
    for (const char* name : {"first", "prefs.json", "analytics.jsonl"}) EXPECT_EQ(ModeOf(data / name), 0600u) << name;
}

// An identity that is there but cannot be read is an error: a new one would orphan the player's
// record. (A directory in its place: root reads a file of mode 000 all the same.)
TEST(DataDirectoryGuard, AnUnreadableDeviceIdIsAnErrorAndStaysAsItIs) {
    const ScratchDir dir;
    std::filesystem::create_directories(dir / "device_id" / "inside");
    const DeviceIdLoad load = LoadOrCreateDeviceId(dir.path());
    EXPECT_EQ(load.id, "");
    EXPECT_NE(load.error.find("device_id"), std::string::npos) << load.error;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "device_id" / "inside"));

    const ScratchDir fresh;
    const DeviceIdLoad made = LoadOrCreateDeviceId(fresh.path());
    EXPECT_EQ(made.error, "");
    EXPECT_EQ(made.id.size(), 32u);
    EXPECT_EQ(LoadOrCreateDeviceId(fresh.path()).id, made.id);
}

// Stored preferences of megabytes are not ones this game wrote: moved aside like a broken file.
TEST(DataDirectoryGuard, PrefsLargerThanAMegabyteAreMovedAside) {
    const ScratchDir dir;
    const auto file = dir / "prefs.json";
    std::ofstream(file) << "{\"big\": \"" << std::string(2 << 20, 'x') << "\"}";
    const LogCapture log;
    PrefsStore store(file);
    EXPECT_EQ(store.loadError(), "");
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
}

// A folder left readable to all by an earlier version: the game's own is made private at start,
// entry by entry and without following links; a folder the player names keeps its mode.
TEST(DataDirectoryGuard, TheGamesOwnFolderIsMadePrivateAtStart) {
    const ScratchDir dir;
    const auto outside = dir / "outside";
    std::ofstream(outside) << "not the game's";
    const auto data = dir / "share" / "woolly-lanes";
    std::filesystem::create_directories(data / "database");
    std::ofstream(data / "prefs.json") << "{}";
    std::ofstream(data / "database" / "tree.json") << "null";
    ASSERT_EQ(::symlink(outside.c_str(), (data / "link").c_str()), 0);
    const auto outsideFolder = dir / "outside-folder";
    std::filesystem::create_directories(outsideFolder);
    ::chmod(outsideFolder.c_str(), 0755);
    ASSERT_EQ(::symlink(outsideFolder.c_str(), (data / "folder-link").c_str()), 0);
    for (const auto& path : {data, data / "database"}) ::chmod(path.c_str(), 0755);
    for (const auto& path : {data / "prefs.json", data / "database" / "tree.json", outside})
        ::chmod(path.c_str(), 0644);
    const auto named = dir / "named";
    std::filesystem::create_directories(named);
    ::chmod(named.c_str(), 0755);

    const std::filesystem::path before = Application::dataDirectory();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string previous = xdg ? xdg : "";
    ::setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
    Application::SetDataDirectory(named);
    EXPECT_EQ(ModeOf(named), 0755u) << "a folder the player names keeps its mode";
    Application::SetDataDirectory(std::filesystem::absolute(DefaultDataDirectory()));
    xdg ? ::setenv("XDG_DATA_HOME", previous.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    Application::SetDataDirectory(before);

    EXPECT_EQ(ModeOf(data), 0700u);
    EXPECT_EQ(ModeOf(data / "database"), 0700u);
    EXPECT_EQ(ModeOf(data / "prefs.json"), 0600u);
    EXPECT_EQ(ModeOf(data / "database" / "tree.json"), 0600u);
    EXPECT_EQ(ModeOf(outside), 0644u) << "a link's target is not the game's";
    EXPECT_EQ(ModeOf(outsideFolder), 0755u) << "nor a linked folder's";
    EXPECT_EQ(MakeDataDirectoryPrivate(data), 0) << "a private folder is left as it is";
}

}  // namespace
}  // namespace wl::test
