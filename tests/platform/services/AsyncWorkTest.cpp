#include "platform/services/AsyncWork.h"

#include <gtest/gtest.h>

#include <stdexcept>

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

}  // namespace
}  // namespace wl
