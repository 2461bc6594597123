#pragma once
#include <string>

namespace wl {

class FrameDriver;
class Game;

/// The end of one match.
struct MatchResult {
    std::string result;  // "win", "loose" or "timeout"
    long frames = 0;
    double seconds = 0;  // frame time the match took (headless: frames / fps)
};

/// No match runs longer than this much frame time; it counts as "timeout".
inline constexpr double kMatchTimeoutSeconds = 15 * 60;

/// Plays one guest match of the "Main" scene until the global "GameManager.mystate" reads "Win"
/// or "Loose" (or the time-out). Quitting the game ends it early as "timeout".
MatchResult PlayMatch(FrameDriver& driver, Game& game);

/// Plays `count` guest matches in a row. Prints one line per match,
/// "match=I result=win|loose|timeout seconds=S frames=F", and then
/// "summary: matches=N won=W lost=L mean_seconds=S frames_per_second=F", where F is simulated
/// frames per second of wall time. Stops early when the game quits.
void PlayMatchSeries(FrameDriver& driver, Game& game, int count);

}  // namespace wl
