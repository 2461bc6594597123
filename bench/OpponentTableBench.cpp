#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchProcess.h"

// The opponents' strength table: every autoplay strategy against an opponent policy, seeds 1 to
// 6 with 50 guest matches each, each seed a game of its own in a fresh data directory, as
// `woolly-lanes --headless --autoplay --autoplay-strategy S --matches 50 --seed N` plays them.
// The counters are the player's wins; the time is what the 300 matches took.
namespace wl::bench {
namespace {

constexpr int kSeeds = 6, kMatchesPerSeed = 50;

struct Summary {
    int won = 0;
    double meanSeconds = 0;
};

// The numbers of the game's last line, "summary: matches=N won=W lost=L mean_seconds=S …".
Summary ReadSummary(const std::filesystem::path& output) {
    std::ifstream in(output);
    std::string line, last;
    while (std::getline(in, line))
        if (line.rfind("summary:", 0) == 0) last = line;
    const size_t won = last.find(" won="), mean = last.find(" mean_seconds=");
    if (won == std::string::npos || mean == std::string::npos)
        throw std::runtime_error("no summary in " + output.string());
    return {std::stoi(last.substr(won + 5)), std::stod(last.substr(mean + 14))};
}

std::filesystem::path ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wl-bench-table-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    return pattern;
}

Summary PlaySeed(const std::filesystem::path& scratch, const std::string& strategy, int seed) {
    const std::filesystem::path data = scratch / ("data-" + std::to_string(seed)), out = scratch / "out";
    std::filesystem::remove_all(data);
    RunProcess({WL_BINARY_PATH, "--headless", "--seed", std::to_string(seed), "--data-dir", data.string(), "--config",
                (scratch / "settings.json").string(), "--autoplay", "--autoplay-strategy", strategy, "--matches",
                std::to_string(kMatchesPerSeed)},
               nullptr, out.string());
    return ReadSummary(out);
}

void BM_OpponentTable(benchmark::State& state, const std::string& policy, const std::string& strategy) {
    const std::filesystem::path scratch = ScratchDir();
    std::ofstream(scratch / "settings.json") << "{\"opponent\": \"" << policy << "\"}\n";
    std::vector<int> wins(kSeeds);
    double seconds = 0;
    try {
        for (auto _ : state) {
            seconds = 0;
            for (int seed = 1; seed <= kSeeds; ++seed) {
                const Summary summary = PlaySeed(scratch, strategy, seed);
                wins[static_cast<size_t>(seed - 1)] = summary.won;
                seconds += summary.meanSeconds / kSeeds;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    std::filesystem::remove_all(scratch);
    int total = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        total += wins[static_cast<size_t>(seed - 1)];
        state.counters["seed" + std::to_string(seed)] = wins[static_cast<size_t>(seed - 1)];
    }
    state.counters["won_percent"] = 100.0 * total / (kSeeds * kMatchesPerSeed);
    state.counters["mean_match_s"] = seconds;
}

void RegisterTable() {
    for (const char* policy : {"clever", "mirror"})
        for (const char* strategy : {"one-lane", "two-lanes", "cycle", "none", "bot"})
            benchmark::RegisterBenchmark((std::string("BM_OpponentTable/") + policy + "/" + strategy).c_str(),
                                         BM_OpponentTable, std::string(policy), std::string(strategy))
                ->Unit(benchmark::kSecond)
                ->Iterations(1);
}

const bool kRegistered = (RegisterTable(), true);

}  // namespace
}  // namespace wl::bench
