#pragma once
#include <string>
#include <utility>
#include <vector>

#include "battle/GhostRecord.h"
#include "leaderboard/LeaderboardEntry.h"
#include "platform/core/Random.h"

namespace wl {

/// Ghosts for the seeded league, so that a ghost match on a machine that never met another
/// player still has someone to meet. Each is the winning side of a match the clever opponent's
/// lane choice plays against itself on a coarse board: every few seconds each side gets a sheep
/// and sends it where `CleverPolicy::Choose` says, reading the lane sums from its own end. No
/// physics runs, so seeding costs a fraction of a millisecond.
class LeagueGhosts {
public:
    /// League players (the first ones) who get a ghost.
    static constexpr size_t kGhosted = 8;

    /// One match of the clever choice against itself, drawn from `random`; the side that sent
    /// the heavier piles is the ghost's player.
    static GhostRecord SelfPlay(RandomEngine& random);
    /// (device id, ghost JSON) for the first `kGhosted` players of `league`.
    static std::vector<std::pair<std::string, std::string>> Seed(const std::vector<LeaderboardEntry>& league,
                                                                 RandomEngine random);
};

}  // namespace wl
