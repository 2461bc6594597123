/*
 * Turns floats into text and HTML colour codes into colours, independently of the locale.
 */
#include "platform/core/Math.h"

#include <charconv>

namespace wl {

std::string FloatToText(float v) {
    if (v == 0) return "0";  // also folds negative zero
    // The shortest form of a float, sign and exponent included, fits easily in 64 bytes, so res.ec
    // goes unread.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool TryParseHtmlString(const std::string& code, Color& out) {
    if (code.size() < 2 || code[0] != '#') return false;
    const std::string hex = code.substr(1);
    // Rejecting bad digits first keeps HexDigit's -1 out of the arithmetic below; `out` is
    // untouched on failure.
    for (char c : hex)
        if (HexDigit(c) < 0) return false;
    // A short digit counts as doubled: 8 gives 8 * 17 = 136, the same as the pair 88.
    auto single = [&](size_t i) { return static_cast<uint8_t>(HexDigit(hex[i]) * 17); };
    auto pair = [&](size_t i) { return static_cast<uint8_t>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])); };
    switch (hex.size()) {
        case 3: out = Color::FromBytes(single(0), single(1), single(2)); return true;
        case 4: out = Color::FromBytes(single(0), single(1), single(2), single(3)); return true;
        case 6: out = Color::FromBytes(pair(0), pair(2), pair(4)); return true;
        case 8: out = Color::FromBytes(pair(0), pair(2), pair(4), pair(6)); return true;
        default: return false;
    }
}

}  // namespace wl
