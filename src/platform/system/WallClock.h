#pragma once
#include <chrono>
#include <functional>

namespace wl {

/// The date and time of day as the game reads it (cool-downs, install dates). Real by default;
/// the headless driver and tests give it a source of their own, so that results do not depend
/// on when they run.
namespace WallClock {
using TimePoint = std::chrono::system_clock::time_point;
/// Now.
TimePoint Now();
/// Replaces the source; nullptr restores the system clock.
void SetSource(std::function<TimePoint()> source);
}  // namespace WallClock

}  // namespace wl
