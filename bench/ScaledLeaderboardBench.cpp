#include <benchmark/benchmark.h>

#include "BenchBoard.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "leaderboard/FetchDatabase.h"
#include "leaderboard/LeaderboardRanking.h"
#include "leaderboard/ScaledLeaderboard.h"
#include "leaderboard/ScaledLeaderboardRebuild.h"
#include "platform/core/MainThread.h"
#include "platform/services/database/DatabaseQuery.h"
#include "platform/services/database/DatabaseSnapshotText.h"
#include "platform/services/database/DatabaseTree.h"

// An opening of the leaderboard at 1,000, 100,000 and 1,000,000 players, read whole (the node's
// text handed over, every record parsed and ranked) and read by query (the podium, the player's
// neighbourhood and the counts): the bytes each reads and the time each takes, with the rows
// and ranks both show compared. The database is an in-memory server that answers each query
// from records kept in rank order (a binary search and the answer's text), as an indexed
// database does; its answers are the text a REST server sends, so the client's work is all
// there is to measure beside it.
namespace wl::bench {
namespace {

constexpr int kCountries = 250;

struct Ranked {
    std::string code;
    std::string key;
    std::string json;
};

class IndexedServer final : public DatabaseRoot {
public:
    IndexedServer(int players, MainThreadQueue& queue) : queue_(queue) {
        const std::vector<LeaderboardEntry> board = BenchBoard(players, kCountries);
        whole_ = FetchDatabase::LeagueJson(board);
        for (const LeaderboardEntry& e : board) {
            const std::string json = RankedJson(e);
            global_.push_back({RankCode(e.score, e.deviceID), e.deviceID, json});
            country_.push_back({CountryRankCode(e.CountryNumber, e.score, e.deviceID), e.deviceID, json});
            records_[e.deviceID] = json;
            byKey_.push_back({e.deviceID, e.deviceID, e.ToJson()});
        }
        // The counts as submissions keep them (the ranked records are served from the index).
        for (const auto& [path, json] : ScaledSeed(board))
            if (path != scaled::kRanked) counts_.Set(path, json);
        const auto byCode = [](const Ranked& a, const Ranked& b) { return a.code < b.code; };
        std::sort(global_.begin(), global_.end(), byCode);
        std::sort(country_.begin(), country_.end(), byCode);
        std::sort(byKey_.begin(), byKey_.end(), byCode);
        middle_ = global_[global_.size() / 2].key;
    }

    const std::string& Middle() const { return middle_; }
    const std::string& Whole() const { return whole_; }

    DatabaseReference RootReference() const override { return {"memory://bench", ""}; }
    void GetValueOnce(const DatabaseReference& ref, DatabaseReader reader, const DatabaseReadBounds& bounds) override {
        Answer(reader, NodeText(ref.path), nullptr, bounds);
    }
    void QueryOnce(const DatabaseReference& ref, const DatabaseQuery& query, DatabaseReader reader,
                   const DatabaseReadBounds& bounds) override {
        // By key: the board's records or their ranked copies (keys without escapes, so their
        // text order is the query's).
        const bool byKey = query.orderBy == "$key";
        const auto& rows = byKey ? byKey_ : query.orderBy == "rank" ? global_ : country_;
        const bool board = ref.path == "leaderboard";
        const auto unquote = [](const std::string& bound) {
            return bound.size() >= 2 ? bound.substr(1, bound.size() - 2) : std::string();
        };
        auto from = query.startAt.empty()
                        ? rows.begin()
                        : std::lower_bound(rows.begin(), rows.end(), unquote(query.startAt),
                                           [](const Ranked& r, const std::string& c) { return r.code < c; });
        auto to = query.endAt.empty()
                      ? rows.end()
                      : std::upper_bound(rows.begin(), rows.end(), unquote(query.endAt),
                                         [](const std::string& c, const Ranked& r) { return c < r.code; });
        if (to < from) to = from;
        if (query.limitToFirst > 0 && to - from > query.limitToFirst) to = from + query.limitToFirst;
        if (query.limitToLast > 0 && to - from > query.limitToLast) from = to - query.limitToLast;
        std::string text = "{";
        for (auto it = from; it != to; ++it)
            text += (text.size() > 1 ? ",\"" : "\"") + it->key +
                    "\":" + (byKey && !board ? records_.at(it->key) : it->json);
        Answer(reader, text.size() > 1 ? text + "}" : "null", &query, bounds);
    }
    void GetVersioned(const DatabaseReference&, std::function<void(DatabaseVersioned)> done) override {
        queue_.Post([done] { done({"not served here", "", ""}); });
    }
    void SetIfVersion(const DatabaseReference&, std::string, std::string,
                      std::function<void(DatabaseConditionalWrite)> done) override {
        queue_.Post([done] { done({"not served here"}); });
    }
    void SetRawJsonValue(const DatabaseReference&, std::string, std::function<void(std::string)> done) override {
        queue_.Post([done] { done("not served here"); });
    }
    void SeedIfMissing(const DatabaseReference&, std::string) override {}
    int PendingRequests() const override { return 0; }

    size_t bytesServed = 0;

private:
    std::string NodeText(const std::string& path) const {
        if (path == "leaderboard") return whole_;
        const std::string ranked = std::string(scaled::kRanked) + "/";
        if (path.rfind(ranked, 0) == 0) {
            const auto found = records_.find(path.substr(ranked.size()));
            return found == records_.end() ? "null" : found->second;
        }
        return counts_.NodeText(path);
    }
    // The reader runs here, as a worker would run it; its continuation comes on the queue.
    void Answer(const DatabaseReader& reader, std::string text, const DatabaseQuery* query,
                const DatabaseReadBounds& bounds) {
        bytesServed += text.size();
        queue_.Post(ReadText(reader, std::move(text), query, bounds));
    }

    MainThreadQueue& queue_;
    std::string whole_, middle_;
    DatabaseTree counts_;
    std::vector<Ranked> global_, country_, byKey_;  // byKey_: the board's records
    std::map<std::string, std::string> records_;
};

// Both readings of the same opening; the counters say what each read and whether they agree.
void BM_LeaderboardOpening(benchmark::State& state) {
    MainThreadQueue queue;
    IndexedServer server(static_cast<int>(state.range(0)), queue);
    const RankingRequest request{false, 0, server.Middle(), "35", kCountries};
    using Clock = std::chrono::steady_clock;
    double wholeSeconds = 0, scaledSeconds = 0;
    size_t scaledBytes = 0;
    bool same = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        DatabaseSnapshot snapshot;
        snapshot.text = server.Whole();  // what the whole read hands over
        FillSnapshot(snapshot);
        const RankingResult whole = RankLeaderboard(snapshot, request);
        const auto wholeDone = Clock::now();
        std::optional<ScaledOpening> opening;
        OpenScaledLeaderboard(server, request, [&](ScaledOpening o) { opening = std::move(o); });
        while (!opening) queue.Drain();
        const auto scaledDone = Clock::now();
        wholeSeconds += std::chrono::duration<double>(wholeDone - start).count();
        scaledSeconds += std::chrono::duration<double>(scaledDone - wholeDone).count();
        state.SetIterationTime(std::chrono::duration<double>(scaledDone - wholeDone).count());
        scaledBytes = opening->bytesRead;
        same = same && SameScreen(*opening, whole);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["whole_KiB"] = static_cast<double>(server.Whole().size()) / 1024;
    state.counters["whole_ms"] = wholeSeconds / n * 1000;
    state.counters["query_KiB"] = static_cast<double>(scaledBytes) / 1024;
    state.counters["query_ms"] = scaledSeconds / n * 1000;
    state.counters["same_ranks"] = same ? 1 : 0;
}
BENCHMARK(BM_LeaderboardOpening)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wl::bench
