#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

// Whole-process start-up of the game against a minimal SDL program that initialises video and
// exits, measured in pairs (game, minimal, game, minimal, …) so that drift of the machine's speed
// falls on both alike.
namespace wl::bench {
namespace {

// Runs a program to its end with its output thrown away; returns the wall-clock seconds.
double RunSeconds(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("cannot start " + argv[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(argv[0] + " failed");
    return took.count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_StartUp(benchmark::State& state, std::vector<std::string> gameArgs) {
    std::string pattern = (std::filesystem::temp_directory_path() / "wl-bench-start-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    std::vector<std::string> game{WL_BINARY_PATH, "--headless", "--data-dir", pattern};
    game.insert(game.end(), gameArgs.begin(), gameArgs.end());
    const std::vector<std::string> minimal{WL_SDL_MINIMAL_PATH};
    std::vector<double> ratios, minimalSeconds;
    try {
        RunSeconds(game);  // the first start writes the data directory
        RunSeconds(minimal);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    for (auto _ : state) {
        try {
            const double g = RunSeconds(game);
            const double m = RunSeconds(minimal);
            state.SetIterationTime(g);
            ratios.push_back(g / m);
            minimalSeconds.push_back(m);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    if (!ratios.empty()) {
        state.counters["minimal_sdl_ms"] = Median(minimalSeconds) * 1000;
        state.counters["ratio"] = Median(ratios);
    }
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}
BENCHMARK_CAPTURE(BM_StartUp, match_scene, std::vector<std::string>{"--scene", "Main", "--guest", "--frames", "1"})
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, boot, std::vector<std::string>{"--frames", "1"})
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wl::bench
