#include "platform/core/MainThread.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace wl {
namespace {

using Tickets = std::vector<uint64_t>;

// Most drains find nothing queued and take a shortcut: it must still use up a plan and report that
// it ran nothing, or a replay's next frame would be handed the wrong answers.
TEST(MainThreadQueueTest, DrainsWithNothingQueuedStillUseUpTheirPlan) {
    MainThreadQueue queue;
    std::vector<int> ran;
    std::thread([&] { queue.Post([&ran] { ran.push_back(1); }); }).join();
    queue.Drain();
    EXPECT_EQ(queue.lastDrained(), Tickets{0});
    queue.Drain();
    EXPECT_TRUE(queue.lastDrained().empty()) << "an empty drain ran nothing";
    EXPECT_EQ(queue.drains(), 2u);

    queue.PlanNextDrain({7});  // names an answer that is not there: passed over
    queue.Drain();
    queue.Post([&ran] { ran.push_back(2); });  // main thread: ticket 1
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "the plan held for the empty drain only";
    EXPECT_EQ(queue.lastDrained(), Tickets{1});

    queue.Post([&ran] { ran.push_back(3); });
    queue.PlanNextDrain({});
    queue.Drain();
    EXPECT_EQ(queue.Size(), 1u) << "a planned drain of nothing leaves the answer queued";
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// A worker posting while the main thread drains over and over: every answer runs once, in order.
TEST(MainThreadQueueTest, AnswersPostedDuringDrainsAllRunInOrder) {
    constexpr int kAnswers = 2000;
    MainThreadQueue queue;
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < kAnswers; ++i) queue.Post([&ran, i] { ran.push_back(i); });
    });
    while (ran.size() < static_cast<size_t>(kAnswers)) queue.Drain();
    worker.join();
    queue.Drain();
    ASSERT_EQ(ran.size(), static_cast<size_t>(kAnswers));
    for (int i = 0; i < kAnswers; ++i) ASSERT_EQ(ran[i], i);
    EXPECT_TRUE(queue.Empty());
}

}  // namespace
}  // namespace wl
