#pragma once
#include <string_view>
#include <vector>

namespace wl {

/// Grapheme clusters (what a reader sees as one character: a flag, a family emoji, a letter with
/// its accents, a Hangul syllable) of UTF-8 text, by the Unicode rules libunistring implements.
/// Every cut of a name (a length limit, a byte budget, an ellipsis) goes through these, so no
/// sequence is ever split.
namespace Graphemes {
/// Byte offsets where a cluster starts, then the text's size (empty text: just 0).
std::vector<size_t> Boundaries(std::string_view text);
/// Clusters in `text`.
int Count(std::string_view text);
/// Bytes of the first `clusters` clusters (all of the text when it has fewer).
size_t PrefixOfCount(std::string_view text, int clusters);
/// Bytes of the longest run of whole clusters from the start that fits in `maxBytes`.
size_t PrefixOfBytes(std::string_view text, size_t maxBytes);
/// The cluster boundary before / after byte offset `at` (0 and the size at the ends).
size_t Previous(std::string_view text, size_t at);
size_t Next(std::string_view text, size_t at);
}  // namespace Graphemes

}  // namespace wl
