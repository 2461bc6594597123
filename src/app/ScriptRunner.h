#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Countdown.h"
#include "app/Script.h"

namespace wl {

class Game;
class InputSystem;

/// Where a script stands before a frame.
enum class ScriptStatus {
    Running,   // a frame should run now
    Finished,  // every command has been carried out
    Failed,    // a command could not be carried out; see error()
};

/// Plays a parsed script against the running game, one frame at a time. Input verbs let a frame
/// run after each event they queue (press, release: one frame; tap, lane, click, back: the press
/// or key down, a frame, the release or key up, a frame; drag: the press, a move a frame for S
/// seconds, the release), so every event is seen in a frame of its own. `wait S` runs frames until S seconds of frame
/// time have passed, to the nearest frame (headless: round(S × fps) frames). The other verbs take no frame.
class ScriptRunner {
public:
    /// `frameSeconds` is the expected length of a frame until the first one has run.
    ScriptRunner(std::vector<ScriptCommand> commands, float frameSeconds);

    /// Before each frame: carries out commands until one needs frames to pass.
    ScriptStatus BeforeFrame(Game& game);
    /// After each frame: counts it against the command that is waiting.
    void AfterFrame(float frameSeconds);
    /// "script:LINE: reason" once BeforeFrame has failed.
    const std::string& error() const { return error_; }
    /// True when the failure was outside the script's input: a dump that could not be written.
    bool failedOutside() const { return failedOutside_; }

private:
    bool Waiting() const;
    /// Carries out one command; false (with error_ set) when it cannot be done.
    bool Execute(const ScriptCommand& command, Game& game);
    bool Fail(const ScriptCommand& command, const std::string& reason);
    /// A tap at `point`, or the failure `reason` when there is no point.
    bool TapAt(const ScriptCommand& command, const std::optional<Vector2>& point, const std::string& reason);
    bool Dump(const ScriptCommand& command, const std::string& text);
    void DragEvents(const ScriptCommand& command);

    using InputEvent = std::function<void(InputSystem&)>;

    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    long framesToRun_ = 0;
    Countdown wait_;
    float frameSeconds_;             // the last frame's length: the best guess for the next one
    std::deque<InputEvent> events_;  // the input verb's events still to queue, one a frame
    std::string error_;
    bool failedOutside_ = false;
};

}  // namespace wl
