/*
 * Computes eased progress from linear progress with one stateless formula per curve. ApplyEase
 * settles both ends first, so the helpers need to hold only between 0 and 1.
 */
#include "platform/anim/Easing.h"

namespace wl {

namespace {

// Four parabolas that meet at 1: n1 is d1 squared, so the first reaches 1 at t = 1/d1. The later
// ones dip to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// At t = 0.5 this gives about 1.088, already past the end value, before it settles back to 1.
float OutBack(float t) {
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    // The curves below are only nearly 0 and 1 at their ends in float arithmetic.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InQuad: return t * t;
        // Both halves give 0.5 at the middle, so there is no jump.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutBack: return OutBack(t);
        case Ease::OutBounce: return OutBounce(t);
    }
    // A value outside the enum falls back to linear.
    return t;
}

}  // namespace wl
