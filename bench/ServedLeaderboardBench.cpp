#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include "BenchBoard.h"
#include "app/DevDatabaseServer.h"
#include "leaderboard/FetchDatabase.h"
#include "leaderboard/ScaledLeaderboardRebuild.h"
#include "platform/core/MainThread.h"
#include "platform/services/database/LocalDatabase.h"
#include "platform/services/database/RestDatabase.h"

// An opening of the leaderboard at 1,000, 100,000 and 1,000,000 players against the databases
// the game really speaks to: the development server (scripts/database-dev-server.py, over HTTP
// on this machine, its queries answered from its sorted indexes) and the embedded database (the
// default setup). Each opening is read whole (the node fetched, parsed and ranked on a worker, as
// the game does) and by query; the counters give the bytes each read, the wall time from the
// first request to the ranked screen, the CPU this process spent on it (the dev server runs in
// its own process; the embedded database's work is this process's) and whether both show the
// same rows and ranks. The database holds the board as submissions leave it: the records and
// their scaled records.
namespace wl::bench {
namespace {

constexpr int kCountries = 250;

std::string TreeText(const std::vector<LeaderboardEntry>& board) {
    std::string text = "{\"leaderboard\":" + FetchDatabase::LeagueJson(board);
    for (const auto& [path, json] : ScaledSeed(board)) text += ",\"" + path + "\":" + json;
    return text + "}";
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Drains the main-thread queue until `done`, as the frame loop would.
template <class Done>
void DrainUntil(MainThreadQueue& queue, Done done) {
    while (!done()) {
        queue.Drain();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

struct WholeRead {
    RankingResult result;
    size_t bytes = 0;
};

WholeRead ReadWhole(DatabaseRoot& db, MainThreadQueue& queue, const RankingRequest& request) {
    std::optional<WholeRead> read;
    db.GetValueOnce(
        db.RootReference().Child("leaderboard"),
        [&read, request](const DatabaseRead& r) -> std::function<void()> {
            auto whole = std::make_shared<WholeRead>();
            whole->bytes = r.snapshot.text.size();
            whole->result.error = r.error;
            if (r.error.empty()) whole->result = RankLeaderboard(r.snapshot, request);
            return [&read, whole] { read = std::move(*whole); };
        },
        LeaderboardReadBounds());
    DrainUntil(queue, [&] { return read.has_value(); });
    return std::move(*read);
}

ScaledOpening ReadByQuery(DatabaseRoot& db, MainThreadQueue& queue, const RankingRequest& request) {
    std::optional<ScaledOpening> opening;
    OpenScaledLeaderboard(db, request, [&](ScaledOpening o) { opening = std::move(o); });
    DrainUntil(queue, [&] { return opening.has_value(); });
    return std::move(*opening);
}

enum Backend { kDevServer = 0, kEmbedded = 1 };

void BM_LeaderboardOpeningServed(benchmark::State& state) {
    const auto backend = static_cast<Backend>(state.range(0));
    const int players = static_cast<int>(state.range(1));
    const std::vector<LeaderboardEntry> board = BenchBoard(players, kCountries);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("woolly-served-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string tree = TreeText(board);
    MainThreadQueue queue;
    std::unique_ptr<test::DevDatabaseServer> server;
    std::unique_ptr<DatabaseRoot> db;
    if (backend == kDevServer) {
        WriteFile(dir / "tree.json", tree);
        server = std::make_unique<test::DevDatabaseServer>(
            dir, dir / "tree.json",
            std::vector<std::string>{"--rules", WL_SOURCE_DIR "/scripts/database-dev-rules.json"},
            std::chrono::minutes(10));
        if (server->url().empty()) return state.SkipWithError("the development server did not start");
        db = std::make_unique<RestDatabase>(RestDatabaseOptions{server->url(), "", std::chrono::seconds(600)}, queue);
    } else {
        WriteFile(LocalDatabase::TreeFile(dir), tree);
        db = std::make_unique<LocalDatabase>(dir, queue);
    }
    // The player in the middle of the board.
    std::vector<LeaderboardEntry> ranked = board;
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
    const RankingRequest request{false, 0, ranked[ranked.size() / 2].deviceID, "35", kCountries};
    // Once before the timing: the embedded database loads its file, the server builds its indexes.
    if (ReadWhole(*db, queue, request).result.sorted.size() != board.size()) {
        std::filesystem::remove_all(dir);
        return state.SkipWithError(
            ("the database does not hold the board (" + std::to_string(tree.size() >> 20) + " MiB of tree)").c_str());
    }
    ReadByQuery(*db, queue, request);

    using Clock = std::chrono::steady_clock;
    double wholeSeconds = 0, wholeCpu = 0, querySeconds = 0, queryCpu = 0;
    size_t wholeBytes = 0, queryBytes = 0;
    bool same = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpu0 = CpuSeconds();
        const WholeRead whole = ReadWhole(*db, queue, request);
        const auto wholeDone = Clock::now();
        const double cpu1 = CpuSeconds();
        // The heap the whole read left (a million records parsed and freed on the database's
        // workers) is settled before the opening by query is timed: the allocator would otherwise
        // charge the query for merging it, and a game that reads by query never leaves such a heap.
        malloc_trim(0);
        const auto queryStart = Clock::now();
        const double cpu1b = CpuSeconds();
        const ScaledOpening opening = ReadByQuery(*db, queue, request);
        const auto queryDone = Clock::now();
        const double cpu2 = CpuSeconds();
        wholeSeconds += std::chrono::duration<double>(wholeDone - start).count();
        querySeconds += std::chrono::duration<double>(queryDone - queryStart).count();
        wholeCpu += cpu1 - cpu0;
        queryCpu += cpu2 - cpu1b;
        state.SetIterationTime(std::chrono::duration<double>(queryDone - queryStart).count());
        wholeBytes = whole.bytes;
        queryBytes = opening.bytesRead;
        same = same && whole.result.error.empty() && SameScreen(opening, whole.result);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["whole_KiB"] = static_cast<double>(wholeBytes) / 1024;
    state.counters["whole_ms"] = wholeSeconds / n * 1000;
    state.counters["whole_cpu_ms"] = wholeCpu / n * 1000;
    state.counters["query_KiB"] = static_cast<double>(queryBytes) / 1024;
    state.counters["query_ms"] = querySeconds / n * 1000;
    state.counters["query_cpu_ms"] = queryCpu / n * 1000;
    state.counters["same_ranks"] = same ? 1 : 0;
    db.reset();
    server.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LeaderboardOpeningServed)
    ->ArgNames({"embedded", "players"})
    ->ArgsProduct({{kDevServer, kEmbedded}, {1000, 10000, 100000, 1000000}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wl::bench
