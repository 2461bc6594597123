// The leaderboard read by query gives the screen the same rows and ranks as the whole read, on
// boards with ties at the player's score, the player first, last, alone or absent, on both tabs;
// and falls back to the whole read where its counts cannot be trusted.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "leaderboard/LeaderboardRanking.h"
#include "leaderboard/ScaledLeaderboard.h"
#include "platform/core/MainThread.h"
#include "platform/services/ServiceTestSupport.h"
#include "platform/services/database/DatabaseSnapshotText.h"
#include "platform/services/database/FakeDatabaseRoot.h"

namespace wl {
namespace {

constexpr int kCountries = 10;

struct Board {
    MainThreadQueue queue;
    FakeDatabaseRoot db{queue};
    std::vector<LeaderboardEntry> entries;

    // Each record as the game submits it: the record itself and its scaled records.
    void Submit(const LeaderboardEntry& entry) {
        db.Put("leaderboard/" + entry.deviceID, entry.ToJson());
        std::optional<std::string> error;
        SubmitScaledRecord(db, entry, [&](std::string e) { error = e; });
        ASSERT_TRUE(test::DrainUntil(queue, [&] { return error.has_value(); }));
        ASSERT_EQ(*error, "");
        entries.push_back(entry);
    }

    RankingResult Whole(const RankingRequest& request) {
        DatabaseSnapshot snapshot;
        snapshot.text = db.Get("leaderboard");
        EXPECT_EQ(FillSnapshot(snapshot), "");
        return RankLeaderboard(snapshot, request);
    }

    ScaledOpening Scaled(const RankingRequest& request) {
        std::optional<ScaledOpening> opening;
        OpenScaledLeaderboard(db, request, [&](ScaledOpening o) { opening = std::move(o); });
        EXPECT_TRUE(test::DrainUntil(queue, [&] { return opening.has_value(); }));
        return opening.value_or(ScaledOpening{"no answer"});
    }
};

std::vector<std::string> Rows(const std::vector<PlayerInfo>& rows) {
    std::vector<std::string> out;
    for (const PlayerInfo& p : rows)
        out.push_back(std::to_string(p.position) + " " + p.deviceID + " " + std::to_string(p.score));
    return out;
}

// What the screen shows from a ranking must be the same, row by row.
void ExpectSameScreen(Board& board, const RankingRequest& request) {
    const RankingResult whole = board.Whole(request);
    const ScaledOpening scaled = board.Scaled(request);
    ASSERT_EQ(scaled.error, "");
    ASSERT_FALSE(scaled.fallBack);
    EXPECT_EQ(Rows(scaled.result.top3), Rows(whole.top3));
    EXPECT_EQ(scaled.total, static_cast<int64_t>(whole.sorted.size()));
    ASSERT_EQ(scaled.result.myIndex >= 0, whole.myIndex >= 0);
    EXPECT_EQ(Rows(scaled.result.leading), Rows(whole.leading));
    if (whole.myIndex < 0) return;
    EXPECT_EQ(Rows(scaled.result.upper), Rows(whole.upper));
    EXPECT_EQ(Rows(scaled.result.lower), Rows(whole.lower));
    EXPECT_EQ(scaled.result.sorted.at(0).position, whole.sorted[static_cast<size_t>(whole.myIndex)].position);
}

LeaderboardEntry Entry(std::string id, int64_t score, int32_t country = 1) {
    return {"name-" + id, score, std::move(id), country, "20240101"};
}

TEST(ScaledLeaderboard, EveryPlayerSeesTheRanksOfTheWholeRead) {
    struct Case {
        const char* what;
        std::vector<LeaderboardEntry> board;
        std::string fetchCount;
    };
    std::vector<Case> cases = {
        {"alone", {Entry("me", 3)}, "35"},
        {"ties at every score, a small neighbourhood",
         {Entry("a", 5), Entry("b", 5, 2), Entry("c", 5), Entry("d", 5), Entry("e", 5, 2), Entry("f", 7), Entry("g", 1),
          Entry("10", 5), Entry("2", 5), Entry("h", 5, 2)},
         "2"},
        {"one neighbour", {Entry("a", 9), Entry("b", 4), Entry("c", 4), Entry("d", 0)}, "1"},
    };
    // A random board with many ties and countries.
    std::mt19937 rng(7);
    Case big{"a random board", {}, "4"};
    for (int i = 0; i < 120; ++i)
        big.board.push_back(Entry("dev" + std::to_string(rng() % 1000000), static_cast<int64_t>(rng() % 12),
                                  static_cast<int32_t>(rng() % 4)));
    cases.push_back(big);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        for (const LeaderboardEntry& e : c.board) board.Submit(e);
        // A later submission moves the player's counts: one more win for the first of them.
        LeaderboardEntry again = c.board.front();
        again.score += 1;
        board.Submit(again);
        for (const LeaderboardEntry& e : c.board)
            for (const bool local : {false, true}) {
                SCOPED_TRACE(e.deviceID + (local ? " country tab" : " global tab"));
                ExpectSameScreen(board, {local, e.CountryNumber, e.deviceID, c.fetchCount, kCountries});
            }
        SCOPED_TRACE("a player without a record");
        ExpectSameScreen(board, {false, 1, "nobody", c.fetchCount, kCountries});
    }
}

TEST(ScaledLeaderboard, FallsBackWhereItsRecordsCannotBeTrusted) {
    const std::vector<std::pair<const char*, std::function<void(FakeDatabaseRoot&)>>> cases = {
        {"no ranked records yet", [](FakeDatabaseRoot& db) { db.Put("leaderboard_meta", "null"); }},
        {"an older client's record the counts do not know",
         [](FakeDatabaseRoot& db) { db.Put("leaderboard_counts/buckets/0", "7"); }},
        {"a ranked record whose rank says another score",
         [](FakeDatabaseRoot& db) {
             db.Put("leaderboard_ranked/b",
                    R"({"username":"B","score":100,"deviceID":"b","CountryNumber":1,"since":"","rank":"x",)"
                    R"("countryRank":"y"})");
         }},
        {"counts that are not counts",
         [](FakeDatabaseRoot& db) { db.Put("leaderboard_counts/buckets/0", "\"many\""); }},
        {"counts that would overflow the sum",
         [](FakeDatabaseRoot& db) { db.Put("leaderboard_counts/buckets/9", "9223372036854775807"); }},
        {"the database fails", [](FakeDatabaseRoot& db) { db.FailReads("offline"); }},
    };
    for (const auto& [what, spoil] : cases) {
        SCOPED_TRACE(what);
        Board board;
        for (const auto& e : {Entry("a", 5), Entry("b", 4), Entry("me", 4)}) board.Submit(e);
        spoil(board.db);
        const ScaledOpening opening = board.Scaled({false, 1, "me", "35", kCountries});
        EXPECT_TRUE(opening.fallBack);
        EXPECT_NE(opening.error, "");
    }
}

TEST(ScaledLeaderboard, AnOpeningReadsTheViewsNotTheBoard) {
    Board board;
    for (int i = 0; i < 400; ++i) board.Submit(Entry("dev" + std::to_string(1000 + i), i % 40));
    const ScaledOpening opening = board.Scaled({false, 1, "dev1200", "35", kCountries});
    ASSERT_EQ(opening.error, "");
    EXPECT_EQ(opening.total, 400);
    EXPECT_LT(opening.bytesRead, board.db.Get("leaderboard").size() / 2);
    EXPECT_LE(opening.requests, 8);
}

}  // namespace
}  // namespace wl
