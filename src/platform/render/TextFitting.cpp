#include "platform/render/TextFitting.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <unilbrk.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/FontChain.h"
#include "platform/ui/Graphemes.h"

namespace wl {

namespace {

constexpr std::string_view kEllipsis = "\u2026";

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool Fits(float width, float box) { return box <= 0 || width <= box + 0.01f; }

// The largest index in [low, high] for which `fits` holds, `low` when none does; `fits` must
// only turn false as the index grows.
size_t LastFitting(size_t low, size_t high, const auto& fits) {
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

struct Shaping {
    FontChain& fonts;
    int pixelSize;
    bool bold;
    TextDirection direction;
    ShapedLine operator()(std::string_view text) const { return ShapeLine(fonts, text, pixelSize, bold, direction); }
};

// The line as it stands when it fits, else its longest start of whole characters that fits
// with "…" after it (the ellipsis alone when not even one character does).
ShapedLine Ellipsized(const Shaping& shape, std::string_view text, float box) {
    ShapedLine whole = shape(text);
    if (Fits(whole.width, box)) return whole;
    const std::vector<size_t> starts = Graphemes::Boundaries(text);
    const auto cut = [&](size_t clusters) {
        return std::string(TrimEnd(text.substr(0, starts[clusters]))) + std::string(kEllipsis);
    };
    const size_t kept = LastFitting(0, starts.size() - 2, [&](size_t n) { return Fits(shape(cut(n)).width, box); });
    ShapedLine line = shape(cut(kept));
    line.cut = true;
    return line;
}

// One paragraph (no "\n") broken into lines no wider than `box`: at the line-break
// opportunities of the Unicode rules, inside a word only when the word alone is too wide.
std::vector<std::string_view> WrapParagraph(const Shaping& shape, std::string_view text, float box) {
    std::vector<std::string_view> lines;
    if (box <= 0 || text.empty()) return {text};
    std::vector<char> breaks(text.size());
    u8_possible_linebreaks(reinterpret_cast<const uint8_t*>(text.data()), text.size(), "UTF-8", breaks.data());
    std::vector<size_t> ends;
    for (size_t i = 1; i < text.size(); ++i)
        if (breaks[i] == UC_BREAK_POSSIBLE) ends.push_back(i);
    ends.push_back(text.size());
    const std::vector<size_t> clusters = Graphemes::Boundaries(text);
    size_t start = 0;
    while (start < text.size()) {
        const auto width = [&](size_t end) { return shape(TrimEnd(text.substr(start, end - start))).width; };
        const auto first = std::ranges::upper_bound(ends, start);
        const auto last = static_cast<size_t>(std::distance(ends.begin(), first));
        size_t end = ends[LastFitting(last, ends.size() - 1, [&](size_t i) { return Fits(width(ends[i]), box); })];
        if (!Fits(width(end), box)) {  // one word wider than the box: cut it between characters
            const auto from =
                static_cast<size_t>(std::distance(clusters.begin(), std::ranges::upper_bound(clusters, start)));
            end = clusters[LastFitting(from, clusters.size() - 1,
                                       [&](size_t i) { return Fits(width(clusters[i]), box); })];
        }
        lines.push_back(TrimEnd(text.substr(start, end - start)));
        start = end;
    }
    return lines;
}

std::vector<std::string_view> Paragraphs(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    out.push_back(text.substr(start));
    return out;
}

void Measure(FontChain& fonts, TextBlock& block, bool bold) {
    if (const FontChain::Font* primary = fonts.Sized(fonts.Primary(bold), block.pixelSize)) {
        block.ascent = static_cast<float>(primary->face->size->metrics.ascender) / 64.0f;
        block.lineHeight = static_cast<float>(primary->face->size->metrics.height) / 64.0f;
    }
    block.width = 0;
    for (const ShapedLine& line : block.lines) block.width = std::max(block.width, line.width);
    block.height = block.lineHeight * static_cast<float>(block.lines.size());
}

// Wrapped lines at one size, the last one that fits the height ending in "…" when the text
// has more lines than fit (`maxLines` 0: all of them).
TextBlock WrapAt(const Shaping& shape, std::string_view text, float box, size_t maxLines) {
    TextBlock block;
    block.pixelSize = shape.pixelSize;
    std::string_view last;          // the last line laid out, as a piece of `text`
    const char* lastEnd = nullptr;  // the end of its paragraph
    for (const std::string_view paragraph : Paragraphs(text)) {
        for (const std::string_view line : WrapParagraph(shape, paragraph, box)) {
            if (maxLines && block.lines.size() == maxLines) {
                // The rest of the text is cut: the last line shown says so.
                const std::string_view rest(last.data(), static_cast<size_t>(lastEnd - last.data()));
                block.lines.back() = Ellipsized(
                    shape, rest.size() > last.size() ? std::string(rest) : std::string(last) + std::string(kEllipsis),
                    box);
                block.lines.back().cut = true;
                return block;
            }
            last = line;
            lastEnd = paragraph.data() + paragraph.size();
            block.lines.push_back(shape(line));
        }
    }
    return block;
}

// The next size to try: near the one at which `needed` would meet `room`, always smaller.
int Smaller(int pixelSize, float needed, float room) {
    const auto estimate = static_cast<int>(std::floor(static_cast<float>(pixelSize) * room / std::max(needed, 1.0f)));
    return std::min(pixelSize - 1, std::max(estimate, 1));
}

TextBlock FitOneLine(FontChain& fonts, const FitRequest& request, bool cut) {
    Shaping shape{fonts, request.pixelSize, request.bold, TextDirection::Auto};
    shape.direction = IsRightToLeft(request.text) ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    const int smallest = cut ? request.minPixelSize : 1;
    ShapedLine line = shape(request.text);
    while (!Fits(line.width, request.boxWidth) && shape.pixelSize > smallest) {
        shape.pixelSize = std::max(smallest, Smaller(shape.pixelSize, line.width, request.boxWidth));
        line = shape(request.text);
    }
    TextBlock block;
    block.pixelSize = shape.pixelSize;
    block.lines.push_back(cut ? Ellipsized(shape, request.text, request.boxWidth) : std::move(line));
    return block;
}

TextBlock FitWrapped(FontChain& fonts, const FitRequest& request) {
    Shaping shape{fonts, request.pixelSize, request.bold, TextDirection::Auto};
    shape.direction = IsRightToLeft(request.text) ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    TextBlock block;
    for (;;) {
        block = WrapAt(shape, request.text, request.boxWidth, 0);
        Measure(fonts, block, request.bold);
        // One line never shrinks for height: a box as tall as its font is not a reason to shrink.
        const bool fits =
            block.lines.size() <= 1 || request.boxHeight <= 0 || block.height <= request.boxHeight + 0.01f;
        if (fits || shape.pixelSize <= request.minPixelSize) break;
        shape.pixelSize = std::max(request.minPixelSize, Smaller(shape.pixelSize, block.height, request.boxHeight));
    }
    if (block.lines.size() > 1 && request.boxHeight > 0 && block.height > request.boxHeight + 0.01f) {
        const auto lines = static_cast<size_t>(std::max(1.0f, std::floor(request.boxHeight / block.lineHeight)));
        block = WrapAt(shape, request.text, request.boxWidth, lines);
    }
    return block;
}

}  // namespace

TextBlock FitText(FontChain& fonts, const FitRequest& request) {
    FitRequest r = request;
    r.minPixelSize = std::clamp(r.minPixelSize, 1, std::max(1, r.pixelSize));
    TextBlock block = r.fit == TextFit::Wrap ? FitWrapped(fonts, r) : FitOneLine(fonts, r, r.fit == TextFit::Line);
    block.rightToLeft = !block.lines.empty() && block.lines.front().rightToLeft;
    Measure(fonts, block, r.bold);
    return block;
}

}  // namespace wl
