#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/LogCapture.h"
#include "platform/storage/PrefsStore.h"
#include "platform/storage/ScratchDir.h"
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

}  // namespace
}  // namespace wl::test
