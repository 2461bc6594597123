/*
 * Runs the registered benchmarks with the usual console output, then prints a summary that sets
 * selected results against fixed limits. The reporter copies each successful run into a map by
 * benchmark name while the library reports. Once all have run, the summary looks runs up by their
 * full name and reads the counters the benchmarks stored. A benchmark that did not run, for
 * example because of a filter, simply has no line.
 */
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
    // Colour is used only on a terminal, so output sent to a file or a pipe carries no colour
    // codes.
    KeepingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Aggregates such as mean or median and runs that ended in an error are left out. With
        // repetitions the name stays the same, so the last run replaces the earlier ones.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) kept[run.benchmark_name()] = run;
    }
    // The pointer refers into the map and lasts as long as the reporter; null means that no such
    // run was kept.
    const Run* Find(const std::string& name) const {
        const auto found = kept.find(name);
        return found == kept.end() ? nullptr : &found->second;
    }
    std::map<std::string, Run> kept;
};

// The adjusted time is in the run's own unit and the multiplier is that unit's count per second:
// 2500 ms / 1000 gives 2.5 s.
double Seconds(const benchmark::BenchmarkReporter::Run& run) {
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

double Counter(const benchmark::BenchmarkReporter::Run& run, const std::string& name) {
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? 0 : found->second.value;
}

// One line of the summary; `atMost` says which side of the limit passes.
void Line(const char* what, double value, double limit, bool atMost) {
    // The limit itself passes on either side, so a ratio of exactly 1.10 is still ok.
    const bool passes = atMost ? value <= limit : value >= limit;
    std::printf("  %-44s %10.2f   %s %-8g %s\n", what, value, atMost ? "<=" : ">=", limit, passes ? "ok" : "OVER");
}

void PrintRatios(const KeepingReporter& kept) {
    std::printf("\nRatios (what the game costs against the same work done bare)\n");
    for (const char* sheep : {"0", "20", "60", "120", "180"}) {
        // Google Benchmark appends the iteration count and the manual-time mark to the name.
        // Changing either where the benchmark is registered means changing it here too, or the
        // line drops out of the summary.
        const auto* second = kept.Find(std::string("BM_SecondAgainstSteps/") + sheep + "/iterations:200/manual_time");
        if (!second) continue;
        const std::string what = std::string("a second of play / its bare steps, ") + sheep + " sheep";
        const double ratio = Counter(*second, "per_second_ratio");
        // The empty field and the largest one are printed for information and are not judged.
        if (std::string(sheep) == "0" || std::string(sheep) == "180")
            std::printf("  %-44s %10.2f   (no limit)\n", what.c_str(), ratio);
        else
            Line(what.c_str(), ratio, 1.10, true);
    }
    if (const auto* autoplay = kept.Find("BM_AutoplayMatch/iterations:10"))
        Line("autoplay real-time factor", Counter(*autoplay, "realtime_factor"), 3000, false);
    const struct {
        const char* name;
        const char* what;
        double limit;
    } starts[] = {
        {"BM_StartUp/boot_new/iterations:15/manual_time", "boot start, new data dir / minimal SDL", 1.6},
        {"BM_StartUp/match_scene_new/iterations:15/manual_time", "guest match start, new dir / minimal SDL", 2},
        {"BM_StartUp/boot_reused/iterations:15/manual_time", "boot start, reused dir / minimal SDL", 1.6},
        {"BM_StartUp/match_scene_reused/iterations:15/manual_time", "guest match start, reused / minimal SDL", 2},
    };
    for (const auto& start : starts)
        if (const auto* run = kept.Find(start.name)) Line(start.what, Counter(*run, "ratio"), start.limit, true);
    if (const auto* start = kept.Find("BM_WindowStart/sdl_default_renderer/iterations:15/manual_time"))
        Line("window: first frame / minimal SDL window", Counter(*start, "ratio"), 1.3, true);
    // Shown beside the judged line above without a limit of its own.
    if (const auto* start = kept.Find("BM_WindowStart/same_renderer/iterations:15/manual_time"))
        std::printf("  %-44s %10.2f   (the minimal one with the game's renderer)\n",
                    "window: first frame / minimal, same renderer", Counter(*start, "ratio"));
    if (const auto* frame = kept.Find("BM_WindowFrameCpu/iterations:3/manual_time"))
        Line("window: CPU ms per frame, autoplayed match", Counter(*frame, "cpu_ms_per_frame"), 6, true);
    if (const auto* draw = kept.Find("BM_DrawAgainstBare/iterations:200/manual_time"))
        Line("busy match frame drawn / the same quads bare", Counter(*draw, "ratio"), 1.5, true);
    if (const auto* rank = kept.Find("BM_RankFileAgainstJq/iterations:3/manual_time")) {
        std::printf("  %-44s %10.0f ms %8.0f MB   jq: %.0f ms %.0f MB\n", "read and rank 1,000,000 records",
                    Seconds(*rank) * 1000, Counter(*rank, "peak_MB"), Counter(*rank, "jq_ms"),
                    Counter(*rank, "jq_peak_MB"));
        // Here higher is better, so the limit is a minimum: jq has to take at least 20 times as
        // long.
        Line("jq parse-and-sort / the game's read-and-rank", Counter(*rank, "ratio"), 20, false);
        Line("read-and-rank peak memory / document size", Counter(*rank, "peak_per_document"), 3, true);
    }
}

}  // namespace

// Initialize removes the flags it knows from argv, so whatever is left is unrecognised and ends
// the program with 1. The summary has to follow the run, which fills the reporter. Its verdicts
// are only printed and do not change the exit code.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
