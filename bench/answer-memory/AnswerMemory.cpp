// Peak memory of one leaderboard read for hostile answers: each answer is made in a child process
// of its own, read into a snapshot within the leaderboard's bounds and ranked, as the fetch does on
// its worker. Prints the answer's size, the peak resident set the read added on top of the process
// before the answer existed, and their ratio.
//   answer-memory [MEGABYTES]   (default 190: just under the 192 MiB answer limit)
//   answer-memory --local MEGABYTES [SHAPE]   the local store: a tree.json of each shape (or of
//                                     the one whose name holds SHAPE) loaded, queried, written
//                                     and read whole, each in a process of its own
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "leaderboard/LeaderboardRanking.h"
#include "platform/core/MainThread.h"
#include "platform/services/database/DatabaseSnapshotText.h"
#include "platform/services/database/LocalDatabase.h"

namespace {

// Matches the field name with its colon, so a longer name that starts the same is not taken for
// it. stol skips the blanks before the number and stops at the unit. Gives -1 when no line carries
// the field.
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
    // The size is checked before each piece, so the text ends up to one piece past `bytes`, plus
    // `close`. With 10 bytes, "[" and pieces of "0" it stops at "[0,0,0,0,0" and returns 11 bytes.
    // The reserve's 4096 spare bytes take this overshoot as long as a piece is shorter than that.
    for (size_t i = 0; text.size() < bytes; ++i) {
        if (i) text += ',';
        text += piece(i);
    }
    text += close;
    return text;  // moved out: the answer exists once, as the fetch holds it
}

// One shape of answer. `make` takes the wanted size in bytes and builds the text only when called,
// so the caller decides in which process that memory is used.
struct Case {
    const char* name;
    std::function<std::string(size_t)> make;
};

// Runs one case in a forked child. VmHWM is a high-water mark that does not fall when memory is
// freed, so cases sharing a process would report the largest one before them.
void Measure(const Case& c, size_t bytes) {
    const pid_t child = fork();
    // The parent only waits, which keeps the children one at a time and their rows in order.
    if (child != 0) {
        int status = 0;
        waitpid(child, &status, 0);
        return;
    }
    const long before = StatusKb("VmRSS");
    wl::DatabaseSnapshot snapshot;
    // Built after `before` was read, so the answer's own bytes are part of the added peak.
    snapshot.text = c.make(bytes);
    // An error does not end the case: the ranking still runs and the message is printed at the end
    // of the row.
    const std::string error = wl::FillSnapshot(snapshot, wl::LeaderboardReadBounds());
    const wl::RankingRequest request{false, 0, "me", "35", 250};
    const wl::RankingResult result = wl::RankLeaderboard(snapshot, request);
    const long peak = StatusKb("VmHWM");
    const double mb = static_cast<double>(snapshot.text.size()) / 1e6;
    const double added = static_cast<double>(peak - before) / 1e3;
    std::printf("| %-34s | %8.1f MB | %9zu | %9zu | %8.1f MB | %4.2fx |%s\n", c.name, mb, result.sorted.size(),
                snapshot.skipped, added, added / mb, error.empty() ? "" : (" " + error).c_str());
    // _exit does not flush stdio, so the row would be lost without this. _exit also keeps the
    // child from returning into the caller's loop and running the remaining cases itself.
    std::fflush(stdout);
    _exit(0);
}

// One member of the leaderboard object, its key repeated as the device id. Record 1 has the key
// 000000009e3779b1, the name Player000001, score 1 and country 1. Scores repeat after 5000 records
// and countries after 250, so a large answer holds many equal scores. A record is roughly 125
// characters, well inside the buffer.
std::string Record(size_t i) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "\"%016zx\":{\"username\":\"Player%06zu\",\"score\":%zu,\"deviceID\":\"%016zx\","
                  "\"CountryNumber\":%zu,\"since\":\"20240101\"}",
                  i * 2654435761u, i, i % 5000, i * 2654435761u, i % 250);
    return text;
}

}  // namespace

// The local store: a tree.json of one shape is written, then in a child process of its own the
// store is opened and one operation runs on it; its peak resident set above the process before the
// store existed is compared with the file's size.
struct LocalOperation {
    const char* name;
    // Starts the operation and may return before it is finished. `done` has to be called in the
    // end, because MeasureLocalOperation waits for nothing else.
    std::function<void(wl::LocalDatabase& db, const std::function<void()>& done)> run;
};

// The callbacks capture `done` by value: the reference is to a temporary that is gone once `run`
// returns, while the answer may come later.
const std::vector<LocalOperation>& LocalOperations() {
    using Done = const std::function<void()>&;
    static const std::vector<LocalOperation> operations = {
        {"load (read of one record)",
         [](wl::LocalDatabase& db, Done done) {
             // The read's callback does not call `done` but returns it, so the wait ends only when
             // that returned function is run.
             db.GetValueOnce(db.RootReference().Child("leaderboard/me"),
                             [done](const wl::DatabaseRead&) { return std::function<void()>(done); });
         }},
        {"query: last 100 by score",
         [](wl::LocalDatabase& db, Done done) {
             db.QueryOnce(
                 db.RootReference().Child("leaderboard"), {"score", "", "", "", 0, 100},
                 [done](const wl::DatabaseRead&) { return std::function<void()>(done); }, wl::LeaderboardReadBounds());
         }},
        {"query: scores 0 to 10, no limit",
         [](wl::LocalDatabase& db, Done done) {
             db.QueryOnce(
                 db.RootReference().Child("leaderboard"), {"score", "0", "10"},
                 [done](const wl::DatabaseRead&) { return std::function<void()>(done); }, wl::LeaderboardReadBounds());
         }},
        {"write one record",
         [](wl::LocalDatabase& db, Done done) {
             // The error text is ignored, so a write that fails also ends the wait.
             db.SetRawJsonValue(db.RootReference().Child("leaderboard/me"), R"({"score": 3})",
                                [done](const std::string&) { done(); });
         }},
        {"whole read, ranked",
         [](wl::LocalDatabase& db, Done done) {
             db.GetValueOnce(
                 db.RootReference().Child("leaderboard"),
                 [done](const wl::DatabaseRead& read) -> std::function<void()> {
                     // Ranks inside the callback, before `done` is returned, so the ranking's time
                     // and memory count towards this row. The result itself is dropped.
                     wl::RankLeaderboard(read.snapshot, {false, 0, "me", "35", 250});
                     return done;
                 },
                 wl::LeaderboardReadBounds());
         }},
    };
    return operations;
}

// Measures one operation on the tree.json already in `dir`. `bytes` is that file's size, passed in
// for the ratio, and `shape` only labels the row.
void MeasureLocalOperation(const std::filesystem::path& dir, const LocalOperation& operation, size_t bytes,
                           const char* shape) {
    const pid_t child = fork();
    if (child != 0) {
        int status = 0;
        waitpid(child, &status, 0);
        return;
    }
    const long before = StatusKb("VmRSS");
    wl::MainThreadQueue queue;
    const auto start = std::chrono::steady_clock::now();
    {
        // The queue is declared outside this block and so outlives the store that refers to it.
        // The store is destroyed at the end of the block, before the clock is read, so the time
        // covers opening, the operation and closing.
        wl::LocalDatabase db(dir, queue);
        bool finished = false;
        operation.run(db, [&finished] { finished = true; });
        // Drains the queue given to the store until the operation reports back. The 1 ms sleep
        // avoids a busy loop and is small against the 10 ms steps in which the time is printed.
        while (!finished) {
            queue.Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double mb = static_cast<double>(bytes) / 1e6;
    // The store is already gone here, but the high-water mark still holds its peak.
    const double added = static_cast<double>(StatusKb("VmHWM") - before) / 1e3;
    std::printf("| %-34s | %-32s | %8.1f MB | %8.1f MB | %4.2fx | %6.2f s |\n", shape, operation.name, mb, added,
                added / mb, seconds);
    std::fflush(stdout);
    _exit(0);
}

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

// Shapes of tree.json: what the game writes, and what a hand or a fault could leave there.
int MeasureLocal(size_t bytes, const std::string& only) {
    const std::vector<Case> shapes = {
        {"real records, in stored order",
         [](size_t n) {
             return Fill(n, "{", "}", [](size_t i) {
                 char key[32];
                 std::snprintf(key, sizeof key, "%016zx", i);
                 std::string record = Record(i);
                 // Swaps the record's key for the zero-padded index, whose text order is its
                 // number order. The first colon is the one after the old key, so everything from
                 // there on is kept.
                 return Quoted(key) + record.substr(record.find(':'));
             });
         }},
        {"real records, keys out of order", [](size_t n) { return Fill(n, "{", "}", Record); }},
        {"numbers as records {\"k\":0,...}",
         [](size_t n) { return Fill(n, "{", "}", [](size_t i) { return Quoted(std::to_string(i)) + ":0"; }); }},
        {"\\u-escaped keys, out of order",
         [](size_t n) {
             return Fill(n, "{", "}", [](size_t i) {
                 std::string key;
                 for (char d : std::to_string(i * 2654435761u % 1000000007u)) key += std::string("\\u003") + d;
                 return Quoted(key) + ":{\"score\":1}";
             });
         }},
        {"one key written again and again",
         [](size_t n) {
             return Fill(n, "{", "}", [](size_t i) { return "\"a\":{\"score\":" + std::to_string(i) + "}"; });
         }},
        {"empty records {\"k\":{},...}",
         [](size_t n) { return Fill(n, "{", "}", [](size_t i) { return Quoted(std::to_string(i)) + ":{}"; }); }},
        {"array of zeros [0,0,...]", [](size_t n) { return Fill(n, "[", "]", [](size_t) { return "0"; }); }},
        {"records nested 30 deep",
         [](size_t n) {
             std::string text;
             text.reserve(n + 4096);
             const size_t level = n / 30;
             for (int depth = 0; depth < 30; ++depth) {
                 text += "{";
                 // Each depth adds small records until the whole text reaches its share, then "z"
                 // opens the next depth as its value. For n = 3000 a share is 100 bytes, so depth
                 // 0 fills to 100 and depth 1 to 200. The comma after each record is valid because
                 // "z" always follows.
                 for (size_t i = 0; text.size() < level * (depth + 1); ++i)
                     text += Quoted(std::to_string(depth) + "-" + std::to_string(i)) + ":{\"score\":1},";
                 text += "\"z\":";
             }
             // The innermost "z" gets 1 as its value, then the 30 open objects are closed.
             text += "1" + std::string(30, '}');
             return text;
         }},
    };
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "answer-memory-local";
    for (const Case& shape : shapes) {
        // Runs every shape whose name contains `only`, case-sensitively: "keys" selects two of
        // them, an empty text all.
        if (!only.empty() && std::string(shape.name).find(only) == std::string::npos) continue;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        size_t size = 0;
        {
            // The block frees this text before any child is forked. Otherwise its pages would be
            // resident in the children too and raise their starting figure.
            const std::string tree = "{\"leaderboard\":" + shape.make(bytes) + "}";
            size = tree.size();
            std::ofstream(wl::LocalDatabase::TreeFile(dir), std::ios::binary) << tree;
        }
        const std::filesystem::path pristine = dir / "pristine.json";
        std::filesystem::copy_file(wl::LocalDatabase::TreeFile(dir), pristine);
        for (const LocalOperation& operation : LocalOperations()) {
            // Restores the file before each operation, since one of them writes to the store and
            // the next must start from the same tree.
            std::filesystem::copy_file(pristine, wl::LocalDatabase::TreeFile(dir),
                                       std::filesystem::copy_options::overwrite_existing);
            MeasureLocalOperation(dir, operation, size, shape.name);
        }
    }
    std::filesystem::remove_all(dir);
    return 0;
}

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--local") {
        std::printf("| tree.json | operation | size | peak added | ratio | time |\n|---|---|---|---|---|---|\n");
        std::fflush(stdout);
        // Sizes are in units of 1e6 bytes and may be fractions: 0.5 gives 500,000 bytes.
        return MeasureLocal(static_cast<size_t>(std::stod(argv[2]) * 1e6), argc > 3 ? argv[3] : "");
    }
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
                 // Index 12 becomes twelve digits' worth of escapes in reverse proportion: 36
                 // characters of text for the six-character key 12ABCD.
                 return "\"" + key + "\\u0041\\u0042\\u0043\\u0044\":{}";
             });
         }},
        {"numbers as records {\"k\":0,...}",
         [](size_t n) { return Fill(n, "{", "}", [](size_t i) { return "\"" + std::to_string(i) + "\":0"; }); }},
        {"one huge record",
         [](size_t n) {
             std::string text = "{\"a\":{\"username\":\"";
             text.reserve(n + 64);
             // The name alone takes n bytes and the JSON around it 21 more, which the 64 spare
             // bytes cover.
             text.append(n, 'x');
             text += "\"}}";
             return text;
         }},
        {"records of long escaped names",
         [](size_t n) {
             return Fill(n, "{", "}", [](size_t i) {
                 std::string name;
                 // 360 bytes of escapes stand for 60 letters, so the decoded name is much shorter
                 // than its text.
                 for (int k = 0; k < 60; ++k) name += "\\u00e9";
                 return "\"" + std::to_string(i) + "\":{\"username\":\"" + name + "\"}";
             });
         }},
    };
    std::printf("| answer | size | ranked | skipped | peak added | ratio |\n|---|---|---|---|---|---|\n");
    std::fflush(stdout);  // not again in every child
    for (const Case& c : cases) Measure(c, bytes);
}
