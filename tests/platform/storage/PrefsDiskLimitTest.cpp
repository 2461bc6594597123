// Saves that the disk refuses: a file size limit (`ulimit -f`) stands in for a full disk, since
// both make writes fail part way through; the test runs in a child process whose limit it sets.
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/storage/LogCapture.h"
#include "platform/storage/PrefsStore.h"
#include "platform/storage/ScratchDir.h"

namespace wl::test {
namespace {

enum ChildFailure { kRetriedEveryFrame = 10, kTempLeft, kBrokenFileWritten, kNeverSavedAgain, kWrongValues };

// Over a limit of 100 bytes every save fails: it must not end the process (SIGXFSZ), must not
// be tried every frame, must leave no partial file, and must succeed soon after the limit goes.
[[noreturn]] void SaveUnderALimit(const std::filesystem::path& file) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t hard = limit.rlim_max;
    limit.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int code = 0;
    {
        const LogCapture quiet;
        PrefsStore store(file);
        store.SetString("long", std::string(1000, 'x'));
        for (int frame = 0; frame < 300; ++frame) {  // a few hundred frames, about half a second
            store.SetInt("frame", frame);
            store.FlushIfDirty();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::filesystem::path temp = file;
        temp += ".tmp";
        if (store.SaveAttempts() > 10) code = kRetriedEveryFrame;
        if (std::filesystem::exists(temp)) code = kTempLeft;
        if (std::filesystem::exists(file)) code = kBrokenFileWritten;
        limit.rlim_cur = hard;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        bool saved = false;
        for (int wait = 0; wait < 300 && !saved && code == 0; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            saved = std::filesystem::exists(file);
        }
        if (code == 0 && !saved) code = kNeverSavedAgain;
    }
    if (code == 0 && PrefsStore(file).GetInt("frame") != 299) code = kWrongValues;
    ::_exit(code);
}

TEST(PrefsDiskLimit, AFailedSaveBacksOffAndSavesAsSoonAsThereIsRoom) {
    const ScratchDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveUnderALimit(dir / "prefs.json");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace wl::test
