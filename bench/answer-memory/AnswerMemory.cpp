// Peak memory of one leaderboard read for hostile answers: each answer is made in a child process
// of its own, read into a snapshot within the leaderboard's bounds and ranked, as the fetch does on
// its worker. Prints the answer's size, the peak resident set the read added on top of the process
// before the answer existed, and their ratio.
//   answer-memory [MEGABYTES]   (default 190: just under the 192 MiB answer limit)
//   answer-memory --local MEGABYTES   the same read from the local store's tree.json (it keeps
//                                     the tree parsed, so it has a smaller file limit of its own)
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <filesystem>
#include <optional>
#include <thread>

#include "leaderboard/LeaderboardRanking.h"
#include "platform/core/MainThread.h"
#include "platform/services/database/LocalDatabase.h"
#include "platform/services/database/DatabaseSnapshotText.h"

namespace {

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
    return -1;
}

// Repeats `piece(i)` inside `open`..`close` until the text reaches `bytes`.
std::string Fill(size_t bytes, const char* open, const char* close, const std::function<std::string(size_t)>& piece) {
    std::string text = open;
    text.reserve(bytes + 4096);  // one allocation: growing would copy it
    for (size_t i = 0; text.size() < bytes; ++i) {
        if (i) text += ',';
        text += piece(i);
    }
    text += close;
    return text;  // moved out: the answer exists once, as the fetch holds it
}

struct Case {
    const char* name;
    std::function<std::string(size_t)> make;
};

void Measure(const Case& c, size_t bytes) {
    const pid_t child = fork();
    if (child != 0) {
        int status = 0;
        waitpid(child, &status, 0);
        return;
    }
    const long before = StatusKb("VmRSS");
    wl::DatabaseSnapshot snapshot;
    snapshot.text = c.make(bytes);
    const std::string error = wl::FillSnapshot(snapshot, wl::LeaderboardReadBounds());
    const wl::RankingRequest request{false, 0, "me", "35", 250};
    const wl::RankingResult result = wl::RankLeaderboard(snapshot, request);
    const long peak = StatusKb("VmHWM");
    const double mb = static_cast<double>(snapshot.text.size()) / 1e6;
    const double added = static_cast<double>(peak - before) / 1e3;
    std::printf("| %-34s | %8.1f MB | %9zu | %9zu | %8.1f MB | %4.2fx |%s\n", c.name, mb, result.sorted.size(),
                snapshot.skipped, added, added / mb, error.empty() ? "" : (" " + error).c_str());
    std::fflush(stdout);
    _exit(0);
}

std::string Record(size_t i) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "\"%016zx\":{\"username\":\"Player%06zu\",\"score\":%zu,\"deviceID\":\"%016zx\","
                  "\"CountryNumber\":%zu,\"since\":\"20240101\"}",
                  i * 2654435761u, i, i % 5000, i * 2654435761u, i % 250);
    return text;
}

}  // namespace

// The local store: tree.json written, then opened, read and ranked as the fetch does.
int MeasureLocal(size_t bytes) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "answer-memory-local";
    std::filesystem::create_directories(dir);
    {
        std::string tree = "{\"leaderboard\":";
        tree += Fill(bytes, "{", "}", Record);
        tree += "}";
        std::ofstream(wl::LocalDatabase::TreeFile(dir), std::ios::binary) << tree;
    }
    const pid_t child = fork();
    if (child != 0) {
        int status = 0;
        waitpid(child, &status, 0);
        std::filesystem::remove_all(dir);
        return 0;
    }
    const long before = StatusKb("VmRSS");
    wl::MainThreadQueue queue;
    wl::LocalDatabase db(dir, queue);
    std::optional<size_t> ranked;
    db.GetValueOnce(
        db.RootReference().Child("leaderboard"),
        [&ranked](const wl::DatabaseRead& read) -> std::function<void()> {
            const wl::RankingResult result = wl::RankLeaderboard(read.snapshot, {false, 0, "me", "35", 250});
            const size_t rows = result.sorted.size();
            return [&ranked, rows] { ranked = rows; };
        },
        wl::LeaderboardReadBounds());
    while (!ranked) {
        queue.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double mb = static_cast<double>(bytes) / 1e6;
    const double added = static_cast<double>(StatusKb("VmHWM") - before) / 1e3;
    std::printf("| local tree.json of real records | %8.1f MB | %9zu | %8.1f MB | %4.2fx |\n", mb, *ranked, added,
                added / mb);
    std::fflush(stdout);
    _exit(0);
}

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--local") return MeasureLocal(static_cast<size_t>(std::stod(argv[2]) * 1e6));
    const size_t bytes = static_cast<size_t>((argc > 1 ? std::stod(argv[1]) : 190.0) * 1e6);
    const std::vector<Case> cases = {
        {"real records", [](size_t n) { return Fill(n, "{", "}", Record); }},
        {"array of zeros [0,0,...]", [](size_t n) { return Fill(n, "[", "]", [](size_t) { return "0"; }); }},
        {"array of empty records [{},...]", [](size_t n) { return Fill(n, "[", "]", [](size_t) { return "{}"; }); }},
        {"empty records {\"k\":{},...}",
         [](size_t n) { return Fill(n, "{", "}", [](size_t i) { return "\"" + std::to_string(i) + "\":{}"; }); }},
        {"\\u-escaped keys of empty records",
         [](size_t n) {
             return Fill(n, "{", "}", [](size_t i) {
                 std::string key;
                 for (char d : std::to_string(i)) key += std::string("\\u003") + d;
                 return "\"" + key + "\\u0041\\u0042\\u0043\\u0044\":{}";
             });
         }},
        {"numbers as records {\"k\":0,...}",
         [](size_t n) { return Fill(n, "{", "}", [](size_t i) { return "\"" + std::to_string(i) + "\":0"; }); }},
        {"one huge record",
         [](size_t n) {
             std::string text = "{\"a\":{\"username\":\"";
             text.reserve(n + 64);
             text.append(n, 'x');
             text += "\"}}";
             return text;
         }},
        {"records of long escaped names",
         [](size_t n) {
             return Fill(n, "{", "}", [](size_t i) {
                 std::string name;
                 for (int k = 0; k < 60; ++k) name += "\\u00e9";
                 return "\"" + std::to_string(i) + "\":{\"username\":\"" + name + "\"}";
             });
         }},
    };
    std::printf("| answer | size | ranked | skipped | peak added | ratio |\n|---|---|---|---|---|---|\n");
    std::fflush(stdout);  // not again in every child
    for (const Case& c : cases) Measure(c, bytes);
}
