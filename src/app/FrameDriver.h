#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/AutoplayStrategy.h"
#include "platform/system/FrameClock.h"

namespace wl {

class Engine;
class FrameTap;
class Game;
class InputSystem;
class WatchSession;

/// Runs the frames of a game: the window's events, the autoplay bot, the engine's frame, the F9
/// network switch and the frame pacing. The script (if any) is played by the caller between frames.
class FrameDriver {
public:
    /// `fixedFps` > 0 gives fixed frames (headless, or a fast-forwarded window); 0 real-time frames
    /// (window). A window shows only the last of every `framesPerShown` frames.
    FrameDriver(Game& game, int fixedFps, int framesPerShown = 1);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    /// Lets a bot play the player's side from the next frame on (see HasAutoplayBot).
    void EnableAutoplay(uint32_t seed, AutoplayStrategy strategy = AutoplayStrategy::Bot);
    /// Shows every frame to `tap` (a recorder or a replay); null: none.
    void SetTap(FrameTap* tap) { tap_ = tap; }
    /// From the next frame on, `replay` (the match just played) is watched in this game's window in
    /// place of the game's own frames, until it ends or the back key skips it; then the game goes on
    /// as it was. Headless it plays undrawn. Safe inside a frame: it starts before the next one.
    void Watch(std::string replay);
    /// Runs one frame (none when the window has just been closed: the game quits instead).
    void RunFrame();
    /// True once the game asked to quit or the window was closed.
    bool quitting() const;
    /// The length of the last frame (the expected one before the first).
    float lastFrameSeconds() const { return clock_.lastFrameSeconds(); }
    long framesRun() const { return framesRun_; }
    /// How many frames run for each one the window shows (1 unless fast-forwarded).
    int framesPerShown() const { return framesPerShown_; }

private:
    void ToggleSimulatedOffline();
    bool RunWatchFrame();

    Game& game_;
    FrameClock clock_;
    const int framesPerShown_;
    std::function<void(Engine&, InputSystem&)> bot_;  // runs before every frame
    long framesRun_ = 0;
    const bool realTime_;
    FrameTap* tap_ = nullptr;
    std::string toWatch_;                  // a replay asked for during the last frame
    std::unique_ptr<WatchSession> watch_;  // the replay being watched
};

/// True when this build has the autoplay bot.
bool HasAutoplayBot();

}  // namespace wl
