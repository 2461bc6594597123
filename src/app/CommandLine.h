#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayStrategy.h"

namespace wl {

/// The options the executable understands; see UsageText for their meaning.
struct CommandLine {
    bool headless = false;
    int fps = 60;                  // headless frame rate: every frame is exactly 1/fps s of game time
    std::optional<uint32_t> seed;  // none: 1 headless, the clock in a window
    std::string dataDir;           // empty: the XDG data directory
    std::string configFile;        // empty: embedded service settings
    std::string scene;             // empty: build index 0
    bool guest = false;
    bool offline = false;
    std::string scriptFile;
    std::optional<double> seconds;  // how long to run; at most one of seconds and frames
    std::optional<long> frames;
    bool autoplay = false;
    std::optional<AutoplayStrategy> autoplayStrategy;  // none: the bot
    int matches = 0;                                   // 0: no match series
    std::string dumpScene;                             // "-" is standard output
    std::string dumpPrefs;
    std::string screenshot;  // window only
    int fastForward = 1;     // window only: frames run (each 1/fps s) for every frame shown
    std::string replayFile;  // plays a recorded match instead of a new run
    bool help = false;
};

/// The parsed options, or the reason they are wrong.
struct CommandLineResult {
    CommandLine options;
    std::string error;  // empty on success
};

/// Parses the arguments after the program name. Combinations that cannot work are errors too.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

/// The --help text.
const char* UsageText();

}  // namespace wl
