#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/GhostRecord.h"
#include "leaderboard/LeaderboardEntry.h"

namespace wl {

struct DatabaseSnapshot;

/// A usable ghost of another player, with that player's leaderboard record when there is one.
struct GhostOwner {
    std::string deviceId;
    GhostRecord ghost;
    std::optional<LeaderboardEntry> entry;
};

/// What a read of the ghosts node left: the usable ghosts of other devices and, for each record
/// that was skipped, the line that says why.
struct GhostScan {
    std::vector<GhostOwner> usable;
    std::vector<std::string> skipped;
};

/// The players' ghosts, stored beside their leaderboard records as "ghosts"/<device id> in the
/// same database (REST or the embedded local one).
class GhostStore {
public:
    static constexpr const char* kNode = "ghosts";
    /// Children of the node read at most: a huge node is not worth walking for one opponent.
    static constexpr size_t kMostRead = 500;
    /// Owners whose leaderboard record is asked for, one after another, before a ghost is played
    /// without one.
    static constexpr size_t kOwnersAsked = 5;

    /// Writes the player's latest winning ghost under this device's identifier.
    static void Submit(const GhostRecord& ghost);
    /// Reads the ghosts on a worker and hands one usable ghost of another player to `done` on the
    /// main thread, preferring one whose owner has a leaderboard record (read one by one, in an
    /// order drawn from the game's random source); none when there is none, the database is not
    /// there or the read failed. Every skipped record is logged.
    static void FetchOne(std::function<void(std::optional<GhostOwner>)> done);
    /// Judges every child of a read ghosts node; `own` is this device's identifier.
    static GhostScan Scan(const DatabaseSnapshot& ghosts, const std::string& own);
    /// The ghost found for the next match, taken (and cleared) by the match.
    static std::optional<GhostOwner>& Found();
};

}  // namespace wl
