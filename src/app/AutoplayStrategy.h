#pragma once
#include <optional>
#include <string>

namespace wl {

/// How the autoplay plays the player's side: the game's own bot, or a yardstick that taps on a
/// fixed rhythm (every 0.5 s of play) whatever the field shows: one lane (the middle one), two
/// lanes in turn (2 and 4), all five in turn, or no lane at all. Every one declines the life offer.
enum class AutoplayStrategy { Bot, OneLane, TwoLanes, Cycle, None };

/// "bot", "one-lane", "two-lanes", "cycle" or "none"; none for any other text.
std::optional<AutoplayStrategy> AutoplayStrategyOfName(const std::string& name);

/// The lane (1 … 5) a yardstick taps with its `tap`-th tap (0, 1, …); 0: it taps nothing.
int YardstickLane(AutoplayStrategy strategy, long tap);

}  // namespace wl
