// A writer killed at any instant must leave the previous or the next file, never a broken one.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/LogCapture.h"
#include "platform/storage/PrefsStore.h"
#include "platform/storage/ScratchDir.h"

namespace wl {
namespace {

constexpr int kRounds = 40;
constexpr int kSideKeys = 32;

// Long enough that writing it takes many write calls, so a kill lands mid-write often.
std::string LongText(int n) { return std::string(65536 + n % 977, static_cast<char>('a' + n % 26)); }

// Every frame writes n into several keys; the file is whole exactly when they all agree.
[[noreturn]] void WriteForever(const std::filesystem::path& file, int readyFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    try {
        PrefsStore store(file);
        int n = store.GetInt("n");
        for (bool announced = false;; announced = true) {
            ++n;
            store.SetInt("n", n);
            store.SetString("long", LongText(n));
            for (int k = 0; k < kSideKeys; ++k) store.SetInt("k" + std::to_string(k), n);
            store.SetInt("copy_n", n);
            if (n % 2 == 0)
                store.Save();
            else
                store.FlushIfDirty();
            if (!announced) {
                store.WaitForWrites();  // the parent's "never backwards" check needs one write per round
                if (::write(readyFd, "r", 1) != 1) ::_exit(4);
            }
        }
    } catch (...) {
        ::_exit(3);
    }
}

// The seed of the kill timings: WL_TEST_SEED when it is set, to repeat a run, else a fresh one.
// Either way it is printed with the line that repeats it.
std::optional<unsigned> KillTimingSeed() {
    const char* given = std::getenv("WL_TEST_SEED");
    unsigned seed = std::random_device{}();
    if (given != nullptr) {
        const char* end = given + std::strlen(given);
        const auto [ptr, error] = std::from_chars(given, end, seed);
        if (error != std::errc() || ptr != end || ptr == given) return std::nullopt;
    }
    std::printf("kill timings from seed %u; WL_TEST_SEED=%u repeats them\n", seed, seed);
    std::fflush(stdout);  // before the writers fork
    return seed;
}

int ThreadCount() {
    return static_cast<int>(
        std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator()));
}

// Kills and reaps the child even when an assertion leaves the round early.
struct ChildGuard {
    pid_t pid;
    ~ChildGuard() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

int SurvivingCount(const std::filesystem::path& file, const std::filesystem::path& dir) {
    std::string error;
    const auto text = ReadFileText(file, error);
    EXPECT_TRUE(text.has_value()) << error;
    EXPECT_TRUE(nlohmann::json::accept(text.value_or(""))) << "the file does not parse";

    const test::LogCapture log;
    const PrefsStore store(file);
    EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    }
    const int n = store.GetInt("n", -1);
    EXPECT_EQ(store.GetInt("copy_n", -2), n);
    for (int k = 0; k < kSideKeys; ++k) EXPECT_EQ(store.GetInt("k" + std::to_string(k), -3), n) << k;
    EXPECT_TRUE(store.GetString("long") == LongText(n)) << "the long string does not belong to n=" << n;
    return n;
}

TEST(PrefsCrashSafety, KillingTheWriterAtAnyMomentLeavesAWholeFile) {
    const test::ScratchDir dir;
    const auto file = dir / "prefs.json";
    const std::optional<unsigned> seed = KillTimingSeed();
    ASSERT_TRUE(seed.has_value()) << "WL_TEST_SEED is not a whole number: " << std::getenv("WL_TEST_SEED");
    SCOPED_TRACE("seed " + std::to_string(*seed) + " (WL_TEST_SEED=" + std::to_string(*seed) + " repeats it)");
    std::mt19937 random(*seed);
    std::uniform_int_distribution<useconds_t> killDelay(0, 50000);
    int last = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(ThreadCount(), 1) << "fork needs a parent without threads (a store that only loads starts none)";
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            WriteForever(file, ready[1]);
        }
        const ChildGuard child{pid};
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        ASSERT_TRUE(started) << "the writer died before its first save";
        ::usleep(killDelay(random));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";

        const int n = SurvivingCount(file, dir.path());
        ASSERT_GT(n, last) << "the stored count went backwards or did not move";
        last = n;
    }
}

}  // namespace
}  // namespace wl
