#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "leaderboard/LeaderboardRanking.h"
#include "platform/services/database/DatabaseRoot.h"

namespace wl {

/// The leaderboard read by query, for boards too big to read whole: the same screen and the same
/// ranks as the whole read, from a few kilobytes. Beside the records under "leaderboard" (which
/// keep their five fields, for every client that reads them whole) each submission keeps:
///   leaderboard_ranked/<device>          the record's five fields, "rank" and "countryRank":
///                                        texts whose order is the ranking's order (score
///                                        highest first, then the database's key order), globally
///                                        and within the record's country
///   leaderboard_counts/scores/<b>/<score>  how many ranked records have that score (b: the
///                                          score's bucket of 100 scores)
///   leaderboard_counts/buckets/<b>         how many have a score in bucket b
///   leaderboard_country_counts/<c>/…       the same within country c
///   leaderboard_meta/count                 how many ranked records there are
///   leaderboard_meta/built                 true once the records were built from the whole
///                                          board (see ScaledLeaderboardRebuild.h)
/// The counts change by transactions (a versioned read, a conditional write, again on a
/// conflict), so racing submissions keep them exact.
namespace scaled {
constexpr const char* kBoard = "leaderboard";
constexpr const char* kRanked = "leaderboard_ranked";
constexpr const char* kCounts = "leaderboard_counts";
constexpr const char* kCountryCounts = "leaderboard_country_counts";
constexpr const char* kMeta = "leaderboard_meta";
constexpr const char* kMetaCount = "leaderboard_meta/count";
constexpr const char* kMetaSubmissions = "leaderboard_meta/submissions";
}  // namespace scaled

/// The text whose order among others is the ranking's order of (score, key).
std::string RankCode(int64_t score, std::string_view key);
/// The same within a country: every code of country `country` sorts together.
std::string CountryRankCode(int32_t country, int64_t score, std::string_view key);
/// The bucket of 100 scores that counts `score`.
int64_t ScoreBucket(int64_t score);

/// An opening read by query: the views of the screen, the number of ranked players and what it
/// cost. `fallBack` says the scaled reading cannot be trusted here (no ranked records, counts that
/// do not add up, a server without the index, records that contradict their rank): then the
/// whole node is read as before. `rebuild` says why: the scaled records were never built from the
/// whole board, or their counts do not add up, so the whole read should rebuild them.
struct ScaledOpening {
    std::string error;
    bool fallBack = false;
    bool rebuild = false;
    RankingResult result;  // top3, upper, lower and (in `sorted`) the player's own row, positioned
    int64_t total = 0;     // ranked players (within the country on the country tab)
    size_t bytesRead = 0;
    int requests = 0;
};

/// Reads the views of the screen by query; `done` runs on the main thread. The root must outlive it.
void OpenScaledLeaderboard(DatabaseRoot& root, const RankingRequest& request, std::function<void(ScaledOpening)> done);

/// The ranked record of `entry`: its five fields, then its rank texts.
std::string RankedJson(const LeaderboardEntry& entry);

/// Keeps the scaled records of one submission: the ranked record and the counts, moved from
/// what the device's ranked record said before to `entry`, then counts the submission in
/// leaderboard_meta/submissions. While a rebuild is under way it leaves them alone (the rebuild
/// takes the record from the board). `done` gets "" or why not.
void SubmitScaledRecord(DatabaseRoot& root, const LeaderboardEntry& entry, std::function<void(std::string)> done);

}  // namespace wl
