#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/core/RectTransform.h"

namespace wl {

// Bit for bit: equal bits are sure to give the same pose (float == would not promise that for
// -0 and 0, and never holds for NaN).
static_assert(std::is_trivially_copyable_v<RectTransform> && sizeof(RectTransform) == 16 * sizeof(float),
              "a layout rectangle is compared as plain floats without padding");

/// Whether `a` and `b` hold the same bytes. Compared as whole words folded together, without a
/// call or an early exit: the physics compares every body's rectangle twice a step, and nearly
/// every comparison finds them equal.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    if constexpr (sizeof(T) % sizeof(uint64_t) == 0) {
        const auto* pa = reinterpret_cast<const unsigned char*>(&a);
        const auto* pb = reinterpret_cast<const unsigned char*>(&b);
        uint64_t differ = 0;
        for (size_t i = 0; i < sizeof(T); i += sizeof(uint64_t)) {
            uint64_t wa, wb;
            std::memcpy(&wa, pa + i, sizeof wa);
            std::memcpy(&wb, pb + i, sizeof wb);
            differ |= wa ^ wb;
        }
        return differ == 0;
    } else {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
}

}  // namespace wl
