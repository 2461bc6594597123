#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/ScratchDir.h"

namespace wl::test {

/// What a run of the built executable left behind.
struct GameRun {
    int status = -1;  // exit status, -1 when it did not exit normally
    std::string out;
    std::string err;
};

inline std::string ShellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

/// Runs the built game with `args` in `dir` (its working directory), capturing both outputs.
inline GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& dir) {
    std::string command = "cd " + ShellQuoted(dir.string()) + " && " + ShellQuoted(WL_BINARY_PATH);
    for (const std::string& arg : args) command += " " + ShellQuoted(arg);
    command += " >stdout.txt 2>stderr.txt </dev/null";
    const int raw = std::system(command.c_str());
    GameRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadText(dir / "stdout.txt");
    run.err = ReadText(dir / "stderr.txt");
    return run;
}

}  // namespace wl::test
