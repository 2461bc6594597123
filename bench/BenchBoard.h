#pragma once
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "leaderboard/LeaderboardEntry.h"
#include "leaderboard/LeaderboardRanking.h"
#include "leaderboard/ScaledLeaderboard.h"

namespace wl::bench {

/// A leaderboard of `players` records as many clients leave it: 16-hex-digit device keys, scores
/// 0 … 4999, countries 0 … countries − 1, the same board for the same size.
inline std::vector<LeaderboardEntry> BenchBoard(int players, int countries) {
    std::mt19937_64 rng(20240315);
    std::vector<LeaderboardEntry> board;
    board.reserve(static_cast<size_t>(players));
    for (int i = 0; i < players; ++i) {
        char id[17];
        std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(rng()));
        board.push_back({"Player" + std::to_string(i), static_cast<int64_t>(rng() % 5000), id,
                         static_cast<int32_t>(rng() % static_cast<uint64_t>(countries)), "20240101"});
    }
    return board;
}

/// Whether the reading by query shows what the whole read shows: the podium, the rows around the
/// player with their ranks, the player's own rank and the number of players.
inline bool SameScreen(const ScaledOpening& scaled, const RankingResult& whole) {
    const auto shown = [](const std::vector<PlayerInfo>& rows) {
        std::vector<std::string> out;
        for (const PlayerInfo& p : rows) out.push_back(std::to_string(p.position) + p.deviceID);
        return out;
    };
    const bool mine = whole.myIndex >= 0 && scaled.result.myIndex >= 0 &&
                      scaled.result.sorted.at(0).position == whole.sorted[static_cast<size_t>(whole.myIndex)].position;
    return !scaled.fallBack && mine && shown(scaled.result.top3) == shown(whole.top3) &&
           shown(scaled.result.upper) == shown(whole.upper) && shown(scaled.result.lower) == shown(whole.lower) &&
           scaled.total == static_cast<int64_t>(whole.sorted.size());
}

}  // namespace wl::bench
