#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The small pieces of text decoding that the JSON readers and the link reader share.
namespace wl::text_codes {

/// The value of one hexadecimal digit, -1 when `c` is none.
inline int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// The four hex digits at `s[i]` (a JSON \u escape's), or -1.
inline int Hex4(std::string_view s, size_t i) {
    if (i + 4 > s.size()) return -1;
    int value = 0;
    for (size_t k = 0; k < 4; ++k) {
        const int h = HexValue(s[i + k]);
        if (h < 0) return -1;
        value = value * 16 + h;
    }
    return value;
}

/// Appends the code point `cp` (at most U+10FFFF) as UTF-8.
inline void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace wl::text_codes
