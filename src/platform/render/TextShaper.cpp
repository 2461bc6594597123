/*
 * Turns a line of UTF-8 into glyphs placed from left to right. ShapeLine decodes the bytes to code
 * points, has FriBidi give each one a bidi level, picks a font per grapheme cluster and cuts the
 * text into runs where level, font or script changes. Runs are built in reading order but shaped
 * in drawing order, because each appends its glyphs at the line's current width. The steps share
 * the code point index, and Decoded::starts leads from it back to byte offsets.
 */
#include "platform/render/TextShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <string>

#include "platform/render/FontChain.h"
#include "platform/ui/Graphemes.h"

namespace wl {

namespace {

// Code points of the text and where each starts (one more entry: the text's size). A broken
// byte reads as U+FFFD, so other clients' bad names still lay out.
struct Decoded {
    std::vector<uint32_t> points;
    std::vector<size_t> starts;
};

Decoded Decode(std::string_view text) {
    Decoded out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80                   ? 1
                              : lead >= 0xF0 && lead < 0xF5 ? 4
                              : lead >= 0xE0                ? 3
                              : lead >= 0xC2                ? 2
                                                            : 0;
        // Keeps only the payload bits of the lead byte: for "é" (C3 A9) the length is 2, so 0xC3 &
        // 0x1F gives 3, and the loop below makes (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        bool ok = length > 0 && i + length <= text.size();
        for (size_t k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.starts.push_back(i);
        out.points.push_back(ok ? cp : 0xFFFD);
        // After a broken sequence only one byte is skipped, so a valid character right behind it
        // is still read.
        i += ok ? length : 1;
    }
    out.starts.push_back(text.size());
    return out;
}

struct Levels {
    std::vector<FriBidiLevel> levels;
    bool rightToLeft = false;
};

// `base` goes in as the wanted direction and comes back resolved: with Auto, FriBidi replaces the
// neutral value by the direction of the first strong letter. That is why `rightToLeft` is read
// only after the call.
Levels EmbeddingLevels(const std::vector<uint32_t>& points, TextDirection direction) {
    const auto n = static_cast<FriBidiStrIndex>(points.size());
    std::vector<FriBidiCharType> types(points.size());
    std::vector<FriBidiBracketType> brackets(points.size());
    fribidi_get_bidi_types(points.data(), n, types.data());
    fribidi_get_bracket_types(points.data(), n, types.data(), brackets.data());
    FriBidiParType base = direction == TextDirection::RightToLeft   ? FRIBIDI_PAR_RTL
                          : direction == TextDirection::LeftToRight ? FRIBIDI_PAR_LTR
                                                                    : FRIBIDI_PAR_ON;
    Levels out;
    out.levels.resize(points.size());
    // Zero means FriBidi failed; the whole line then becomes one level in the base direction, 1
    // for right to left and 0 otherwise.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, out.levels.data()) == 0)
        std::ranges::fill(out.levels, FRIBIDI_IS_RTL(base) ? 1 : 0);
    out.rightToLeft = FRIBIDI_IS_RTL(base);
    return out;
}

// The font of every code point: the chain's choice for the grapheme cluster it belongs to.
std::vector<int> FontsOf(FontChain& fonts, std::string_view text, const Decoded& decoded, bool bold) {
    std::vector<int> chosen(decoded.points.size(), fonts.Primary(bold));
    const std::vector<size_t> clusters = Graphemes::Boundaries(text);
    size_t cp = 0;
    for (size_t c = 0; c + 1 < clusters.size(); ++c) {
        const size_t first = cp;
        while (cp < decoded.points.size() && decoded.starts[cp] < clusters[c + 1]) ++cp;
        const std::vector<uint32_t> cluster(decoded.points.begin() + static_cast<long>(first),
                                            decoded.points.begin() + static_cast<long>(cp));
        // Asking for the whole cluster keeps a letter and its combining marks, or the parts of a
        // joined emoji, in one font; split between fonts they would land in separate runs and
        // could not combine. With no font for it (a negative index) the cluster stays with the
        // primary one.
        const int font = fonts.FontFor(cluster, bold);
        std::fill(chosen.begin() + static_cast<long>(first), chosen.begin() + static_cast<long>(cp),
                  font >= 0 ? font : fonts.Primary(bold));
    }
    return chosen;
}

// Spaces, digits, most punctuation and combining marks have no script of their own, so they must
// not split a run.
bool RealScript(hb_script_t script) {
    return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN;
}

// Code points [start, start + length) of one level, one font and one script.
struct Run {
    size_t start = 0, length = 0;
    FriBidiLevel level = 0;
    int font = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
};

// Works in reading order and extends the last run while level and font match and the scripts do
// not conflict. "12 abc" in one font is a single run: it starts as Common and turns Latin at "a".
// In "abc, где" the comma and space stay with the Latin run, and "г" opens a Cyrillic one.
std::vector<Run> Itemize(const std::vector<uint32_t>& points, const Levels& levels, const std::vector<int>& fonts) {
    std::vector<Run> runs;
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    for (size_t i = 0; i < points.size(); ++i) {
        const hb_script_t script = hb_unicode_script(unicode, points[i]);
        Run* last = runs.empty() ? nullptr : &runs.back();
        const bool sameScript = !last || !RealScript(script) || !RealScript(last->script) || script == last->script;
        if (last && last->level == levels.levels[i] && last->font == fonts[i] && sameScript) {
            ++last->length;
            if (!RealScript(last->script)) last->script = script;
            continue;
        }
        runs.push_back({i, 1, levels.levels[i], fonts[i], script});
    }
    return runs;
}

// The runs' drawing order by the algorithm's rule L2: from the highest level down to the lowest
// odd one, every stretch of runs at that level or above is reversed.
std::vector<size_t> VisualOrder(const std::vector<Run>& runs) {
    std::vector<size_t> order(runs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (runs.empty()) return order;
    int highest = 0, lowestOdd = 127;
    for (const Run& run : runs) {
        highest = std::max<int>(highest, run.level);
        if (run.level % 2) lowestOdd = std::min<int>(lowestOdd, run.level);
    }
    // Levels 0, 1, 2, 1 show the steps: level 2 reverses a stretch of one run, then level 1
    // reverses the last three, giving the order 0, 3, 2, 1. Without an odd level `lowestOdd` stays
    // at 127 and nothing is reversed.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (size_t i = 0; i < order.size();) {
            if (runs[order[i]].level < level) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < order.size() && runs[order[end]].level >= level) ++end;
            std::reverse(order.begin() + static_cast<long>(i), order.begin() + static_cast<long>(end));
            i = end;
        }
    }
    return order;
}

// Shapes one run and appends its glyphs (HarfBuzz gives them in drawing order) at `pen`.
void ShapeRun(FontChain& fonts, const Decoded& decoded, const Run& run, int pixelSize, hb_buffer_t* buffer,
              ShapedLine& line) {
    FontChain::Font* font = fonts.Sized(run.font, pixelSize);
    int fontIndex = run.font;
    // The fallback also changes `fontIndex`, since a glyph id means something only in the font
    // that shaped it.
    if (!font) font = fonts.Sized(fontIndex = 0, pixelSize);
    if (!font) return;
    // This also drops the direction and script left by the previous run, as one buffer serves the
    // whole line.
    hb_buffer_clear_contents(buffer);
    // HarfBuzz gets the whole text with the run marked inside it, so Arabic letters at the run's
    // edge can take their joined form from the neighbours. It also makes the cluster values
    // indices into the full text, which the lookup in `starts` below needs.
    hb_buffer_add_codepoints(buffer, decoded.points.data(), static_cast<int>(decoded.points.size()),
                             static_cast<unsigned>(run.start), static_cast<int>(run.length));
    hb_buffer_set_direction(buffer, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    if (RealScript(run.script)) hb_buffer_set_script(buffer, run.script);
    // Fills in only what is still unset, such as the script of a run of digits, so it has to
    // follow the explicit direction and script.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font->shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    const float unit = font->scale / 64.0f;  // 26.6 fixed point, at the emoji strike's size when scaled
    for (unsigned g = 0; g < count; ++g) {
        PlacedGlyph placed;
        placed.font = fontIndex;
        placed.glyph = infos[g].codepoint;
        // Offsets shift this glyph alone, as for a mark over a letter; only the advance moves the
        // pen. At scale 1 an advance of 640 is 10 pixels.
        placed.x = line.width + static_cast<float>(positions[g].x_offset) * unit;
        placed.y = static_cast<float>(positions[g].y_offset) * unit;
        placed.advance = static_cast<float>(positions[g].x_advance) * unit;
        placed.byte = decoded.starts[infos[g].cluster];
        placed.rightToLeft = run.level % 2 != 0;
        line.glyphs.push_back(placed);
        line.width += placed.advance;
    }
}

}  // namespace

// Needs no fonts: it stops after the bidi step.
bool IsRightToLeft(std::string_view text) {
    const Decoded decoded = Decode(text);
    return EmbeddingLevels(decoded.points, TextDirection::Auto).rightToLeft;
}

ShapedLine ShapeLine(FontChain& fonts, std::string_view text, int pixelSize, bool bold, TextDirection direction) {
    ShapedLine line;
    const Decoded decoded = Decode(text);
    const Levels levels = EmbeddingLevels(decoded.points, direction);
    line.rightToLeft = levels.rightToLeft;
    // An empty line still reports its direction, which is set just above.
    if (decoded.points.empty() || pixelSize < 1) return line;
    const std::vector<Run> runs = Itemize(decoded.points, levels, FontsOf(fonts, text, decoded, bold));
    hb_buffer_t* buffer = hb_buffer_create();
    for (const size_t index : VisualOrder(runs)) ShapeRun(fonts, decoded, runs[index], pixelSize, buffer, line);
    hb_buffer_destroy(buffer);
    return line;
}

}  // namespace wl
