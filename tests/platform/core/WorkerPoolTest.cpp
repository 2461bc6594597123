#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/core/MainThread.h"

namespace wl {
namespace {

// Two slow jobs (a hung server, a picture that takes its whole budget) must not hold back the
// next service's work: it runs while they still wait.
TEST(WorkerPool, SlowJobsDoNotHoldBackTheNextOne) {
    std::atomic<bool> release{false};
    std::atomic<int> waiting{0};
    std::atomic<bool> ran{false};
    for (int i = 0; i < 2; ++i)
        RunInBackground([&] {
            ++waiting;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            --waiting;
        });
    RunInBackground([&] { ran = true; });
    for (int wait = 0; wait < 5000 && !ran; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(ran) << "it waited for the slow ones";
    release = true;
    while (waiting > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace
}  // namespace wl
