// The leaderboard read by query gives the screen the same rows and ranks as the whole read, on
// boards with ties at the player's score, the player first, last, alone or absent, on both tabs;
// falls back to the whole read where its counts cannot be trusted; and a board that older
// clients filled is rebuilt once from a whole read, also by clients racing to do it.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "leaderboard/LeaderboardRanking.h"
#include "leaderboard/ScaledLeaderboard.h"
#include "leaderboard/ScaledLeaderboardRebuild.h"
#include "platform/core/MainThread.h"
#include "platform/services/ServiceTestSupport.h"
#include "platform/services/database/DatabaseSnapshotText.h"
#include "platform/services/database/FakeDatabaseRoot.h"
#include "platform/system/WallClock.h"

namespace wl {
namespace {

constexpr int kCountries = 10;

struct Board {
    MainThreadQueue queue;
    FakeDatabaseRoot db{queue};
    std::vector<LeaderboardEntry> entries;

    // A board built from the whole (empty) board before anyone submitted.
    explicit Board(bool built = true) {
        if (built) db.Put(scaled::kMeta, R"({"built":true,"count":0})");
    }

    // A record as an older client writes it: under "leaderboard" only.
    void PutOld(const LeaderboardEntry& entry) {
        db.Put("leaderboard/" + entry.deviceID, entry.ToJson());
        entries.push_back(entry);
    }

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

    // What a client does when an opening says the scaled records need rebuilding: claims the
    // rebuild, reads the board whole and, holding the claim, writes the records rebuilt from it.
    // Started for several clients before any answer arrives, they race.
    struct Rebuilder {
        std::string token;
        std::optional<bool> claimed;
        std::optional<std::string> result;  // how the rebuild ended ("" when built)
        ScaledRecords records;
    };
    void StartRebuild(const std::shared_ptr<Rebuilder>& client, int64_t now = 1000) {
        ClaimScaledRebuild(db, client->token, now, [this, client](bool mine, std::string error) {
            EXPECT_EQ(error, "");
            client->claimed = mine;
            if (!mine) return;
            db.GetValueOnce(
                db.RootReference().Child("leaderboard"),
                [this, client](const DatabaseRead& read) -> std::function<void()> {
                    auto records = std::make_shared<ScaledRecords>(ScaledRecordsOf(read.snapshot, kCountries));
                    return [this, client, records] {
                        client->records = *records;
                        WriteScaledRebuild(db, records, client->token, [client](std::string e) { client->result = e; });
                    };
                },
                LeaderboardReadBounds());
        });
    }
    std::shared_ptr<Rebuilder> Rebuild(const std::string& token = "client-a") {
        auto client = std::make_shared<Rebuilder>();
        client->token = token;
        StartRebuild(client);
        EXPECT_TRUE(test::DrainUntil(queue, [&] { return client->result.has_value() || client->claimed == false; }));
        return client;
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
    struct Case {
        const char* what;
        std::function<void(FakeDatabaseRoot&)> spoil;
        bool rebuild;  // the whole read should rebuild the scaled records
    };
    const std::vector<Case> cases = {
        {"no ranked records yet", [](FakeDatabaseRoot& db) { db.Put("leaderboard_meta", "null"); }, true},
        {"counts kept by submissions only, never built from the board",
         [](FakeDatabaseRoot& db) { db.Put("leaderboard_meta/built", "null"); }, true},
        {"built, but hostile", [](FakeDatabaseRoot& db) { db.Put("leaderboard_meta/built", "\"yes\""); }, true},
        {"an older client's record the counts do not know",
         [](FakeDatabaseRoot& db) { db.Put("leaderboard_counts/buckets/0", "7"); }, true},
        {"a ranked record whose rank says another score",
         [](FakeDatabaseRoot& db) {
             db.Put("leaderboard_ranked/b",
                    R"({"username":"B","score":100,"deviceID":"b","CountryNumber":1,"since":"","rank":"x",)"
                    R"("countryRank":"y"})");
         },
         false},
        {"counts that are not counts", [](FakeDatabaseRoot& db) { db.Put("leaderboard_counts/buckets/0", "\"many\""); },
         true},
        {"counts that would overflow the sum",
         [](FakeDatabaseRoot& db) { db.Put("leaderboard_counts/buckets/9", "9223372036854775807"); }, true},
        {"the database fails", [](FakeDatabaseRoot& db) { db.FailReads("offline"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        for (const auto& e : {Entry("a", 5), Entry("b", 4), Entry("me", 4)}) board.Submit(e);
        c.spoil(board.db);
        const ScaledOpening opening = board.Scaled({false, 1, "me", "35", kCountries});
        EXPECT_TRUE(opening.fallBack);
        EXPECT_EQ(opening.rebuild, c.rebuild);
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
    // The views' reads, and the few records of the board compared with their ranked copies.
    EXPECT_LE(opening.requests, 12);
}

// An older client's board of every shape, with records no client of this game writes.
std::vector<LeaderboardEntry> OldBoard(Board& board) {
    std::mt19937 rng(11);
    for (int i = 0; i < 80; ++i)
        board.PutOld(Entry("old" + std::to_string(rng() % 100000), static_cast<int64_t>(rng() % 9),
                           static_cast<int32_t>(rng() % 3)));
    board.PutOld(Entry("7", 4));  // an integer key sorts first among the tied
    board.PutOld(Entry("me", 4, 2));
    return board.entries;
}

void ExpectEveryScreenTheSame(Board& board, const std::vector<LeaderboardEntry>& players) {
    for (const LeaderboardEntry& e : players)
        for (const bool local : {false, true}) {
            SCOPED_TRACE(e.deviceID + (local ? " country tab" : " global tab"));
            ExpectSameScreen(board, {local, e.CountryNumber, e.deviceID, "3", kCountries});
        }
}

TEST(ScaledLeaderboardRebuild, AnOlderClientsBoardIsRebuiltOnceThenReadByQuery) {
    Board board(false);
    const auto players = OldBoard(board);
    // Children an older or a hostile client left: not records, and a record under another
    // device's key (its rank could not be checked); wrong-typed fields read as the whole read
    // reads them.
    board.db.Put("leaderboard/junk", "7");
    board.db.Put("leaderboard/list", "[1,2]");
    board.db.Put("leaderboard/thief", Entry("someone-else", 9).ToJson());
    board.db.Put("leaderboard/odd", R"({"username":5,"score":"many","deviceID":"odd","CountryNumber":9999})");
    const RankingRequest me{false, 2, "me", "3", kCountries};
    const ScaledOpening first = board.Scaled(me);
    ASSERT_TRUE(first.fallBack);
    ASSERT_TRUE(first.rebuild);

    const auto client = board.Rebuild();
    ASSERT_EQ(client->claimed, true);
    EXPECT_EQ(client->result, "");
    EXPECT_EQ(client->records.count, static_cast<int64_t>(players.size()) + 1);  // with "odd"
    EXPECT_EQ(client->records.leftOut, 3u);
    EXPECT_EQ(board.db.Get(scaled::kRebuild), "null");  // the claim is given up

    // The whole read of the records a rebuild can take, against every reading by query.
    board.db.Put("leaderboard/thief", "null");
    ExpectEveryScreenTheSame(board, players);
    // Later submissions keep the rebuilt records, and a second rebuild is not needed.
    board.Submit(Entry("me", 8, 2));
    board.Submit(Entry("newcomer", 4, 1));
    ExpectSameScreen(board, me);
    EXPECT_FALSE(board.Scaled(me).rebuild);
}

// Older clients keep writing after a rebuild, under "leaderboard" only, and a ranked record may be
// written without its counts: the openings find it (at once among the first keys, the podium or
// the neighbourhood; elsewhere once the sweep over the keys reaches it) and ask for a rebuild,
// after which every screen is the whole read's again.
TEST(ScaledLeaderboardRebuild, StaleRankedRecordsAreFoundAndRebuilt) {
    struct Case {
        const char* what;
        std::function<void(Board&)> spoil;
        bool atOnce;  // the first opening finds it
    };
    const auto hidden = [](Board& board, const LeaderboardEntry& entry) {
        board.PutOld(entry);
        board.db.Put("leaderboard_ranked/" + entry.deviceID, RankedJson(entry));  // no counts moved
    };
    const std::vector<Case> cases = {
        {"an older client's new record among the first keys", [](Board& b) { b.PutOld(Entry("dev0999", 7)); }, true},
        {"an older client's new record far into the keys", [](Board& b) { b.PutOld(Entry("dev1140x", 3)); }, false},
        {"an older client's record with a new score", [](Board& b) { b.PutOld(Entry("dev1100", 39)); }, false},
        {"an older client's record with a new name",
         [](Board& b) {
             LeaderboardEntry renamed = Entry("dev1130", 10);
             renamed.username = "renamed";
             b.PutOld(renamed);
         },
         false},
        {"a record gone from the board, its ranked copy left",
         [](Board& b) { b.db.Put("leaderboard/dev1150", "null"); }, false},
        {"a ranked record on the podium the counts do not count",
         [hidden](Board& b) { hidden(b, Entry("dev1159y", 900)); }, true},
        {"a ranked record tied with the player above it, the counts not counting it",
         [hidden](Board& b) { hidden(b, Entry("dev1119z", 0)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        for (int i = 0; i < 160; ++i) board.Submit(Entry("dev" + std::to_string(1000 + i), i % 40));
        const RankingRequest me{false, 1, "dev1120", "3", kCountries};
        ASSERT_FALSE(board.Scaled(me).fallBack);
        c.spoil(board);
        // The sweep covers every key in (160 + 1) / 15 openings, from wherever it stands.
        int openings = 0;
        ScaledOpening opening;
        do {
            opening = board.Scaled(me);
            ++openings;
        } while (!opening.rebuild && openings < 14);
        EXPECT_TRUE(opening.rebuild) << opening.error;
        if (c.atOnce) {
            EXPECT_EQ(openings, 1);
        }
        ASSERT_EQ(board.Rebuild()->result, "");
        for (const char* id : {"dev1120", "dev1000", "dev1159", "dev0999"}) {
            SCOPED_TRACE(id);
            ExpectSameScreen(board, {false, 1, id, "3", kCountries});
        }
    }
}

TEST(ScaledLeaderboardRebuild, ClientsRacingToRebuildLeaveExactRecords) {
    Board board(false);
    const auto players = OldBoard(board);
    std::vector<std::shared_ptr<Board::Rebuilder>> clients;
    for (const char* token : {"a#1", "b#1", "c#1"}) {
        clients.push_back(std::make_shared<Board::Rebuilder>());
        clients.back()->token = token;
        board.StartRebuild(clients.back());
    }
    ASSERT_TRUE(test::DrainUntil(board.queue, [&] {
        return std::all_of(clients.begin(), clients.end(),
                           [](const auto& c) { return c->claimed == false || c->result.has_value(); });
    }));
    const auto rebuilt =
        std::count_if(clients.begin(), clients.end(), [](const auto& c) { return c->claimed == true; });
    EXPECT_EQ(rebuilt, 1);
    for (const auto& c : clients)
        if (c->claimed == true) {
            EXPECT_EQ(c->result, "");
        }
    // The counts are those of the board, exactly, and every screen is the whole read's.
    DatabaseSnapshot whole;
    whole.text = board.db.Get("leaderboard");
    ASSERT_EQ(FillSnapshot(whole), "");
    const ScaledRecords expected = ScaledRecordsOf(whole, kCountries);
    EXPECT_EQ(board.db.Get(scaled::kCounts), expected.counts);
    EXPECT_EQ(board.db.Get(scaled::kCountryCounts), expected.countryCounts);
    ExpectEveryScreenTheSame(board, players);
}

TEST(ScaledLeaderboardRebuild, WritesDuringARebuildAreNeverLostFromTheCounts) {
    {
        SCOPED_TRACE("a submission while the claim stands leaves the scaled records to the rebuild");
        Board board(false);
        OldBoard(board);
        bool claimed = false;
        ClaimScaledRebuild(board.db, "a#1", 1000, [&](bool mine, std::string) { claimed = mine; });
        ASSERT_TRUE(test::DrainUntil(board.queue, [&] { return claimed; }));
        const auto submitAt = [&](int64_t seconds) {
            WallClock::SetSource([seconds] { return WallClock::TimePoint(std::chrono::seconds(seconds)); });
            std::optional<std::string> error;
            SubmitScaledRecord(board.db, Entry("me", 6, 2), [&](std::string e) { error = e; });
            EXPECT_TRUE(test::DrainUntil(board.queue, [&] { return error.has_value(); }));
            return error.value_or("no answer");
        };
        EXPECT_NE(submitAt(1010), "");
        EXPECT_EQ(board.db.Get(std::string(scaled::kRanked) + "/me"), "null");
        // Counted all the same, so the rebuild's mark fails and the next opening reads it.
        EXPECT_EQ(board.db.Get(scaled::kMetaSubmissions), "1");
        // A claim left behind by a client that vanished blocks nobody once its lease is over.
        EXPECT_EQ(submitAt(1000 + scaled::kRebuildLeaseSeconds + 1), "");
        EXPECT_NE(board.db.Get(std::string(scaled::kRanked) + "/me"), "null");
    }
    {
        SCOPED_TRACE("a submission that began before the claim and ended after the whole read");
        Board board(false);
        auto players = OldBoard(board);
        auto client = std::make_shared<Board::Rebuilder>();
        client->token = "a#1";
        board.StartRebuild(client);
        ASSERT_TRUE(test::DrainUntil(board.queue, [&] { return client->claimed.has_value(); }));
        // Once the rebuild has read the board and the version of the records' mark, a record
        // and its upkeep land (a submission past its look at the claim).
        board.db.Hold();
        ASSERT_TRUE(test::DrainUntil(board.queue, [&] { return !client->records.ranked.empty(); }));
        ASSERT_GT(board.db.Held(), 0);
        const LeaderboardEntry late = Entry("late", 3, 1);
        board.db.Put("leaderboard/late", late.ToJson());
        board.db.Put(scaled::kMetaSubmissions, "1");
        players.push_back(late);
        board.db.Release();
        ASSERT_TRUE(test::DrainUntil(board.queue, [&] { return client->result.has_value(); }));
        EXPECT_NE(*client->result, "");
        // Not marked built: the next opening rebuilds, with the late record.
        const RankingRequest request{false, 1, "late", "3", kCountries};
        ASSERT_TRUE(board.Scaled(request).rebuild);
        EXPECT_EQ(board.Rebuild("b#1")->result, "");
        ExpectEveryScreenTheSame(board, players);
    }
}

TEST(ScaledLeaderboardRebuild, AClaimStandsOnlyWhileItIsFreshAndWellFormed) {
    struct Case {
        const char* what;
        std::string claim;
        bool mine;
    };
    const std::vector<Case> cases = {
        {"none", "null", true},
        {"another client's, fresh", R"({"by":"b#1","at":900})", false},
        {"this client's own", R"({"by":"a#1","at":900})", true},
        {"another client's, from before the lease", R"({"by":"b#1","at":399})", true},
        {"from a clock far ahead", R"({"by":"b#1","at":99999999})", true},
        {"without a time", R"({"by":"b#1"})", true},
        {"not a claim", "[1,2,3]", true},
        {"too long to be one", R"({"by":")" + std::string(5000, 'x') + R"(","at":900})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board(false);
        board.db.Put(scaled::kRebuild, c.claim);
        const std::string stored = board.db.Get(scaled::kRebuild);
        std::optional<bool> mine;
        ClaimScaledRebuild(board.db, "a#1", 1000, [&](bool m, std::string error) {
            EXPECT_EQ(error, "");
            mine = m;
        });
        ASSERT_TRUE(test::DrainUntil(board.queue, [&] { return mine.has_value(); }));
        EXPECT_EQ(*mine, c.mine);
        if (!c.mine) {
            EXPECT_EQ(board.db.Get(scaled::kRebuild), stored);
        }
    }
    {
        SCOPED_TRACE("a rebuild taken over while it writes marks nothing; the one that took over does");
        Board board(false);
        const auto players = OldBoard(board);
        auto slow = std::make_shared<Board::Rebuilder>();
        slow->token = "a#1";
        board.StartRebuild(slow, 1000);
        ASSERT_TRUE(test::DrainUntil(board.queue, [&] { return !slow->records.ranked.empty(); }));
        auto next = std::make_shared<Board::Rebuilder>();
        next->token = "b#1";
        board.StartRebuild(next, 1000 + scaled::kRebuildLeaseSeconds + 1);
        ASSERT_TRUE(test::DrainUntil(board.queue, [&] { return slow->result && next->result; }));
        EXPECT_EQ(*slow->result, "another client took the rebuild over");
        EXPECT_EQ(*next->result, "");
        ExpectEveryScreenTheSame(board, players);
    }
}

}  // namespace
}  // namespace wl
