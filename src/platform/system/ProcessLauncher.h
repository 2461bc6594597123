#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace wl {

/// Starts `argv[0]` (looked up in PATH) with exactly these arguments, never through a shell.
/// Returns the child's id, or -1 with `error` set. The caller reaps the child.
pid_t SpawnProgram(const std::vector<std::string>& argv, std::string& error);

/// Starts the program like SpawnProgram and has a background thread reap it, so nobody waits for
/// it and no zombie is left. Returns false with `error` set when it could not be started.
bool LaunchDetached(const std::vector<std::string>& argv, std::string& error);

}  // namespace wl
