#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "leaderboard/LeaderboardEntry.h"
#include "leaderboard/OneAtATime.h"
#include "platform/core/Engine.h"
#include "platform/services/database/DatabaseRoot.h"

namespace wl {

struct RankingResult;
struct RankingRequest;

/// The game's only access to the global leaderboard: writes the player's record under the
/// device identifier, reads every record back, ranks them on a worker and hands the top three
/// and the player's neighbourhood to the leaderboard screen.
class FetchDatabase : public Component {
    WL_COMPONENT(FetchDatabase)
public:
    static inline Ref<FetchDatabase> Instance;

    DatabaseReference databaseRef;
    std::vector<PlayerInfo> sortedPlayerInfoList;
    std::vector<PlayerInfo> upperEntriesList;
    std::vector<PlayerInfo> lowerEntriesList;
    std::vector<PlayerInfo> top3PlayersList;
    std::optional<PlayerInfo> myEntry;
    std::string myDeviceID;
    std::string savedInstallDate;
    std::vector<PlayerInfo> FinalList;

    /// Display names of the league a local database starts with (the designers' candidates).
    std::vector<std::string> LeagueNames;
    /// Entries of the flag list; records with a country outside it read as no country.
    int CountryCount = 1;
    /// Runs after each fetch has ended, delivered or failed (tests and tools wait on it).
    std::function<void()> onFetchEnded;

    /// The flag list is known (CountryCount): a local database that has no leaderboard yet is
    /// seeded with the league (LeagueNames, with countries from the CountryCount flags) when the
    /// leaderboard is first used, a submission or a fetch, or now if one came first. A remote
    /// database ignores it.
    void SeedLeague();

    FetchDatabase();
    void Awake() override;
    void Start() override;

    void SubmitData(int score);
    void StartFetchingHere(bool IsLocalLeaderboard);
    void FetchDataIfNeededAsync(bool IsLocalLeaderboard);
    void FetchDataAsync(bool IsLocalLeaderboard);
    void ConcatenateLists(const std::vector<PlayerInfo>& upperList, const std::optional<PlayerInfo>& myEntr,
                          const std::vector<PlayerInfo>& lowerList);
    void PerformScoreSubmission(int score);

    /// The league a local database starts with: one record per name, countries and scores
    /// drawn from `random`, as a "leaderboard" node in JSON.
    static std::string LeagueJson(const std::vector<std::string>& names, int countryCount, RandomEngine random,
                                  const std::string& since);
    static std::string LeagueJson(const std::vector<LeaderboardEntry>& league);
    static std::vector<LeaderboardEntry> LeagueEntries(const std::vector<std::string>& names, int countryCount,
                                                       RandomEngine random, const std::string& since);

    /// The leaderboard or the league's ghosts are used: the league is seeded once the flags are known.
    void WantLeague();

private:
    void SettleInstallDate();
    void PlantLeague();  // draws the league and seeds it, once
    bool leagueListed_ = false, leagueWanted_ = false, leaguePlanted_ = false;
    RandomEngine leagueRandom_;
    /// Reads the whole board and ranks it; with the token of the rebuild's claim this client holds
    /// it also rebuilds the scaled records from it.
    void FetchWhole(const RankingRequest& request, const std::string& rebuildToken = "",
                    std::function<void()> rebuilt = {});
    void RebuildThenFetchWhole(const RankingRequest& request);
    /// The opening by query, in its turn of the queue below; `finished` ends the turn.
    void OpenByQuery(const RankingRequest& request, std::function<void()> finished);
    /// Writes the player's record; with `finished` (the reading by query) then its scaled records
    /// too, and ends the queue's turn.
    void WriteRecord(const LeaderboardEntry& entry, std::function<void()> finished);
    int rebuilds_ = 0;
    /// This client's submissions, openings by query and rebuilds run one after another: its own
    /// record is never left out of a rebuild it runs itself, and an opening sees the submission
    /// asked for before it.
    OneAtATime scaledUpkeep_;
    /// `total`: the ranked players, the screen's live-players figure.
    void ApplyRanking(RankingResult result, int64_t total);
    void EndFetch();
};

}  // namespace wl
