/*
 * Turns strategy names into values and gives the fixed tapping rhythms their lanes, computed from
 * the tap number alone.
 */
#include "app/AutoplayStrategy.h"

#include <array>
#include <utility>

namespace wl {

std::optional<AutoplayStrategy> AutoplayStrategyOfName(const std::string& name) {
    static constexpr std::array<std::pair<const char*, AutoplayStrategy>, 5> kNames = {{
        {"bot", AutoplayStrategy::Bot},
        {"one-lane", AutoplayStrategy::OneLane},
        {"two-lanes", AutoplayStrategy::TwoLanes},
        {"cycle", AutoplayStrategy::Cycle},
        {"none", AutoplayStrategy::None},
    }};
    for (const auto& [text, strategy] : kNames)
        if (name == text) return strategy;
    return std::nullopt;
}

// TwoLanes gives 2, 4, 2 for taps 0, 1, 2. Cycle gives 1 for tap 0, 5 for tap 4 and 1 again for
// tap 5.
int YardstickLane(AutoplayStrategy strategy, long tap) {
    switch (strategy) {
        case AutoplayStrategy::OneLane: return 3;
        case AutoplayStrategy::TwoLanes: return tap % 2 == 0 ? 2 : 4;
        case AutoplayStrategy::Cycle: return static_cast<int>(tap % 5) + 1;
        case AutoplayStrategy::Bot:
        case AutoplayStrategy::None: break;
    }
    return 0;
}

}  // namespace wl
