/*
 * Reads the time through a replaceable source and falls back to the system clock while none is
 * set. The source is a function-local static, so it exists before its first use.
 */
#include "platform/system/WallClock.h"

#include "platform/core/ProcessState.h"

namespace wl::WallClock {

namespace {
std::function<TimePoint()>& Source() {
    static std::function<TimePoint()> source;
    return source;
}
[[maybe_unused]] const bool kTracked = ProcessState::Track(Source());
}  // namespace

TimePoint Now() { return Source() ? Source()() : std::chrono::system_clock::now(); }

void SetSource(std::function<TimePoint()> source) { Source() = std::move(source); }

}  // namespace wl::WallClock
