#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The benchmarks as Google Benchmark prints them, then the ratios they are judged by.
namespace {

// Prints as the console reporter does and keeps every run for the summary.
class KeepingReporter final : public benchmark::ConsoleReporter {
public:
    KeepingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) kept[run.benchmark_name()] = run;
    }
    const Run* Find(const std::string& name) const {
        const auto found = kept.find(name);
        return found == kept.end() ? nullptr : &found->second;
    }
    std::map<std::string, Run> kept;
};

double Seconds(const benchmark::BenchmarkReporter::Run& run) {
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

double Counter(const benchmark::BenchmarkReporter::Run& run, const std::string& name) {
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? 0 : found->second.value;
}

// One line of the summary; `atMost` says which side of the limit passes.
void Line(const char* what, double value, double limit, bool atMost) {
    const bool passes = atMost ? value <= limit : value >= limit;
    std::printf("  %-44s %10.2f   %s %-8g %s\n", what, value, atMost ? "<=" : ">=", limit, passes ? "ok" : "OVER");
}

void PrintRatios(const KeepingReporter& kept) {
    std::printf("\nRatios (what the game costs against the same work done bare)\n");
    for (const char* sheep : {"0", "20", "60"}) {
        // The measurement in turns where there is one; else the two separate ones.
        const auto* paired = kept.Find(std::string("BM_FrameAgainstStep/") + sheep + "/iterations:400/manual_time");
        const auto* frame = kept.Find(std::string("BM_MatchFrame/") + sheep);
        const auto* step = kept.Find(std::string("BM_BareStep/") + sheep);
        if (!paired && (!frame || !step)) continue;
        const std::string what = std::string("match frame / bare step, ") + sheep + " sheep";
        const double ratio = paired ? Counter(*paired, "ratio") : Seconds(*frame) / Seconds(*step);
        if (std::string(sheep) == "0")
            std::printf("  %-44s %10.2f   (no limit: the bare step of an empty field is next to nothing)\n",
                        what.c_str(), ratio);
        else
            Line(what.c_str(), ratio, 1.15, true);
    }
    if (const auto* autoplay = kept.Find("BM_AutoplayMatch/iterations:10"))
        Line("autoplay real-time factor", Counter(*autoplay, "realtime_factor"), 2500, false);
    if (const auto* start = kept.Find("BM_StartUp/match_scene/iterations:15/manual_time"))
        Line("start of a guest match / minimal SDL program", Counter(*start, "ratio"), 3, true);
    if (const auto* start = kept.Find("BM_StartUp/boot/iterations:15/manual_time"))
        Line("start of the boot scene / minimal SDL program", Counter(*start, "ratio"), 2, true);
    const auto* draw = kept.Find("BM_DrawMatchFrame");
    const auto* bare = kept.Find("BM_DrawBareQuads");
    if (draw && bare) Line("busy match frame drawn / the same quads bare", Seconds(*draw) / Seconds(*bare), 1.5, true);
    const auto* rank = kept.Find("BM_RankLeaderboard/iterations:5");
    const auto* jq = kept.Find("BM_RankLeaderboardJq/iterations:1/manual_time");
    if (rank && jq) {
        std::printf("  %-44s %10.0f ms %8.0f MB   jq: %.0f ms %.0f MB\n", "ranking 1,000,000 records",
                    Seconds(*rank) * 1000, Counter(*rank, "peak_MB"), Seconds(*jq) * 1000, Counter(*jq, "peak_MB"));
        Line("jq time / ranking time", Seconds(*jq) / Seconds(*rank), 20, false);
    }
    if (rank) Line("ranking peak memory / document size", Counter(*rank, "peak_per_document"), 3, true);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
