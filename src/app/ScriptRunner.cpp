/*
 * Plays parsed commands against the game, taking turns with its frames. BeforeFrame carries out
 * commands in order until one leaves something to wait for, either a number of frames or a stretch
 * of seconds, and AfterFrame pays that wait off. Input verbs only fill a queue of events, which
 * BeforeFrame releases one to a frame before it takes the next command. The two calls must
 * alternate with one frame between them. A failure is final: the error stays set and later calls
 * to BeforeFrame report it again.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cmath>

#include "app/DumpOutput.h"
#include "app/Game.h"
#include "app/SceneDump.h"
#include "app/ScriptTargets.h"
#include "platform/input/Input.h"
#include "platform/storage/PrefsStore.h"
#include "platform/system/Application.h"
#include "platform/core/Debug.h"
#include "platform/ui/InputField.h"

namespace wl {

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, float frameSeconds)
    : commands_(std::move(commands)), frameSeconds_(frameSeconds) {}

ScriptStatus ScriptRunner::BeforeFrame(Game& game) {
    if (!error_.empty()) return ScriptStatus::Failed;
    while (!Waiting()) {
        // Queued events go before the next command. Execute assigns a fresh queue for each input
        // verb, so taking a command earlier would drop events still pending.
        if (!events_.empty()) {
            events_.front()(game.input());
            events_.pop_front();
            framesToRun_ = 1;
            break;
        }
        if (next_ >= commands_.size()) return ScriptStatus::Finished;
        if (!Execute(commands_[next_++], game)) return ScriptStatus::Failed;
    }
    return ScriptStatus::Running;
}

void ScriptRunner::AfterFrame(float frameSeconds) {
    frameSeconds_ = frameSeconds;
    // One frame counts against one kind of wait only. The two do not overlap, because a new
    // command is taken only when neither is pending.
    if (framesToRun_ > 0)
        --framesToRun_;
    else
        wait_.Spend(frameSeconds);
}

bool ScriptRunner::Waiting() const { return framesToRun_ > 0 || !wait_.Done(frameSeconds_); }

namespace {

std::function<void(InputSystem&)> PointerDown(Vector2 canvas) {
    // The point is converted when the event is built, not in the frame that queues it.
    return [screen = Camera::CanvasToScreen(canvas)](InputSystem& input) { input.QueuePointerDown(screen); };
}

std::function<void(InputSystem&)> PointerMove(Vector2 canvas) {
    return [screen = Camera::CanvasToScreen(canvas)](InputSystem& input) { input.QueuePointerMove(screen); };
}

std::function<void(InputSystem&)> PointerUp(Vector2 canvas) {
    return [screen = Camera::CanvasToScreen(canvas)](InputSystem& input) { input.QueuePointerUp(screen); };
}

}  // namespace

bool ScriptRunner::Execute(const ScriptCommand& c, Game& game) {
    switch (c.verb) {
        case ScriptVerb::Wait: wait_ = Countdown(c.seconds); return true;
        // "frames 0" leaves nothing to wait for, so the next command is carried out before the
        // same frame.
        case ScriptVerb::Frames: framesToRun_ = c.count; return true;
        case ScriptVerb::Press: events_ = {PointerDown(c.point)}; return true;
        case ScriptVerb::Release: events_ = {PointerUp(c.point)}; return true;
        case ScriptVerb::Tap: return TapAt(c, c.point, "");
        case ScriptVerb::Drag: DragEvents(c); return true;
        case ScriptVerb::Lane: return TapAt(c, LanePoint(game.engine(), c.count), "no lane " + std::to_string(c.count));
        case ScriptVerb::Click: return TapAt(c, ButtonPoint(game.engine(), c.text), "no button for " + c.text);
        case ScriptVerb::Back:
            events_ = {[](InputSystem& input) { input.QueueKeyDown(KeyCode::Escape); },
                       [](InputSystem& input) { input.QueueKeyUp(KeyCode::Escape); }};
            return true;
        case ScriptVerb::Network: Application::SetSimulatedOffline(!c.online); return true;
        case ScriptVerb::Type:
            // Text typed with no field focused goes nowhere, as on a keyboard; the line says so.
            if (!InputField::focused()) Debug::LogWarning(ScriptError(c.line, "no input field has the focus"));
            game.input().QueueText(c.text);
            return true;
        case ScriptVerb::DumpScene: return Dump(c, SceneDumpText(game.engine()));
        case ScriptVerb::DumpPrefs: return Dump(c, game.prefs().ToJson());
        case ScriptVerb::Quit: Application::Quit(); return true;
    }
    return true;
}

bool ScriptRunner::Fail(const ScriptCommand& command, const std::string& reason) {
    error_ = ScriptError(command.line, reason);
    return false;
}

bool ScriptRunner::TapAt(const ScriptCommand& command, const std::optional<Vector2>& point, const std::string& reason) {
    if (!point) return Fail(command, reason);
    events_ = {PointerDown(*point), PointerUp(*point)};
    return true;
}

// Pressed at the start, one step along the straight line each frame for S seconds (at least one
// step), released at the end in the frame after the last step.
void ScriptRunner::DragEvents(const ScriptCommand& c) {
    // The number of steps is fixed here from the latest frame length: 0.5 seconds at 1/60 gives 30
    // moves, or 32 frames with the press and the release. If later frames run longer, so does the
    // drag. With 0 seconds the single move goes straight to the end point.
    const long steps = std::max(1L, std::lround(c.seconds / frameSeconds_));
    events_ = {PointerDown(c.point)};
    for (long i = 1; i <= steps; ++i)
        events_.push_back(
            PointerMove(c.point + (c.to - c.point) * (static_cast<float>(i) / static_cast<float>(steps))));
    events_.push_back(PointerUp(c.to));
}

bool ScriptRunner::Dump(const ScriptCommand& command, const std::string& text) {
    std::string error;
    if (WriteDump(command.text, text, error)) return true;
    // Set apart from the error text so that the caller can tell a failed write from a mistake in
    // the script.
    failedOutside_ = true;
    return Fail(command, error);
}

}  // namespace wl
