// The cost of one headless match frame with 60 sheep in play (the scene of BM_MatchFrame/60),
// as a plain program so the same code runs natively and in the browser (WebAssembly), where
// Google Benchmark is not built. Prints "frame_us=MEDIAN min=MIN max=MAX frames=N" over rounds of
// frames, medians of the rounds' means.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchMatch.h"
#include "platform/core/Engine.h"

int main() {
    constexpr int kRounds = 15;
    constexpr int kFramesPerRound = 100;
    wl::bench::MatchAt match(60);
    std::vector<double> means;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFramesPerRound; ++i) match.engine().Tick(1.f / 60);
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        means.push_back(spent.count() / kFramesPerRound);
    }
    std::sort(means.begin(), means.end());
    std::printf("frame_us=%.1f min=%.1f max=%.1f frames=%d\n", means[means.size() / 2], means.front(), means.back(),
                kRounds * kFramesPerRound);
    return 0;
}
