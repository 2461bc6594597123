/*
 * Locale-independent parsing that accepts a text only when the number fills it completely.
 */
#include "app/NumberText.h"

#include <charconv>
#include <cmath>

namespace wl {

bool ParseWhole(std::string_view text, long& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // For "12x" from_chars reports success and leaves 12 in out; ptr == end is what makes the
    // result false.
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool ParseFinite(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace wl
