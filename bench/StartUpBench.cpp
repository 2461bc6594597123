#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchProcess.h"

// Whole-process start-up of the game against a minimal SDL program that initialises video and
// exits, measured in pairs (game, minimal, game, minimal, …) so that drift of the machine's speed
// falls on both alike. Both run with the same video driver and no display: the headless game never
// connects to a display, so a minimal program that did (DISPLAY set under a desktop or xvfb-run)
// would pay for a connection the game does not make. A player's first start (a new data
// directory, which it creates and fills) and a later one (the directory reused) are measured apart.
namespace wl::bench {
namespace {

// The environment of both sides: this one without a display, SDL's offscreen video driver.
const std::vector<std::string>& Headless() {
    static const std::vector<std::string> env = [] {
        std::vector<std::string> kept{"SDL_VIDEODRIVER=offscreen"};
        for (const std::string& entry : EnvironmentWith({}))
            if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
                entry.rfind("SDL_VIDEODRIVER=", 0) != 0)
                kept.push_back(entry);
        return kept;
    }();
    return env;
}

double RunSeconds(const std::vector<std::string>& argv) { return RunProcess(argv, &Headless()).seconds; }

enum class DataDir { New, Reused };

void BM_StartUp(benchmark::State& state, DataDir dir, std::vector<std::string> gameArgs) {
    std::string pattern = (std::filesystem::temp_directory_path() / "wl-bench-start-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    const std::filesystem::path root = pattern, reused = root / "reused";
    // A new player's start gets a path that does not exist yet; the game makes the directory.
    auto gameIn = [&](const std::filesystem::path& data) {
        std::vector<std::string> game{WL_BINARY_PATH, "--headless", "--data-dir", data.string()};
        game.insert(game.end(), gameArgs.begin(), gameArgs.end());
        return game;
    };
    const std::vector<std::string> minimal{WL_SDL_MINIMAL_PATH};
    std::vector<double> ratios, minimalSeconds;
    try {
        RunSeconds(gameIn(reused));  // warms the caches and, for the reused case, writes the directory
        RunSeconds(minimal);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    int run = 0;
    for (auto _ : state) {
        const std::filesystem::path data = dir == DataDir::Reused ? reused : root / ("new-" + std::to_string(run++));
        try {
            const double g = RunSeconds(gameIn(data));
            const double m = RunSeconds(minimal);
            state.SetIterationTime(g);
            ratios.push_back(g / m);
            minimalSeconds.push_back(m);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        if (dir == DataDir::New) {
            std::error_code ignored;  // outside the timed runs: the time is measured per process
            std::filesystem::remove_all(data, ignored);
        }
    }
    if (!ratios.empty()) {
        state.counters["minimal_sdl_ms"] = Median(minimalSeconds) * 1000;
        state.counters["ratio"] = Median(ratios);
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

const std::vector<std::string> kMatchArgs{"--scene", "Main", "--guest", "--frames", "1"};
const std::vector<std::string> kBootArgs{"--frames", "1"};
BENCHMARK_CAPTURE(BM_StartUp, match_scene_new, DataDir::New, kMatchArgs)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, match_scene_reused, DataDir::Reused, kMatchArgs)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, boot_new, DataDir::New, kBootArgs)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, boot_reused, DataDir::Reused, kBootArgs)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wl::bench
