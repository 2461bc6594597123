#pragma once
#include <string>
#include <vector>

namespace wl {

/// Exit statuses of the executable.
enum ExitStatus : int {
    kExitOk = 0,
    kExitFailure = 1,   // something outside the input failed (no window, a dump could not be written)
    kExitBadInput = 2,  // a bad option, script line, settings file or scene name
};

/// The whole program: parses the arguments after the program name, runs the game headless or in
/// a window, writes the dumps and returns the exit status.
int RunApp(const std::vector<std::string>& args);

}  // namespace wl
