#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchProcess.h"
#include "leaderboard/LeaderboardRanking.h"
#include "platform/services/database/DatabaseSnapshotText.h"

// Ranking a leaderboard of a million records as the fetch does on its worker: the node's text is
// read into a snapshot (children in key order), every record parsed, the rows stably sorted and
// cut around the player. The same document parsed and sorted by jq, as whole processes both, is
// the comparison.
namespace wl::bench {
namespace {

constexpr int kRecords = 1'000'000;
constexpr int kCountries = 250;

// One "leaderboard" node: device keys of 16 hex digits, names, scores up to a few thousand wins
// (many equal), countries and install dates, in the shape the game writes them.
const std::string& LeaderboardText() {
    static const std::string text = [] {
        std::mt19937_64 rng(20240315);
        std::string out;
        out.reserve(static_cast<size_t>(kRecords) * 128);
        out += '{';
        char record[256];
        for (int i = 0; i < kRecords; ++i) {
            const unsigned long long id = rng();
            const int score = static_cast<int>(rng() % 5000);
            const int country = static_cast<int>(rng() % kCountries);
            const int day = static_cast<int>(rng() % 28) + 1, month = static_cast<int>(rng() % 12) + 1;
            const int len =
                std::snprintf(record, sizeof record,
                              "%s\"%016llx\":{\"username\":\"Player%06d\",\"score\":%d,\"deviceID\":\"%016llx\","
                              "\"CountryNumber\":%d,\"since\":\"2024%02d%02d\"}",
                              i ? "," : "", id, i, score, id, country, month, day);
            out.append(record, static_cast<size_t>(len));
        }
        out += '}';
        return out;
    }();
    return text;
}

// The player's record: one from the middle of the document.
std::string MyDeviceId() {
    const std::string& text = LeaderboardText();
    const size_t at = text.find("\"deviceID\":\"", text.size() / 2) + 12;
    return text.substr(at, 16);
}

long ProcStatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
    return -1;
}

// Starts a new peak of the resident set at what is resident now; false where the kernel cannot.
bool ResetPeakResident() {
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    return static_cast<bool>(clear);
}

void BM_RankLeaderboard(benchmark::State& state) {
    const std::string& text = LeaderboardText();
    RankingRequest request;
    request.myDeviceID = MyDeviceId();
    request.fetchCount = "35";
    request.countryCount = kCountries;
    long peakKb = 0;
    bool peakKnown = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto snapshot = std::make_unique<DatabaseSnapshot>();
        snapshot->text = text;  // what the read hands over; the peak below counts it
        snapshot->exists = true;
        const long before = ProcStatusKb("VmRSS") - static_cast<long>(text.size() / 1024);
        peakKnown = peakKnown && ResetPeakResident();
        state.ResumeTiming();

        if (const std::string error = FillSnapshot(*snapshot); !error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        RankingResult result = RankLeaderboard(*snapshot, request);
        benchmark::DoNotOptimize(result);

        state.PauseTiming();
        if (result.myIndex < 0 || result.sorted.size() != static_cast<size_t>(kRecords)) {
            state.SkipWithError("the ranking lost records or the player");
            break;
        }
        peakKb = std::max(peakKb, ProcStatusKb("VmHWM") - before);
        result = {};
        snapshot.reset();
        state.ResumeTiming();
    }
    state.counters["document_MB"] = static_cast<double>(text.size()) / 1e6;
    if (peakKnown) {
        state.counters["peak_MB"] = static_cast<double>(peakKb) * 1024 / 1e6;
        state.counters["peak_per_document"] = static_cast<double>(peakKb) * 1024 / static_cast<double>(text.size());
    }
}
BENCHMARK(BM_RankLeaderboard)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same document in a file, for whole processes to read.
class DocumentFile {
public:
    DocumentFile()
        : path_(std::filesystem::temp_directory_path() / ("wl-bench-leaderboard-" + std::to_string(getpid()))) {
        std::ofstream out(path_, std::ios::binary);
        out << LeaderboardText();
        written_ = static_cast<bool>(out);
    }
    ~DocumentFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    bool written() const { return written_; }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
    bool written_ = false;
};

// The game's read-and-rank of the file (`woolly-rank`, which reads it, fills the snapshot and
// ranks it as the fetch does) against jq parsing and sorting it, `to_entries | sort_by(-.value.score)
// | length` (the count keeps jq from printing a million sorted entries, which the game never does):
// whole processes both, in turns. Each iteration's time is the game's; the ratio is jq's time over
// the game's, the median of the turns'.
void BM_RankFileAgainstJq(benchmark::State& state) {
    const DocumentFile file;
    if (!file.written()) return state.SkipWithError("cannot write the document");
    const std::vector<std::string> game{WL_RANK_PATH, file.path(), MyDeviceId()};
    const std::vector<std::string> jq{"jq", "to_entries | sort_by(-.value.score) | length", file.path()};
    std::vector<double> ratios;
    long gamePeakKb = 0, jqPeakKb = 0;
    double jqSeconds = 0;
    for (auto _ : state) {
        ProcessRun ours, theirs;
        try {
            ours = RunProcess(game);
            theirs = RunProcess(jq);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        state.SetIterationTime(ours.seconds);
        ratios.push_back(theirs.seconds / ours.seconds);
        jqSeconds += theirs.seconds;
        gamePeakKb = std::max(gamePeakKb, ours.peakKb);
        jqPeakKb = std::max(jqPeakKb, theirs.peakKb);
    }
    if (ratios.empty()) return;
    const double document = static_cast<double>(LeaderboardText().size());
    std::sort(ratios.begin(), ratios.end());
    state.counters["document_MB"] = document / 1e6;
    state.counters["peak_MB"] = static_cast<double>(gamePeakKb) * 1024 / 1e6;
    state.counters["peak_per_document"] = static_cast<double>(gamePeakKb) * 1024 / document;
    state.counters["jq_ms"] = jqSeconds / static_cast<double>(ratios.size()) * 1000;
    state.counters["jq_peak_MB"] = static_cast<double>(jqPeakKb) * 1024 / 1e6;
    state.counters["ratio"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_RankFileAgainstJq)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace wl::bench
