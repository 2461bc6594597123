// Replays of whole runs of the built game: recorded matches play again to the same bytes, a
// replay keeps away from the player's progress, a crash leaves a replay that crashes the same
// way, and bad or tampered files are refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameProcess.h"
#include "platform/replay/ReplayCodec.h"
#include "platform/replay/ReplayShelf.h"

namespace wl {
namespace {

using test::GameRun;
using test::ReadText;
using test::ScratchDir;
using test::WriteText;

// An environment variable for the runs of one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
    ~ScopedEnv() { ::unsetenv(name_); }

private:
    const char* name_;
};

class Replays : public testing::Test {
protected:
    // A headless run in its own data directory with its end dumps; returns its replays' files.
    std::vector<std::filesystem::path> Record(std::vector<std::string> args, const std::string& script = "") {
        std::vector<std::string> all = {"--headless",     "--data-dir",   data().string(), "--dump-scene",
                                        "rec.scene.json", "--dump-prefs", "rec.prefs.json"};
        if (!script.empty()) {
            WriteText(dir_ / "script.txt", script);
            all.insert(all.end(), {"--script", "script.txt"});
        }
        all.insert(all.end(), args.begin(), args.end());
        recorded_ = test::RunGame(all, dir_.path());
        return ReplayShelf::List(data());
    }
    GameRun Replay(const std::filesystem::path& file, std::vector<std::string> args = {}) {
        std::vector<std::string> all = {"--headless",     "--replay",     file.string(),   "--dump-scene",
                                        "rep.scene.json", "--dump-prefs", "rep.prefs.json"};
        all.insert(all.end(), args.begin(), args.end());
        return test::RunGame(all, dir_.path());
    }
    void ExpectSameEnd() {
        EXPECT_EQ(ReadText(dir_ / "rep.scene.json"), ReadText(dir_ / "rec.scene.json"));
        EXPECT_EQ(ReadText(dir_ / "rep.prefs.json"), ReadText(dir_ / "rec.prefs.json"));
        EXPECT_FALSE(ReadText(dir_ / "rep.scene.json").empty());
    }
    std::filesystem::path data() const { return dir_ / "data"; }

    ScratchDir dir_;
    GameRun recorded_;
};

// The service answers each of the first `frames` frames ran, from a run's WL_TRACE_ANSWERS lines
// ("drain FRAME take ticket T LABEL").
std::vector<std::string> AnswersRun(const std::string& err, size_t frames) {
    std::vector<std::string> taken;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string drain, what;
        size_t frame = 0;
        if (words >> drain >> frame >> what && drain == "drain" && what == "take" && frame <= frames)
            taken.push_back(line);
    }
    return taken;
}

// Whether some frame ran an answer to a job started before that of an answer an earlier frame ran.
bool RanAnswersOutOfOrder(const std::string& bytes) {
    uint64_t latest = 0;
    for (const ReplayFrame& f : DecodeReplay(bytes).replay.frames)
        for (uint64_t ticket : f.answers) {
            if (ticket != 0 && ticket < latest) return true;
            latest = std::max(latest, ticket);
        }
    return false;
}

TEST_F(Replays, ARecordedMatchPlaysAgainToTheSameEnd) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string script;
        const char* hook;  // a test hook switched on for the recording, with its value
        const char* value;
    };
    const std::vector<std::string> guest = {"--scene", "Main", "--guest", "--seed", "3"};
    const auto with = [&guest](std::vector<std::string> more) {
        more.insert(more.begin(), guest.begin(), guest.end());
        return more;
    };
    const Case cases[] = {
        {"an autoplayed match", with({"--autoplay", "--seconds", "60"}), "", nullptr, nullptr},
        {"frame lengths as a window's", with({"--autoplay", "--seconds", "60"}), "", "WL_TEST_FRAME_JITTER", "1"},
        // Recorded as a page records: the services' answers held for the first 64 frames, then run
        // newest first, one a frame. Replayed, they reach the queue in the order their jobs finish
        // and run as recorded all the same.
        {"service answers in another order", with({"--autoplay", "--seconds", "60"}), "", "WL_TEST_NEWEST_ANSWER_FIRST",
         "64"},
        {"an outage in the match", with({"--autoplay"}), "wait 10\nnetwork off\nwait 15\nnetwork on\nwait 10\n",
         nullptr, nullptr},
        {"a life offer taken with a rewarded ad",
         {"--scene", "Main", "--guest", "--seed", "1"},
         "wait 150\nclick onLifeAd\nwait 7\nclick TestAdClose\nwait 10\n",
         nullptr,
         nullptr},
        {"a pause and a quit", with({"--autoplay"}),
         "wait 5\nclick OnPauseClick\nwait 3\nclick OnResumeClick\nwait 5\nquit\n", nullptr, nullptr},
        {"the second match of a series", {"--autoplay", "--matches", "2", "--seed", "5"}, "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data());
        const ScopedEnv trace("WL_TRACE_ANSWERS", "1");
        std::optional<ScopedEnv> hook;
        if (c.hook) hook.emplace(c.hook, c.value);
        const auto files = Record(c.args, c.script);
        hook.reset();
        ASSERT_EQ(recorded_.status, 0) << recorded_.err;
        ASSERT_FALSE(files.empty());
        if (c.hook && std::string(c.hook) == "WL_TEST_NEWEST_ANSWER_FIRST") {
            EXPECT_TRUE(RanAnswersOutOfOrder(ReadText(files.back()))) << "the hook changed the order";
        }
        const GameRun replayed = Replay(files.back());
        EXPECT_EQ(replayed.status, 0) << replayed.err;
        ExpectSameEnd();
        // Every frame ran the very answers its recording ran, not only as many.
        const size_t frames = DecodeReplay(ReadText(files.back())).replay.frames.size();
        EXPECT_EQ(AnswersRun(replayed.err, frames), AnswersRun(recorded_.err, frames));
    }
}

TEST_F(Replays, AReplayLeavesThePlayersProgressAlone) {
    ASSERT_FALSE(Record({"--scene", "Main", "--guest", "--autoplay", "--seconds", "30"}).empty());
    const std::string prefs = ReadText(data() / "prefs.json");
    const ScopedEnv home("HOME", (dir_ / "home").string());
    const ScopedEnv xdg("XDG_DATA_HOME", (dir_ / "xdg").string());
    const auto file = ReplayShelf::List(data()).back();
    EXPECT_EQ(Replay(file).status, 0);
    EXPECT_EQ(ReadText(data() / "prefs.json"), prefs);
    EXPECT_EQ(ReplayShelf::List(data()).size(), 1u) << "a replay records no replay of itself";
    EXPECT_FALSE(std::filesystem::exists(dir_ / "xdg")) << "nothing in the default data directory";
    // A data directory of the replay's own is one that holds nothing yet.
    const GameRun intoProgress = Replay(file, {"--data-dir", data().string()});
    EXPECT_EQ(intoProgress.status, 2);
    EXPECT_NE(intoProgress.err.find("not empty"), std::string::npos) << intoProgress.err;
    EXPECT_EQ(ReadText(data() / "prefs.json"), prefs);
    const GameRun ownDir = Replay(file, {"--data-dir", (dir_ / "own").string()});
    EXPECT_EQ(ownDir.status, 0) << ownDir.err;
    ExpectSameEnd();
}

TEST_F(Replays, ACrashInAMatchLeavesAReportNamingAReplayThatCrashesTheSameWay) {
    std::vector<std::filesystem::path> files;
    {
        const ScopedEnv crash("WL_TEST_CRASH_AT_MATCH_FRAME", "120");
        files = Record({"--scene", "Main", "--guest", "--autoplay", "--seconds", "30"});
    }
    EXPECT_NE(recorded_.status, 0);
    std::string report;
    for (const auto& entry : std::filesystem::directory_iterator(data()))
        if (entry.path().filename().string().starts_with("crash-")) report = ReadText(entry.path());
    ASSERT_NE(report.find("crash test hook at match frame 120"), std::string::npos) << report;
    const size_t at = report.find("replay: ");
    ASSERT_NE(at, std::string::npos) << report;
    const std::filesystem::path file = report.substr(at + 8, report.find('\n', at) - at - 8);
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    const ReplayReadResult read = DecodeReplay(ReadText(file));
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.replay.frames.size() - read.replay.start.matchFrom, 120u) << "up to the frame that crashed";
    EXPECT_FALSE(read.replay.end.has_value());
    {
        const ScopedEnv crash("WL_TEST_CRASH_AT_MATCH_FRAME", "120");
        const GameRun again = Replay(file);
        EXPECT_NE(again.status, 0);
        EXPECT_NE(again.err.find("crash test hook at match frame 120"), std::string::npos) << again.err;
    }
    EXPECT_EQ(Replay(file).status, 0) << "without the fault the frames before it play through";
}

// The result screen's "Replay" plays the match again in the same game, beside the player's own
// state: while it plays the player's game stands still, the back key skips it, and the game then
// goes on exactly as a run that never watched; nothing reaches the progress.
TEST_F(Replays, ReplayOnTheResultScreenPlaysTheMatchAndComesBackToIt) {
    const std::vector<std::string> match = {"--scene", "Main", "--guest", "--autoplay", "--seed", "5"};
    const std::string toResult = "wait 290\ndump-prefs before.prefs.json\n";
    const std::string end = "frames 3\ndump-scene after.scene.json\ndump-prefs after.prefs.json\n";
    // The game's own frames in a run that watches, before `end`: the tap's two and the back key's
    // release (its press went to the replay).
    Record(match, toResult + "frames 3\n" + end);
    ASSERT_EQ(recorded_.status, 0) << recorded_.err;
    const std::string unwatched = ReadText(dir_ / "after.scene.json");
    const ScopedEnv tmp("TMPDIR", (dir_ / "tmp").string());
    std::filesystem::create_directories(dir_ / "tmp");
    const struct {
        const char* name;
        std::string watch;  // the script's lines from the tap to the back key
    } cases[] = {
        {"skipped at once", "click OnReplayClick\nback\n"},
        {"skipped after 200 frames", "click OnReplayClick\nframes 200\ndump-scene during.scene.json\nback\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data());
        Record(match, toResult + c.watch + end);
        ASSERT_EQ(recorded_.status, 0) << recorded_.err;
        EXPECT_EQ(ReadText(dir_ / "after.prefs.json"), ReadText(dir_ / "before.prefs.json"));
        EXPECT_TRUE(ReadText(dir_ / "after.scene.json") == unwatched) << "the game goes on as it was";
        EXPECT_TRUE(std::filesystem::is_empty(dir_ / "tmp")) << "the replay's data directory is gone";
        EXPECT_EQ(ReplayShelf::List(data()).size(), 1u) << "watching records nothing";
    }
    const auto during = nlohmann::json::parse(ReadText(dir_ / "during.scene.json"));
    const auto after = nlohmann::json::parse(unwatched);
    EXPECT_EQ(during["globals"]["GameManager.mystate"], "Win");
    EXPECT_LT(after["frame"].get<long>() - during["frame"].get<long>(), 10)
        << "the player's game stood still for the replay's 200 frames";
    // Not skipped, the replay plays to its end (290 s at two frames a frame) and the game goes on.
    Record(match, toResult + "click OnReplayClick\nframes 9000\ndump-scene after.scene.json\n");
    ASSERT_EQ(recorded_.status, 0) << recorded_.err;
    const long live =
        nlohmann::json::parse(ReadText(dir_ / "after.scene.json"))["frame"].get<long>() - after["frame"].get<long>();
    EXPECT_GT(live, 100) << "the replay ended by itself";
    EXPECT_LT(live, 1000) << "the replay took the frames in between";
}

TEST_F(Replays, ABadReplayFileIsAClearErrorAndATamperedOneSaysWhereItParts) {
    ASSERT_FALSE(Record({"--scene", "Main", "--guest", "--autoplay", "--seconds", "20"}).empty());
    const std::string good = ReadText(ReplayShelf::List(data()).back());
    wl::Replay replay = DecodeReplay(good).replay;
    wl::Replay otherEnd = replay;
    otherEnd.end->digest ^= 1;
    wl::Replay otherMiddle = replay;
    for (ReplayFrame& f : otherMiddle.frames)
        if (f.checkpoint && &f - otherMiddle.frames.data() > 300) {
            *f.checkpoint ^= 1;
            break;
        }
    wl::Replay neverAnswered = replay;  // a frame that ran an answer no job of this run gives
    neverAnswered.frames[replay.start.matchFrom + 10].answers.push_back(999999);
    std::filesystem::create_directories(dir_ / "a-directory");
    ASSERT_EQ(::mkfifo((dir_ / "a-fifo").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // none: the path is used as it is
        std::string path;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "no-such.wlreplay", 2, "cannot read"},
        {"a directory", std::nullopt, "a-directory", 2, "cannot read"},
        {"a device that never ends", std::nullopt, "/dev/zero", 2, "cannot read"},
        {"a FIFO nobody writes", std::nullopt, "a-fifo", 2, "cannot read"},
        {"not a replay", "garbage", "bad.wlreplay", 2, "not a replay file"},
        {"truncated", good.substr(0, good.size() - 100), "bad.wlreplay", 2, "checksum"},
        {"an edited byte", good.substr(0, 40) + "X" + good.substr(41), "bad.wlreplay", 2, "checksum"},
        {"another end", EncodeReplay(otherEnd), "bad.wlreplay", 1, "ends differently"},
        {"another middle", EncodeReplay(otherMiddle), "bad.wlreplay", 1, "parts from its recording between"},
        {"an answer that never comes", EncodeReplay(neverAnswered), "bad.wlreplay", 1,
         "the match parts from its recording at its frame 11: a service answer it took did not come"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes) WriteText(dir_ / c.path, *c.bytes);
        const GameRun run = Replay(c.path);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace wl
