#pragma once
#include <cstdint>

namespace wl::art {

/// A tiny seeded generator of its own, so the art comes out the same on every machine and
/// never disturbs the game's random sequence.
class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        if (state_ == 0) state_ = 1;
    }

    /// The next raw value (xorshift32).
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    /// An integer in [lo, hi).
    int Range(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo)); }
    /// A float in [lo, hi].
    float Range(float lo, float hi) { return lo + (hi - lo) * float(Next() % 1000001u) / 1000000.f; }

private:
    uint32_t state_;
};

}  // namespace wl::art
