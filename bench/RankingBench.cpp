#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "leaderboard/LeaderboardRanking.h"
#include "platform/services/database/DatabaseSnapshotText.h"

extern char** environ;

// Ranking a leaderboard of a million records as the fetch does on its worker: the node's text is
// read into a snapshot (children in key order), every record parsed, the rows stably sorted and
// cut around the player. The same document sorted by jq is the comparison.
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

// jq 'to_entries | sort_by(-.value.score)' over the same document, as a whole process: its wall
// time and its peak resident set.
void BM_RankLeaderboardJq(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / ("wl-bench-leaderboard-" + std::to_string(getpid()));
    {
        std::ofstream out(path, std::ios::binary);
        out << LeaderboardText();
        if (!out) {
            state.SkipWithError("cannot write the document for jq");
            return;
        }
    }
    std::string program = "jq", filter = "to_entries | sort_by(-.value.score)", file = path.string();
    std::vector<char*> args{program.data(), filter.data(), file.data(), nullptr};
    long peakKb = 0;
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int failed = posix_spawnp(&pid, "jq", &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed) {
            state.SkipWithError("jq is not installed");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("jq failed");
            break;
        }
        state.SetIterationTime(took.count());
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    state.counters["document_MB"] = static_cast<double>(LeaderboardText().size()) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peakKb) * 1024 / 1e6;
}
BENCHMARK(BM_RankLeaderboardJq)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace wl::bench
