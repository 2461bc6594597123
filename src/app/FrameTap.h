#pragma once

namespace wl {

/// Sees every frame of the driver just before and after the engine runs it: the recorder notes
/// what came from outside, a replay puts the recorded outside back in its place.
class FrameTap {
public:
    virtual ~FrameTap() = default;
    /// The window's events and the bot's input are queued; `seconds` is the frame's length.
    virtual void BeforeTick(float& seconds) = 0;
    virtual void AfterTick() = 0;
    /// False while the frames need not be watched: they run as fast as they can, undrawn.
    virtual bool watched() const { return true; }
};

}  // namespace wl
