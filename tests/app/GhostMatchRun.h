// A signed-in player's ghost match played by the built game, for the ghost tests.
#pragma once

#include <filesystem>
#include <string>

#include "app/GameProcess.h"

namespace wl::test {

/// Plays, in `dir`, a signed-in player ("Me") pressing Play with `settings` as the settings file:
/// the matchmaking screen is dumped as found.json once it has stopped on an opponent, then the
/// match every 0.5 s as d0.json … d<dumps - 1>.json.
inline GameRun PlayGhostMatch(const std::filesystem::path& dir, const std::string& settings, int dumps) {
    WriteText(dir / "settings.json", settings);
    std::filesystem::create_directories(dir / "data");
    WriteText(dir / "data" / "prefs.json", R"({"LOGGED": 2, "getset_Username": "Me"})");
    std::string script = "wait 12\nclick OnPlay\nwait 7.5\ndump-scene found.json\nwait 3.5\n";
    for (int i = 0; i < dumps; ++i) script += "wait 0.5\ndump-scene d" + std::to_string(i) + ".json\n";
    WriteText(dir / "script.txt", script + "quit\n");
    return RunGame({"--headless", "--data-dir", "data", "--config", "settings.json", "--script", "script.txt"}, dir);
}

}  // namespace wl::test
