#include "scenes/home/HomeSlots.h"

namespace wl::home {

// The leaderboard has no screen yet, so the home screen shows no button for it.
void BuildLeaderboardSlot(GameObject*, GameObject*, HomeManager*) {}

}  // namespace wl::home
