#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace wl {

class FontChain;

/// One glyph placed on a line, in pixels from the line's left end and its baseline (y up).
struct PlacedGlyph {
    int font = 0;        // index in the font chain
    uint32_t glyph = 0;  // glyph id in that font
    float x = 0, y = 0;  // pen position plus the shaper's offset
    float advance = 0;
    size_t byte = 0;           // where the glyph's character starts in the line's text
    bool rightToLeft = false;  // its run reads right to left
};

/// A line shaped and put in reading order: glyphs from left to right as they are drawn.
struct ShapedLine {
    std::vector<PlacedGlyph> glyphs;
    float width = 0;
    bool rightToLeft = false;  // the paragraph's direction
    bool cut = false;          // the text did not fit: this is its start and "…"
};

/// Which way a paragraph reads: from its first strong letter, or set by the caller (the lines
/// of one wrapped paragraph share the direction of the whole).
enum class TextDirection { Auto, LeftToRight, RightToLeft };

/// The paragraph direction of `text` by its first strong letter (left to right when none).
bool IsRightToLeft(std::string_view text);

/// Shapes one line of UTF-8 text at `pixelSize`: runs of one direction, script and font (the
/// chain's choice for each character) shaped by HarfBuzz and ordered by the Unicode
/// bidirectional algorithm (FriBidi), so Arabic joins, right-to-left runs read right to left and
/// numbers and Latin inside them keep their own order.
ShapedLine ShapeLine(FontChain& fonts, std::string_view text, int pixelSize, bool bold,
                     TextDirection direction = TextDirection::Auto);

}  // namespace wl
