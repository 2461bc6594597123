#pragma once
#include <chrono>

namespace wl {

/// The length of each frame. Headless every frame is exactly 1/fps s, whatever the machine does;
/// in a window it is the real time since the last frame, and the clock waits out the rest of the
/// frame when the game asks for a frame rate that vsync does not already hold it to.
class FrameClock {
public:
    /// `fixedFps` > 0: fixed frames of 1/fixedFps s; 0: real time.
    explicit FrameClock(int fixedFps);
    /// The length of the frame about to run.
    float NextFrameSeconds();
    /// After a frame: waits until `targetFps` frames per second are not exceeded (-1: no limit).
    void Pace(int targetFps);
    /// After a pause of the frames (a replay watched in their place): the next frame is as long
    /// as the last, not the whole pause.
    void Resume() { started_ = false; }
    /// The length of the last frame (the expected one before the first).
    float lastFrameSeconds() const { return last_; }

private:
    using Clock = std::chrono::steady_clock;
    const int fixedFps_;
    float last_;
    Clock::time_point frameStart_;
    bool started_ = false;
};

}  // namespace wl
