#include "platform/system/ProcessLauncher.h"

namespace wl {

// A page cannot start programs; addresses open in a new tab instead (BrowserPage).

pid_t SpawnProgram(const std::vector<std::string>& argv, std::string& error) {
    error = "cannot start " + (argv.empty() ? std::string("a program") : argv.front()) + " in the browser";
    return -1;
}

bool LaunchDetached(const std::vector<std::string>& argv, std::string& error) { return SpawnProgram(argv, error) >= 0; }

}  // namespace wl
