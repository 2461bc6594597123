#pragma once

namespace wl {

/// A stretch of frame time that ends at the frame boundary nearest to its end, so float frame
/// lengths never add or drop a frame: headless, S seconds are round(S × fps) frames.
class Countdown {
public:
    explicit Countdown(double seconds = 0) : remaining_(seconds) {}
    /// True when the next frame, about `frameSeconds` long, would end further from the end than now.
    bool Done(float frameSeconds) const { return remaining_ < 0.5 * frameSeconds; }
    void Spend(float frameSeconds) { remaining_ -= frameSeconds; }

private:
    double remaining_;
};

}  // namespace wl
