#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchProcess.h"

// The game in a real window, as whole processes on the display this runs under (xvfb-run): the
// start to the first frame shown against a minimal SDL window program, and the CPU a frame of an
// autoplayed match costs, every thread of the process counted. Without a display both skip.
namespace wl::bench {
namespace {

bool HasDisplay() { return getenv("DISPLAY") || getenv("WAYLAND_DISPLAY"); }

std::filesystem::path TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wl-bench-window-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    return pattern;
}

// The game's window start (`--frames 1`: open, draw and show one frame, quit) against the minimal
// window program, in pairs; the data directory is reused (the first start is the headless
// benchmark's). `software` runs the minimal program with the renderer the game picks where the
// GPU is emulated (SDL's software renderer, presenting without the emulated GPU), the same work.
void BM_WindowStart(benchmark::State& state, bool software) {
    if (!HasDisplay()) return state.SkipWithError("no display (run under xvfb-run)");
    const std::filesystem::path dir = TempDir();
    const std::vector<std::string> game{WL_BINARY_PATH, "--frames", "1", "--data-dir", (dir / "data").string()};
    const std::vector<std::string> minimal{WL_SDL_WINDOW_MINIMAL_PATH};
    const std::vector<std::string> minimalEnv = EnvironmentWith(
        software ? std::vector<std::string>{"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0"}
                 : std::vector<std::string>{});
    std::vector<double> ratios, minimalSeconds;
    try {
        RunProcess(game);
        RunProcess(minimal, &minimalEnv);
        for (auto _ : state) {
            const double g = RunProcess(game).seconds;
            const double m = RunProcess(minimal, &minimalEnv).seconds;
            state.SetIterationTime(g);
            ratios.push_back(g / m);
            minimalSeconds.push_back(m);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    if (!ratios.empty()) {
        state.counters["minimal_ms"] = Median(minimalSeconds) * 1000;
        state.counters["ratio"] = Median(ratios);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK_CAPTURE(BM_WindowStart, sdl_default_renderer, false)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowStart, same_renderer, true)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// The frame number of a scene dump: {"scene": …, "frame": N, …}.
long DumpedFrame(const std::filesystem::path& dump) {
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const size_t at = s.find("\"frame\":");
    if (at == std::string::npos) throw std::runtime_error("no frame in the scene dump");
    return std::stol(s.substr(at + 8));
}

// An autoplayed guest match in the window for ten seconds at the game's frame rate: the process's
// CPU time (every thread: the game, the services, the presenting) per frame shown.
void BM_WindowFrameCpu(benchmark::State& state) {
    if (!HasDisplay()) return state.SkipWithError("no display (run under xvfb-run)");
    const std::filesystem::path dir = TempDir();
    std::vector<double> perFrame;
    try {
        for (auto _ : state) {
            std::error_code ignored;
            std::filesystem::remove_all(dir / "data", ignored);
            const std::filesystem::path dump = dir / "scene.json";
            const ProcessRun run =
                RunProcess({WL_BINARY_PATH, "--autoplay", "--guest", "--scene", "Main", "--seed", "5", "--seconds",
                            "10", "--data-dir", (dir / "data").string(), "--dump-scene", dump.string()});
            const long frames = DumpedFrame(dump);
            state.SetIterationTime(run.cpuSeconds / static_cast<double>(frames));
            perFrame.push_back(run.cpuSeconds / static_cast<double>(frames) * 1000);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    if (!perFrame.empty()) state.counters["cpu_ms_per_frame"] = Median(perFrame);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_WindowFrameCpu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wl::bench
