#pragma once
#include <functional>
#include <optional>
#include <string>

namespace wl {

class FrameDriver;
class Game;
class ScriptRunner;

/// How long a run lasts when it is told: a number of frames or of seconds of frame time.
struct RunLength {
    std::optional<long> frames;
    std::optional<double> seconds;
    bool given() const { return frames || seconds; }
};

/// Runs frames until the script ends, or for `length` when it is given (a shorter script then
/// leaves the game running, a longer one is cut off); with neither, until the game quits.
/// Quitting always ends the run. Then `done` gets the script's error, or "" when the run ended
/// normally: before this returns on the desktop, from the last frame in the browser (see
/// RunFrameLoop).
void RunScripted(FrameDriver& driver, Game& game, ScriptRunner* script, const RunLength& length,
                 std::function<void(std::string error)> done);

}  // namespace wl
