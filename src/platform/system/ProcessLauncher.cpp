#include "platform/system/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace wl {

pid_t SpawnProgram(const std::vector<std::string>& argv, std::string& error) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // The child keeps only standard input, output and error: no window, socket or file of ours.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = -1;
    const int result = ::posix_spawnp(&pid, args.front(), &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        error = "cannot start " + argv.front() + ": " + std::strerror(result);
        return -1;
    }
    return pid;
}

bool LaunchDetached(const std::vector<std::string>& argv, std::string& error) {
    const pid_t pid = SpawnProgram(argv, error);
    if (pid < 0) return false;
    // A browser opener may stay until the browser closes; only this thread waits for it.
    std::thread([pid] {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace wl
