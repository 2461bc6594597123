#include "platform/services/AsyncWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/MainThread.h"

#include "platform/services/ServiceTestSupport.h"

namespace wl {
namespace {

// A job that throws must cost its own answer only: the worker (and the process) go on.
TEST(AsyncWorkTest, AJobThatThrowsIsLoggedAndLosesOnlyItsAnswer) {
    MainThreadQueue queue;
    test::LogCapture log;
    AsyncWork work(queue);
    bool answered = false;
    work.Run([]() -> std::function<void()> { throw std::out_of_range("number overflow"); });
    work.Run([&answered]() -> std::function<void()> { return [&answered] { answered = true; }; });
    EXPECT_TRUE(test::DrainUntil(queue, [&] { return answered && work.Pending() == 0; }));
    EXPECT_TRUE(log.Has(LogLevel::Error, "number overflow"));
}

// Answers carry the ticket of the job they answer, taken when the job started, whichever order the
// workers finish in; a planned drain runs exactly the tickets it names and holds the others.
TEST(AsyncWorkTest, AnswersCarryTheirJobsTicketsAndAPlannedDrainRunsOnlyThose) {
    using std::chrono::milliseconds;
    using Tickets = std::vector<uint64_t>;
    MainThreadQueue queue;
    AsyncWork work(queue);
    std::promise<void> secondAnswered;
    std::shared_future<void> released = secondAnswered.get_future().share();
    std::vector<char> ran;
    work.Run([&ran, released]() -> std::function<void()> {
        released.wait();  // the first job finishes last
        return [&ran] { ran.push_back('a'); };
    });
    work.Run([&ran]() -> std::function<void()> { return [&ran] { ran.push_back('b'); }; });
    ASSERT_TRUE(queue.WaitUntilQueued({2}, milliseconds(5000)));
    secondAnswered.set_value();
    ASSERT_TRUE(queue.WaitUntilQueued({1, 2}, milliseconds(5000)));
    EXPECT_EQ(queue.QueuedTickets(), (Tickets{2, 1})) << "the second job's answer came first";

    queue.PlanNextDrain({1});
    queue.Drain();
    EXPECT_EQ(ran, std::vector<char>{'a'});
    EXPECT_EQ(queue.lastDrained(), Tickets{1});
    EXPECT_EQ(queue.QueuedTickets(), Tickets{2}) << "held for a later frame";
    queue.PlanNextDrain({});
    queue.Drain();
    EXPECT_EQ(queue.Size(), 1u) << "a frame that ran no answer runs none";
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<char>{'a', 'b'}));
    EXPECT_EQ(queue.lastDrained(), Tickets{2});

    // Posted on the main thread: a ticket of its own. From a thread doing no job: none.
    work.Post([] {});
    std::thread([&queue] { queue.Post([] {}); }).join();
    EXPECT_EQ(queue.QueuedTickets(), (Tickets{3, 0}));
    EXPECT_FALSE(queue.WaitUntilQueued({3, 3}, milliseconds(1))) << "one answer under ticket 3, not two";
    queue.Drain();

    // After a restart, answers to jobs started before it have no ticket and new jobs count from 1.
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    work.Run([started]() -> std::function<void()> {
        started.wait();
        return [] {};
    });
    queue.RestartTickets();
    work.Post([] {});
    go.set_value();
    ASSERT_TRUE(queue.WaitUntilQueued({1, 0}, milliseconds(5000)));
    EXPECT_EQ(queue.QueuedTickets(), (Tickets{1, 0}));
}

}  // namespace
}  // namespace wl
