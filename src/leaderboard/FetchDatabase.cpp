#include "leaderboard/FetchDatabase.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>

#include "leaderboard/DataSender.h"
#include "leaderboard/GhostStore.h"
#include "leaderboard/LeaderboardRanking.h"
#include "leaderboard/LeagueGhosts.h"
#include "leaderboard/ScaledLeaderboard.h"
#include "leaderboard/ScaledLeaderboardRebuild.h"
#include "platform/core/Debug.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "platform/system/LocalDate.h"
#include "platform/system/WallClock.h"
#include "remote/RemoteData.h"

namespace wl {

namespace {

constexpr const char* kInstallDateKey = "InstalledAppDate";
constexpr const char* kNode = "leaderboard";

Services* Cloud() { return ServiceLocator::Get(); }

std::string FetchCountText() { return RemoteData::instance ? RemoteData::instance->S_Leadernoard_Fetch_Count : "35"; }

// The "yyyyMMdd" date `days` days before `date` (the date itself when it is not one).
std::string DaysBefore(const std::string& date, int days) {
    using namespace std::chrono;
    if (date.size() != 8 || date.find_first_not_of("0123456789") != std::string::npos) return date;
    const year_month_day day{year{std::stoi(date.substr(0, 4))}, month{unsigned(std::stoi(date.substr(4, 2)))},
                             std::chrono::day{unsigned(std::stoi(date.substr(6, 2)))}};
    if (!day.ok()) return date;
    const year_month_day earlier{sys_days{day} - std::chrono::days{days}};
    char text[48];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(earlier.year()),
                  static_cast<unsigned>(earlier.month()), static_cast<unsigned>(earlier.day()));
    return text;
}

void LogDependencyFailure(int status) {
    Debug::LogError("Could not resolve all Firebase dependencies: " + DependencyStatusName(status));
}

}  // namespace

FetchDatabase::FetchDatabase() {
    RegisterMethod("StartFetchingHere", [this] { StartFetchingHere(false); });
}

void FetchDatabase::Awake() {
    Instance = this;
    leagueRandom_ = Engine::Current().random();
}

void FetchDatabase::Start() { SettleInstallDate(); }

void FetchDatabase::SettleInstallDate() {
    // Kept with the frame's other changes by the end-of-frame save: a save of its own would be
    // one more synced write in a first start.
    if (!PlayerPrefs::HasKey(kInstallDateKey)) PlayerPrefs::SetString(kInstallDateKey, LocalDate::TodayText());
    savedInstallDate = PlayerPrefs::GetString(kInstallDateKey);
}

// A league to play against until real players arrive; only a local store takes it. The copy of
// the game's random source taken at creation draws the same league for the same seed, however
// late the flag list arrives, without shifting the draws of anything else. Drawing and storing it
// waits until the leaderboard is first used (most starts never show it, and a first start would
// pay for writing it); the date it carries is settled now, as it always was.
void FetchDatabase::SeedLeague() {
    const Services* cloud = Cloud();
    if (!cloud || !cloud->database || LeagueNames.empty()) return;
    SettleInstallDate();  // the flag list may arrive before the first frame
    leagueListed_ = true;
    if (leagueWanted_) PlantLeague();
}

void FetchDatabase::WantLeague() {
    leagueWanted_ = true;
    if (leagueListed_) PlantLeague();
}

void FetchDatabase::PlantLeague() {
    Services* cloud = Cloud();
    if (leaguePlanted_ || !cloud || !cloud->database || LeagueNames.empty()) return;
    leaguePlanted_ = true;
    const DatabaseReference root = cloud->database->RootReference();
    const auto league = LeagueEntries(LeagueNames, CountryCount, leagueRandom_, savedInstallDate);
    cloud->database->SeedIfMissing(root.Child(kNode), LeagueJson(league));
    // The league's scaled records beside it, built, so that the first opening reads by query too.
    // A store kept by a version that read the board whole gets them without the player's record;
    // every opening submits the player's score first, which adds it.
    if (cloud->leaderboardByQuery)
        for (const auto& [path, json] : ScaledSeed(league)) cloud->database->SeedIfMissing(root.Child(path), json);
    // Each league ghost on its own: a ghost the player kept before the league came stays beside them.
    for (const auto& [id, json] : LeagueGhosts::Seed(league, leagueRandom_))
        cloud->database->SeedIfMissing(root.Child(GhostStore::kNode).Child(id), json);
}

std::vector<LeaderboardEntry> FetchDatabase::LeagueEntries(const std::vector<std::string>& names, int countryCount,
                                                           RandomEngine random, const std::string& since) {
    std::vector<LeaderboardEntry> league;
    int index = 0;
    for (const std::string& name : names) {
        LeaderboardEntry entry;
        entry.username = name;
        // Most of a league plays a little, a few play a lot: the square bends the draw low.
        const float skill = random.value();
        entry.score = static_cast<int64_t>(skill * skill * 480) + random.Range(0, 20);
        entry.CountryNumber = countryCount > 1 ? random.Range(1, countryCount) : 0;
        entry.since = DaysBefore(since, random.Range(0, 720));
        char key[32];
        std::snprintf(key, sizeof key, "league-%03d", index++);
        entry.deviceID = key;
        league.push_back(std::move(entry));
    }
    return league;
}

std::string FetchDatabase::LeagueJson(const std::vector<std::string>& names, int countryCount, RandomEngine random,
                                      const std::string& since) {
    return LeagueJson(LeagueEntries(names, countryCount, random, since));
}

// Written out member by member: each record's own text is already compact JSON.
std::string FetchDatabase::LeagueJson(const std::vector<LeaderboardEntry>& league) {
    std::string json = "{";
    for (const LeaderboardEntry& entry : league) {
        if (json.size() > 1) json += ',';
        json += '"' + entry.deviceID + "\":" + entry.ToJson();
    }
    return json + "}";
}

// --- submission --------------------------------------------------------------------------------

void FetchDatabase::SubmitData(int score) {
    if (!Application::IsNetworkReachable()) return;
    Services* cloud = Cloud();
    if (!cloud || !cloud->appCheck) return;
    Ref<FetchDatabase> self = this;
    cloud->appCheck->CheckAndFixDependencies([self, score](int status) {
        FetchDatabase* store = self.get();
        if (!store) return;
        if (status != DependencyStatus::Available) {
            LogDependencyFailure(status);
            return;
        }
        // The remote settings keep the same root once the services are ready.
        if (Cloud() && Cloud()->database) store->databaseRef = Cloud()->database->RootReference();
        store->PerformScoreSubmission(score);
    });
}

void FetchDatabase::PerformScoreSubmission(int score) {
    WantLeague();  // before the player's record, which would make the node no longer missing
    myDeviceID = Application::deviceUniqueIdentifier();
    LeaderboardEntry entry;
    entry.username = PlayerPrefs::GetString("getset_Username");
    entry.score = static_cast<int64_t>(score);
    entry.deviceID = myDeviceID;
    entry.CountryNumber = PlayerPrefs::GetInt("getset_CountryCode");
    entry.since = savedInstallDate;
    Debug::Log("Submitting data with score: " + std::to_string(score) + ", username: " + entry.username);
    Services* cloud = Cloud();
    if (!cloud || !cloud->database) return;
    if (!cloud->leaderboardByQuery) return WriteRecord(entry, {});
    // The record, then its ranked copy and counts, as one job of this client's queue: an opening
    // asked for after this submission waits for it, and so shows the player's own last score.
    Ref<FetchDatabase> self = this;
    scaledUpkeep_.Run([self, entry](std::function<void()> finished) {
        FetchDatabase* store = self.get();
        if (!store) return finished();
        store->WriteRecord(entry, finished);
    });
}

void FetchDatabase::WriteRecord(const LeaderboardEntry& entry, std::function<void()> finished) {
    Services* cloud = Cloud();
    if (!cloud || !cloud->database) {
        if (finished) finished();
        return;
    }
    cloud->database->SetRawJsonValue(
        databaseRef.Child(kNode).Child(entry.deviceID), entry.ToJson(), [entry, finished](const std::string& error) {
            if (!error.empty()) Debug::LogError("Error submitting data: " + error);
            if (error.empty()) Debug::Log("Data submitted successfully.");
            // Then the same record where the board is read by query, with the score counts moved
            // along: after the record, so that a rebuild that has counted this submission (see
            // ScaledLeaderboardRebuild.h) read the board with the record in it.
            Services* services = Cloud();
            if (!error.empty() || !finished || !services || !services->database) {
                if (finished) finished();
                return;
            }
            SubmitScaledRecord(*services->database, entry, [finished](const std::string& failure) {
                if (!failure.empty()) Debug::LogWarning("the ranked record was not kept: " + failure);
                finished();
            });
        });
}

// --- fetch -------------------------------------------------------------------------------------

void FetchDatabase::StartFetchingHere(bool IsLocalLeaderboard) {
    Services* cloud = Cloud();
    if (!cloud || !cloud->appCheck) return;
    Ref<FetchDatabase> self = this;
    cloud->appCheck->CheckAndFixDependencies([self, IsLocalLeaderboard](int status) {
        FetchDatabase* store = self.get();
        if (!store) return;
        if (status != DependencyStatus::Available) {
            LogDependencyFailure(status);
            store->EndFetch();
            return;
        }
        if (Cloud() && Cloud()->database) store->databaseRef = Cloud()->database->RootReference();
        store->FetchDataIfNeededAsync(IsLocalLeaderboard);
    });
}

void FetchDatabase::FetchDataIfNeededAsync(bool IsLocalLeaderboard) { FetchDataAsync(IsLocalLeaderboard); }

// With "leaderboard_by_query" the board is read by query: the podium, the player's neighbourhood
// and the counts, a few kilobytes however many play. Where that cannot be trusted (a database no
// client of this kind has kept the ranked records of, counts that do not add up) the whole node
// is read and ranked, as it always is without the setting.
void FetchDatabase::FetchDataAsync(bool IsLocalLeaderboard) {
    WantLeague();
    myDeviceID = Application::deviceUniqueIdentifier();
    RankingRequest request{IsLocalLeaderboard, PlayerPrefs::GetInt("getset_CountryCode"), myDeviceID, FetchCountText(),
                           CountryCount};
    Services* cloud = Cloud();
    if (!cloud || !cloud->database) return;
    if (!cloud->leaderboardByQuery) return FetchWhole(request);
    // In this client's queue, behind the submission asked for just before (see PerformScoreSubmission).
    Ref<FetchDatabase> self = this;
    scaledUpkeep_.Run([self, request](std::function<void()> finished) {
        FetchDatabase* store = self.get();
        if (!store || !Cloud() || !Cloud()->database) {
            if (store) store->EndFetch();
            return finished();
        }
        store->OpenByQuery(request, finished);
    });
}

void FetchDatabase::OpenByQuery(const RankingRequest& request, std::function<void()> finished) {
    Ref<FetchDatabase> self = this;
    OpenScaledLeaderboard(*Cloud()->database, request, [self, request, finished](ScaledOpening opening) {
        finished();  // the queue goes on: a rebuild below takes its own turn
        FetchDatabase* store = self.get();
        if (!store) return;
        if (!opening.fallBack) return store->ApplyRanking(std::move(opening.result), opening.total);
        Debug::Log("leaderboard: reading the whole board (" + opening.error + ")");
        if (opening.rebuild) return store->RebuildThenFetchWhole(request);
        store->FetchWhole(request);
    });
}

// The scaled records cannot be trusted (an older client's database, or counts that went wrong):
// the whole read this opening needs anyway rebuilds them, if no other client is at it.
void FetchDatabase::RebuildThenFetchWhole(const RankingRequest& request) {
    Ref<FetchDatabase> self = this;
    scaledUpkeep_.Run([self, request](std::function<void()> finished) {
        FetchDatabase* store = self.get();
        Services* cloud = Cloud();
        if (!store || !cloud || !cloud->database) {
            if (store) store->EndFetch();
            return finished();
        }
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(WallClock::Now().time_since_epoch()).count();
        // This device's claim, distinct for each rebuild this run starts.
        const std::string token = store->myDeviceID + "#" + std::to_string(++store->rebuilds_);
        ClaimScaledRebuild(*cloud->database, token, now,
                           [self, request, token, finished](bool mine, const std::string& error) {
                               FetchDatabase* owner = self.get();
                               if (!error.empty())
                                   Debug::LogWarning("leaderboard: the rebuild could not be claimed: " + error);
                               if (!owner || !mine) finished();
                               if (owner)
                                   return owner->FetchWhole(request, mine ? token : "", mine ? finished : nullptr);
                               // Gone meanwhile: a claim won is given up at once, not left to block
                               // every client's submissions until it expires.
                               if (mine && Cloud() && Cloud()->database)
                                   WriteScaledRebuild(*Cloud()->database, nullptr, token, [](const std::string&) {});
                           });
    });
}

// The whole node is parsed and ranked on the worker that read it; only the finished ranking
// comes to the main thread, so a large leaderboard never holds up a frame.
void FetchDatabase::FetchWhole(const RankingRequest& request, const std::string& token, std::function<void()> rebuilt) {
    Services* cloud = Cloud();
    if (!cloud || !cloud->database) {
        if (rebuilt) rebuilt();
        return EndFetch();
    }
    Ref<FetchDatabase> self = this;
    cloud->database->GetValueOnce(
        databaseRef.Child(kNode),
        [self, request, token, rebuilt](const DatabaseRead& read) -> std::function<void()> {
            auto result = std::make_shared<RankingResult>();
            result->error = read.error;
            if (read.error.empty()) *result = RankLeaderboard(read.snapshot, request);
            std::shared_ptr<ScaledRecords> records;
            if (!token.empty() && read.error.empty())
                records = std::make_shared<ScaledRecords>(ScaledRecordsOf(read.snapshot, request.countryCount));
            return [self, result, records, token, rebuilt] {
                if (!token.empty() && Cloud() && Cloud()->database)
                    WriteScaledRebuild(*Cloud()->database, records, token, [rebuilt](const std::string& error) {
                        if (!error.empty())
                            Debug::LogWarning("leaderboard: not rebuilt: " + error);
                        else
                            Debug::Log("leaderboard: the ranked records were rebuilt from the whole board");
                        if (rebuilt) rebuilt();
                    });
                else if (rebuilt)
                    rebuilt();
                FetchDatabase* store = self.get();
                if (!store) return;
                const auto total = static_cast<int64_t>(result->sorted.size());
                store->ApplyRanking(std::move(*result), total);
            };
        },
        LeaderboardReadBounds());
}

void FetchDatabase::ApplyRanking(RankingResult result, int64_t total) {
    if (result.unreadable > 0)
        Debug::LogWarning(std::to_string(result.unreadable) + " leaderboard records are not records and were left out");
    if (result.skipped > 0)
        Debug::LogWarning(std::to_string(result.skipped) +
                          " leaderboard entries were left out: not records, too large, or beyond the number a "
                          "leaderboard can hold");
    if (!result.error.empty()) {
        Debug::LogWarning("Error fetching data: " + result.error);
        EndFetch();
        return;
    }
    sortedPlayerInfoList = std::move(result.sorted);
    top3PlayersList = std::move(result.top3);
    if (result.myIndex >= 0) {
        myEntry = sortedPlayerInfoList[static_cast<size_t>(result.myIndex)];  // a query's answer holds only it
        upperEntriesList = std::move(result.upper);
        lowerEntriesList = std::move(result.lower);
        ConcatenateLists(upperEntriesList, myEntry, lowerEntriesList);
    } else {
        // The player is not in this ranking: an own row and neighbours from an earlier fetch (or
        // from the other tab) would list other rankings' records, with their ranks, under this
        // one's podium. The ranking's own first rows it is.
        FinalList = std::move(result.leading);
    }
    DataSender* screen = DataSender::Instance.get();
    const std::string failure = screen
                                    ? screen->UpdateLeaderboardUI(FinalList, top3PlayersList,
                                                                  static_cast<int>(std::min<int64_t>(total, INT32_MAX)))
                                    : "the leaderboard screen is not there";
    if (!failure.empty()) Debug::LogWarning("Error fetching data: " + failure);
    EndFetch();
}

void FetchDatabase::ConcatenateLists(const std::vector<PlayerInfo>& upperList, const std::optional<PlayerInfo>&,
                                     const std::vector<PlayerInfo>& lowerList) {
    FinalList.clear();
    FinalList.insert(FinalList.end(), upperList.begin(), upperList.end());
    if (myEntry) FinalList.push_back(*myEntry);
    FinalList.insert(FinalList.end(), lowerList.begin(), lowerList.end());
}

void FetchDatabase::EndFetch() {
    if (onFetchEnded) onFetchEnded();
}

}  // namespace wl
