#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/ProcessState.h"
#include "platform/replay/ReplayData.h"
#include "platform/replay/ReplayDataDir.h"
#include "platform/system/FrameClock.h"

namespace wl {

class DesktopWindow;
class FrameDriver;
class Game;
class ReplayPlayback;

/// The match just played, watched again from its result screen in the player's own window: its
/// replay runs in a world of its own (its own engine, services, stored preferences in a temporary
/// data directory and process-wide values, see ProcessWorld), drawn at twice its speed, while the
/// player's game waits as it was. Nothing it does reaches the player's progress.
class WatchSession {
public:
    /// Null with `error` set when the bytes are no replay this build can play.
    static std::unique_ptr<WatchSession> Start(DesktopWindow* window, const std::string& bytes, std::string& error);
    ~WatchSession();
    WatchSession(const WatchSession&) = delete;
    WatchSession& operator=(const WatchSession&) = delete;

    /// Runs the replay's frames for one frame of the player's: the run before the match at once
    /// (undrawn, a bounded number a call), then two of the match, the last one drawn. `back` is the
    /// player's back key: it ends the replay. False once the replay is over.
    bool Frame(bool back);
    /// The window was closed during the replay: the player's game quits too.
    bool windowClosed() const { return windowClosed_; }

private:
    WatchSession(Replay replay, ReplayDataDir dir);
    std::string Build(DesktopWindow* window);
    bool Held();
    void Finish();

    ProcessWorld world_;
    Replay replay_;
    ReplayDataDir dir_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<ReplayPlayback> playback_;
    std::unique_ptr<FrameDriver> driver_;
    FrameClock pace_{0};                                              // real time: paces the frames shown
    std::optional<std::chrono::steady_clock::time_point> heldSince_;  // waiting for its next answers
    bool over_ = false;
    bool windowClosed_ = false;
};

}  // namespace wl
