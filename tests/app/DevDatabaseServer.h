/*
 * Launches a Python process whose standard output goes to a log file, then polls that log for the
 * line announcing its address. The constructor does all of this before it returns, and the
 * destructor ends the process, so the object's scope must cover every use of the address. A failed
 * or late start raises nothing and shows only as an empty url(), which callers have to check
 * first.
 */
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/GameProcess.h"

extern char** environ;

namespace wl::test {

// The development database server of scripts/, started for one test (or benchmark) on a free
// port of 127.0.0.1 and stopped with it. `startWait` bounds how long its start is waited for (a
// million players' tree takes the server a while to load).
class DevDatabaseServer {
public:
    DevDatabaseServer(const std::filesystem::path& dir, const std::filesystem::path& treeFile,
                      const std::vector<std::string>& options = {},
                      std::chrono::milliseconds startWait = std::chrono::seconds(10)) {
        const std::string log = (dir / "server.log").string();
        std::vector<std::string> argv{
            "python3",        WL_SOURCE_DIR "/scripts/database-dev-server.py", "--port", "0", "--quiet", "--file",
            treeFile.string()};
        argv.insert(argv.end(), options.begin(), options.end());
        std::vector<char*> args;
        // These pointers refer into argv's strings, so argv must stay unchanged until the spawn
        // below.
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // O_TRUNC drops an earlier server's log in the same directory, whose address would
        // otherwise be matched.
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // With -1 the polling loop is skipped and the destructor signals nobody.
        if (posix_spawnp(&pid_, "python3", &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        const std::string prefix = "database-dev-server on ";
        const auto until = std::chrono::steady_clock::now() + startWait;
        while (pid_ > 0 && url_.empty() && std::chrono::steady_clock::now() < until) {
            const std::string text = ReadText(log);
            // Requiring the newline keeps a half-written address from being taken.
            const size_t at = text.find(prefix), end = text.find('\n', at);
            if (at != std::string::npos && end != std::string::npos)
                url_ = text.substr(at + prefix.size(), end - at - prefix.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~DevDatabaseServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Reaps the child, so no zombie stays behind.
        waitpid(pid_, nullptr, 0);
    }
    const std::string& url() const { return url_; }

private:
    pid_t pid_ = -1;
    std::string url_;
};

}  // namespace wl::test
