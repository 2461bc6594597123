#pragma once
#include <climits>

namespace wl {

/// `value + delta`, held at INT_MAX or INT_MIN instead of overflowing: a counter that has reached
/// the top stays there rather than wrapping to a negative number.
constexpr int SaturatingAdd(int value, int delta) {
    if (delta > 0 && value > INT_MAX - delta) return INT_MAX;
    if (delta < 0 && value < INT_MIN - delta) return INT_MIN;
    return value + delta;
}

}  // namespace wl
