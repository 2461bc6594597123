// The headless driver as tools see it: the real executable, its exit status, outputs and files.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/CaseName.h"
#include "app/GameProcess.h"
#include "scenes/sample/SampleScene.h"

namespace wl {
namespace {

using test::GameRun;
using test::ReadText;
using test::ScratchDir;
using test::WriteText;

class DriverTest : public testing::Test {
protected:
    // Runs the sample scene headless with its own data directory; `script` ("" for none) goes in a file.
    GameRun Run(std::vector<std::string> args, const std::string& script = "") {
        std::vector<std::string> all = {"--headless", "--data-dir", (dir_ / "data").string(), "--scene",
                                        kSampleSceneName};
        if (!script.empty()) {
            WriteText(dir_ / "script.txt", script);
            all.insert(all.end(), {"--script", "script.txt"});
        }
        all.insert(all.end(), args.begin(), args.end());
        return test::RunGame(all, dir_.path());
    }
    ScratchDir dir_;
};

struct Refusal {
    std::vector<std::string> args;
    const char* script;
    const char* message;  // what standard error starts with or contains
    int status = 2;       // bad input; 1 when something outside the input failed
};

void PrintTo(const Refusal& refusal, std::ostream* os) { test::WriteCaseName(*os, refusal.args, refusal.script); }

class DriverRefusalTest : public DriverTest, public testing::WithParamInterface<Refusal> {};

TEST_P(DriverRefusalTest, ExitsWithItsStatusAndSaysWhy) {
    const GameRun run = Run(GetParam().args, GetParam().script);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "nothing is dumped when the run is refused";
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, DriverRefusalTest,
    testing::Values(Refusal{{"--bogus"}, "", "unknown option '--bogus'"}, Refusal{{"--frames", "x"}, "", "--frames"},
                    Refusal{{"--seconds", "1", "--frames", "2"}, "", "exclude each other"},
                    Refusal{{"--scene", "Nowhere"}, "", "no scene named 'Nowhere'"},
                    Refusal{{"--script", "missing.txt"}, "", "cannot read missing.txt"},
                    Refusal{{"--config", "missing.json"}, "", "--config"},
                    Refusal{{"--dump-scene", "-"}, "wait 1\nframes 2\njump\n", "script:3: unknown verb 'jump'"},
                    Refusal{{"--dump-scene", "-"}, "frames 2\nclick Nowhere\n", "script:2: no button for Nowhere"},
                    Refusal{{"--dump-scene", "-"}, "# the sample has no lanes\nlane 2\n", "script:2: no lane 2"},
                    // A dump that cannot be written (its folder would be the script file) stops the run too, as a
                    // failure outside the input.
                    Refusal{
                        {"--dump-scene", "-"}, "frames 2\ndump-scene script.txt/scene.json\n", "is not a folder", 1},
                    Refusal{{"--dump-scene", "-"}, "dump-prefs script.txt/prefs.json\n", "script:1: cannot write", 1}));

struct Timing {
    std::vector<std::string> args;
    const char* script;
    long frames;  // the "frame" of the final dump
};

void PrintTo(const Timing& timing, std::ostream* os) { test::WriteCaseName(*os, timing.args, timing.script); }

class DriverTimingTest : public DriverTest, public testing::WithParamInterface<Timing> {};

TEST_P(DriverTimingTest, RunsExactlyTheFramesTheContractGives) {
    std::vector<std::string> args = GetParam().args;
    args.insert(args.end(), {"--dump-scene", "-"});
    const GameRun run = Run(args, GetParam().script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["frame"], GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, DriverTimingTest,
    testing::Values(Timing{{}, "wait 0.5", 30},                                  // 1/60 s frames by default
                    Timing{{"--fps", "30"}, "wait 0.5\nframes 3\ntap 0 0", 20},  // a tap is two frames
                    Timing{{"--fps", "50"}, "wait 1\nwait 0.009", 50},           // to the nearest frame
                    Timing{{}, "press 0 0\nrelease 0 0\nback\nclick OnCountClick", 6},
                    Timing{{}, "drag 0 0 150 0 0.2\ndrag 0 0 1 1 0", 14 + 3},  // press, a step a frame, release
                    Timing{{}, "network off\ntype hello\nnetwork on", 0},      // verbs that take no frame
                    Timing{{"--frames", "10"}, "wait 5", 10},                  // a limit cuts a long script
                    Timing{{"--seconds", "1"}, "frames 2", 60},                // and outlasts a short one
                    Timing{{"--frames", "7"}, "", 7}, Timing{{}, "frames 3\nquit\nframes 100", 3}));

TEST_F(DriverTest, SameSeedAndScriptGiveTheSameBytes) {
    const std::string script = "wait 0.5\nclick OnCountClick\ndump-scene mid.json\nwait 1\n";
    const std::vector<std::string> args = {"--seed", "7", "--dump-scene", "-", "--dump-prefs", "-"};
    const GameRun first = Run(args, script);
    const std::string firstMid = ReadText(dir_ / "mid.json");
    const GameRun second = Run(args, script);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(firstMid, ReadText(dir_ / "mid.json"));

    // The scene dump comes first, then the prefs dump, each on its own lines.
    const size_t split = first.out.find("\n}\n") + 3;
    const auto scene = nlohmann::json::parse(first.out.substr(0, split));
    EXPECT_EQ(scene["scene"], kSampleSceneName);
    EXPECT_NE(first.out.find("\"Clicks: 1\""), std::string::npos) << "the click reached the button";
    EXPECT_EQ(nlohmann::json::parse(first.out.substr(split)), nlohmann::json::object());

    const GameRun otherSeed = Run({"--seed", "8", "--dump-scene", "-"}, script);
    EXPECT_NE(otherSeed.out, first.out.substr(0, split)) << "the seed reaches the random source";
}

TEST_F(DriverTest, AFailingScriptLeavesTheStoredPreferencesByteForByte) {
    // Not in the writer's own layout, so any rewrite would show.
    const std::string stored = "{\"win\":3,   \"selfAnimal\":\"black\"}";
    std::filesystem::create_directories(dir_ / "data");
    WriteText(dir_ / "data" / "prefs.json", stored);

    for (const char* script : {"frames 2\ntap 0 0\nwait 0.5\nlane 1\n", "frames 2\nlane one\n"}) {
        const GameRun run = Run({"--dump-prefs", "-"}, script);
        EXPECT_EQ(run.status, 2) << script;
        EXPECT_EQ(ReadText(dir_ / "data" / "prefs.json"), stored) << script;
    }
    const GameRun run = Run({"--frames", "3", "--dump-prefs", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out), nlohmann::json::parse(stored)) << "the store read the data directory";
    EXPECT_EQ(ReadText(dir_ / "data" / "prefs.json"), stored) << "a run that changes nothing writes nothing";
}

// The game killed in the middle of a match, as a phone kills an app: what its frames stored is on
// disk already, since every frame's writes reach the file at the end of that frame.
TEST(KilledGame, AMatchKilledMidwayLeavesItsFramesWritesOnDisk) {
    const ScratchDir dir;
    const std::string data = (dir / "data").string();
    const char* argv[] = {WL_BINARY_PATH, "--headless", "--scene",   "Main",    "--guest",
                          "--data-dir",   data.c_str(), "--seconds", "1000000", nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&quiet);
    ASSERT_EQ(spawned, 0);

    // The guest match fixes its opponent in its first frame; wait (a while, on a loaded machine)
    // until that is on disk. The run lasts far longer than the wait.
    const auto file = dir / "data" / "prefs.json";
    auto stored = [&] { return nlohmann::json::parse(ReadText(file), nullptr, false); };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < giveUp &&
           !(std::filesystem::exists(file) && stored().contains("EnemyChange")))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the match was still running when it was killed";
    ASSERT_TRUE(std::filesystem::exists(file)) << "the killed match left no prefs.json";
    const nlohmann::json after = stored();
    ASSERT_TRUE(after.is_object()) << "the file does not parse";
    EXPECT_EQ(after.value("EnemyChange", ""), "Changed") << "the match's first frame wrote it";
}

// A fast-forwarded window (what the browser test uses to win a match in seconds) plays frames of
// exactly 1/fps s and draws only one in N, so the same seed plays the very match a headless run
// plays: the same sheep in the same places, the same scores.
TEST(FastForward, AWindowPlaysTheSameMatchAsAHeadlessRun) {
    const ScratchDir dir;
    const std::vector<std::string> match = {"--autoplay", "--guest",   "--scene", "Main",         "--seed",
                                            "5",          "--seconds", "20",      "--dump-scene", "-"};
    auto play = [&](const std::string& name, std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", (dir / name).string()});
        args.insert(args.end(), match.begin(), match.end());
        const GameRun run = test::RunGame(args, dir.path());
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        return nlohmann::json::parse(run.out, nullptr, false);
    };
    const nlohmann::json headless = play("headless", {"--headless"});
    // SDL's dummy video driver: a real window and renderer that show nowhere.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const nlohmann::json window = play("window", {"--fast-forward", "8"});
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(headless.is_object() && window.is_object());
    EXPECT_EQ(window["frame"], 1200);
    EXPECT_EQ(window["frame"], headless["frame"]);
    EXPECT_EQ(window["globals"], headless["globals"]);
    EXPECT_TRUE(window["objects"] == headless["objects"]) << "the match's scene differs after 20 s";
}

}  // namespace
}  // namespace wl
