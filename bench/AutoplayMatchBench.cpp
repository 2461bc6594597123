#include <benchmark/benchmark.h>

#include "BenchMatch.h"
#include "app/autoplay/AutoplayBot.h"
#include "battle/GameManager.h"
#include "platform/core/Engine.h"

namespace wl::bench {
namespace {

// A whole headless guest match played by the bot, from the scene load to the result.
void BM_AutoplayMatch(benchmark::State& state) {
    long frames = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        BenchGame headless(seed);
        AutoplayBot bot(seed++);
        headless.StartGuestMatch();
        Engine& engine = headless.game().engine();
        constexpr long kLimit = 15 * 60 * 60;  // a quarter of an hour of play at most
        for (long frame = 0; frame < kLimit; ++frame) {
            const auto s = GameManager::mystate;
            if (s == GameManager::State::Win || s == GameManager::State::Loose) break;
            bot.BeforeFrame(engine, headless.game().input());
            engine.Tick(1.f / 60);
            ++frames;
        }
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    // Game seconds played per second of work: frames are 1/60 s of play.
    state.counters["realtime_factor"] =
        benchmark::Counter(static_cast<double>(frames) / 60, benchmark::Counter::kIsRate);
    state.counters["frames_per_match"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoplayMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace wl::bench
