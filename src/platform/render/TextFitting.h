#pragma once
#include <string_view>
#include <vector>

#include "platform/render/TextShaper.h"
#include "platform/ui/Graphic.h"

namespace wl {

/// What a text is asked to fit: sizes and the box in pixels (a zero width or height never
/// limits it).
struct FitRequest {
    std::string_view text;
    int pixelSize = 0;
    int minPixelSize = 0;
    float boxWidth = 0;
    float boxHeight = 0;
    TextFit fit = TextFit::Wrap;
    bool bold = false;
};

/// A text laid out to fit: its lines from the top, at the size it was drawn in.
struct TextBlock {
    std::vector<ShapedLine> lines;
    int pixelSize = 0;
    float ascent = 0;      // from a line's top to its baseline
    float lineHeight = 0;  // from one line's top to the next
    float width = 0;       // of the widest line
    float height = 0;
    bool rightToLeft = false;
};

/// Lays `request.text` out by its fit rule (see TextFit): wrapped at line-break opportunities
/// (inside a word only when one word is wider than the box), shrunk, and cut with "…" only
/// where a whole character ends.
TextBlock FitText(FontChain& fonts, const FitRequest& request);

}  // namespace wl
