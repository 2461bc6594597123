// How a run ends when the world outside the input lets it down: stored progress it cannot read
// or save, dumps into places that are not plain files, and settings out of range.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/GameProcess.h"

namespace wl {
namespace {

using test::GameRun;
using test::ReadText;
using test::ScratchDir;
using test::WriteText;

class RunOutcome : public testing::Test {
protected:
    // From the boot scene headless: within five seconds the bundled remote settings are fetched
    // and cached, so the stored preferences are written while frames still run.
    GameRun Run(const std::filesystem::path& dataDir, std::vector<std::string> args = {}) {
        std::vector<std::string> all = {"--headless", "--data-dir", dataDir.string()};
        all.insert(all.end(), args.begin(), args.end());
        if (std::ranges::find(args, "--seconds") == args.end() && std::ranges::find(args, "--script") == args.end())
            all.insert(all.end(), {"--seconds", "5"});
        return test::RunGame(all, dir_.path());
    }
    static bool IsFifo(const std::filesystem::path& path) { return std::filesystem::is_fifo(path); }

    ScratchDir dir_;
};

TEST_F(RunOutcome, PreferencesThatExistButCannotBeReadStopTheRunAndAreLeftAlone) {
    const auto data = dir_ / "data";
    std::filesystem::create_directories(data / "prefs.json");  // a directory where the file should be
    const GameRun run = Run(data);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find((data / "prefs.json").string()), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_directory(data / "prefs.json"));
    for (const auto& entry : std::filesystem::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find("prefs.json."), std::string::npos) << "nothing moved aside";
}

TEST_F(RunOutcome, ARunWhoseSavesFailSaysSoInAToastAndExitsOne) {
    const auto blocked = dir_ / "blocked";
    std::filesystem::create_directories(blocked / "prefs.json.tmp");  // the writer cannot create its temp file
    const auto plainFile = dir_ / "plain";
    WriteText(plainFile, "not a directory");
    for (const auto& data : {blocked, plainFile}) {
        SCOPED_TRACE(data.string());
        const GameRun run = Run(data, {"--dump-scene", "-"});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("could not be saved"), std::string::npos) << run.err;
        const nlohmann::json scene = nlohmann::json::parse(run.out);
        ASSERT_EQ(scene["toasts"].size(), 1u) << scene["toasts"] << ": once, not every frame";
        EXPECT_EQ(scene["toasts"][0]["text"].get<std::string>().rfind("Your progress could not be saved", 0), 0u);
    }
    // Again while it keeps failing, a minute later.
    const GameRun longer = Run(blocked, {"--dump-scene", "-", "--seconds", "70"});
    EXPECT_EQ(nlohmann::json::parse(longer.out)["toasts"].size(), 2u);

    const GameRun healthy = Run(dir_ / "healthy", {"--dump-scene", "-"});
    EXPECT_EQ(healthy.status, 0) << healthy.err;
    EXPECT_EQ(nlohmann::json::parse(healthy.out)["toasts"].size(), 0u);
}

TEST_F(RunOutcome, DumpsGoIntoDevicesFifosAndThroughLinksWithoutReplacingThem) {
    const auto data = dir_ / "data";
    // A FIFO: a reader takes the dump as it comes.
    const auto fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string fromFifo;
    std::thread reader([&] { fromFifo = ReadText(fifo); });
    // A link: the file it names gets the dump, the link stays a link.
    const auto target = dir_ / "target.json";
    WriteText(target, "old");
    std::filesystem::create_symlink(target, dir_ / "link.json");

    const GameRun run = Run(data, {"--dump-prefs", fifo.string(), "--dump-scene", (dir_ / "link.json").string()});
    reader.join();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(IsFifo(fifo));
    EXPECT_EQ(nlohmann::json::parse(fromFifo), nlohmann::json::parse(ReadText(data / "prefs.json")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link.json"));
    EXPECT_TRUE(nlohmann::json::parse(ReadText(target))["scene"].is_string());

    const GameRun intoNull = Run(data, {"--dump-prefs", "/dev/null"});
    EXPECT_EQ(intoNull.status, 0) << intoNull.err;
    struct stat info {};
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device node is still there";
}

TEST_F(RunOutcome, ADumpThatCannotBeWrittenExitsOneAlsoFromAScript) {
    const auto data = dir_ / "data";
    WriteText(dir_ / "file", "x");
    const std::string unwritable = (dir_ / "file" / "dump.json").string();  // below a plain file
    WriteText(dir_ / "script.txt", "frames 2\ndump-prefs " + unwritable + "\nframes 2\n");
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--dump-prefs", unwritable}, "--dump-prefs: "},
        {{"--dump-scene", dir_.path().string()}, "not a regular file"},
        {{"--script", "script.txt"}, "script:2: "},
        // A folder that does not exist is not made: a dump fails there as a screenshot does.
        {{"--dump-prefs", (dir_ / "missing" / "prefs.json").string()}, "there is no folder"},
        {{"--dump-scene", (dir_ / "missing" / "scene.json").string()}, "there is no folder"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(message);
        const GameRun run = Run(data, args);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

TEST_F(RunOutcome, ADumpToAFullStandardOutputIsAnError) {
    const std::string command = test::ShellQuoted(WL_BINARY_PATH) + " --headless --frames 2 --data-dir " +
                                test::ShellQuoted((dir_ / "data").string()) + " --dump-prefs - >/dev/full 2>" +
                                test::ShellQuoted((dir_ / "err.txt").string());
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_NE(ReadText(dir_ / "err.txt").find("standard output"), std::string::npos) << ReadText(dir_ / "err.txt");
}

TEST_F(RunOutcome, AScriptMayComeThroughAPipe) {
    const std::string command = "printf 'frames 2\\n' | " + test::ShellQuoted(WL_BINARY_PATH) +
                                " --headless --data-dir " + test::ShellQuoted((dir_ / "data").string()) +
                                " --script /dev/stdin --dump-scene - >" +
                                test::ShellQuoted((dir_ / "out.txt").string());
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    EXPECT_EQ(nlohmann::json::parse(ReadText(dir_ / "out.txt"))["frame"], 2);
}

TEST_F(RunOutcome, SettingsOutOfRangeAreBadInputNotACrash) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"fetch_timeout_seconds": 1e999})", "number overflow"},
        {R"({"fetch_timeout_seconds": 600})", "at most 120"},
    };
    for (const auto& [settings, message] : cases) {
        SCOPED_TRACE(settings);
        WriteText(dir_ / "settings.json", settings);
        const GameRun run = Run(dir_ / "data", {"--config", "settings.json"});
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
}

// The result line is a promise to whoever reads it: a kill right after it must not lose the match.
TEST_F(RunOutcome, AnAutoplayResultLineIsPrintedOnlyOnceTheResultIsOnDisk) {
    const auto data = dir_ / "data";
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(WL_BINARY_PATH, WL_BINARY_PATH, "--headless", "--autoplay", "--matches", "3", "--data-dir",
                data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string lines;
    char c = 0;
    while (lines.find("match=1 ") == std::string::npos || lines.back() != '\n') {
        if (::read(out[0], &c, 1) != 1) break;
        lines += c;
    }
    ::kill(child, SIGKILL);  // at once, before the game can write anything more
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(out[0]);
    ASSERT_NE(lines.find("match=1 "), std::string::npos) << lines;
    const nlohmann::json prefs = nlohmann::json::parse(ReadText(data / "prefs.json"));
    EXPECT_EQ(prefs.value("battle", 0), 1) << prefs.dump();
}

}  // namespace
}  // namespace wl
