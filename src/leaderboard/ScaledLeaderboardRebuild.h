#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "leaderboard/LeaderboardEntry.h"
#include "platform/services/database/DatabaseRoot.h"

namespace wl {

/// The one-time rebuild of the scaled records from the whole board. A database that older
/// clients filled holds their five-field records only, with no ranked records and no counts;
/// the first client that finds the counts untrustworthy reads the board whole (as it must to
/// show it anyway) and writes the ranked records, the counts and the number of records for
/// everyone, so that later openings read by query.
///
/// Only one client rebuilds at a time: it holds the claim `leaderboard_rebuild` ({"by": token,
/// "at": seconds}), taken by a transaction; another client's claim stands for kRebuildLeaseSeconds
/// (one whose holder vanished is then taken over). While a claim stands, submissions leave the
/// scaled records alone; every submission that does keep them ends by counting itself in
/// `leaderboard_meta/submissions`. The rebuild reads the version of `leaderboard_meta` after its
/// whole read, writes its records, and marks them built (`leaderboard_meta/built`) with a write
/// conditional on that version: a submission that kept the scaled records meanwhile makes the
/// mark fail, and the next opening rebuilds again rather than trust counts it may have missed.
namespace scaled {
constexpr const char* kRebuild = "leaderboard_rebuild";
constexpr int64_t kRebuildLeaseSeconds = 600;
// One write carries the ranked records; the protocol takes at most 256 MB in one request.
constexpr size_t kLargestRebuildWrite = 240u * 1024 * 1024;
}  // namespace scaled

/// The scaled records of a whole board, as nodes below the root with their JSON.
struct ScaledRecords {
    std::string ranked;         // leaderboard_ranked
    std::string counts;         // leaderboard_counts
    std::string countryCounts;  // leaderboard_country_counts
    int64_t count = 0;          // ranked records
    size_t leftOut = 0;         // children that are not records, or another device's record
};

/// Gathers the scaled records of records added one by one.
class ScaledRecordsBuilder {
public:
    void Add(const LeaderboardEntry& entry);
    ScaledRecords Finish();

private:
    // bucket → score → players
    using Histogram = std::map<int64_t, std::map<int64_t, int64_t>>;
    std::string ranked_ = "{";
    Histogram global_;
    std::map<int32_t, Histogram> countries_;
    int64_t count_ = 0;
};

/// The scaled records of the whole "leaderboard" node as read, tolerantly as the whole read
/// ranks it: a child that is not a record is left out, and so is a record under a key that is
/// not its own device's (no client of this game writes one; its rank could not be checked).
ScaledRecords ScaledRecordsOf(const DatabaseSnapshot& board, int countryCount);

/// Whether the claim text found at the rebuild's place holds the rebuild for a client other than
/// `token` at `nowSeconds` (a broken, expired or future-dated claim does not).
bool ScaledClaimStands(const std::string& claimJson, const std::string& token, int64_t nowSeconds);

/// Claims the rebuild for `token` at `nowSeconds`; `done(true, "")` when the claim is this
/// client's, `done(false, "")` when another client's stands.
void ClaimScaledRebuild(DatabaseRoot& root, const std::string& token, int64_t nowSeconds,
                        std::function<void(bool mine, std::string error)> done);

/// The scaled records of a whole board at once (path below the root, JSON), marked built, as a
/// rebuild of that board leaves them: for a local store seeded with a league.
std::vector<std::pair<std::string, std::string>> ScaledSeed(const std::vector<LeaderboardEntry>& board);

/// Writes `records` (rebuilt from a whole read that began after the claim) and marks them built,
/// then gives up the claim; `done` gets "" or why the records are not marked built. Without
/// records it only gives up the claim.
void WriteScaledRebuild(DatabaseRoot& root, std::shared_ptr<ScaledRecords> records, const std::string& token,
                        std::function<void(std::string error)> done);

}  // namespace wl
