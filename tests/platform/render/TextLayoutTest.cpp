/*
 * Checks how text becomes glyphs and pixels with the fonts of a real FontChain. ShapeLine turns a
 * string into one line of placed glyphs, FitText fits a string into a box by shrinking, wrapping
 * or cutting it, and Rasterize draws the resulting block into SDL surfaces that the caller frees.
 * A glyph names its font by a number in the chain and its character by a byte offset into the
 * UTF-8 text. The tests lean on both: offsets show the reading order and where a cut fell, numbers
 * show which face was chosen. The expected families hold only for the fonts the chain resolves to.
 */
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "platform/render/FontChain.h"
#include "platform/render/GlyphRaster.h"
#include "platform/render/TextFitting.h"
#include "platform/render/TextShaper.h"

namespace wl {
namespace {

// The size in pixels asked for throughout; the fitting tests allow half of it, 16, as the
// smallest.
constexpr int kSize = 32;

// A line as the family of each glyph's font and the byte its character starts at, from left
// to right as drawn: "Noto Sans Arabic@13 DejaVu Sans@8 ...".
std::string Drawn(FontChain& fonts, const ShapedLine& line) {
    std::string out;
    for (const PlacedGlyph& glyph : line.glyphs) {
        if (!out.empty()) out += ' ';
        out += fonts.Sized(glyph.font, kSize)->family + "@" + std::to_string(glyph.byte);
    }
    return out;
}

// Glyphs follow each other by their advances (a font may nudge one by a fraction of a pixel),
// so nothing overlaps and the line's width is their sum.
void ExpectLaidEdgeToEdge(const ShapedLine& line, const std::string& name) {
    // The pen adds up advances rather than the drawn x, so one glyph's nudge is not carried over
    // to the next.
    float pen = 0;
    for (const PlacedGlyph& glyph : line.glyphs) {
        EXPECT_NEAR(glyph.x, pen, 0.5f) << name;
        EXPECT_GT(glyph.advance, 0) << name;
        pen += glyph.advance;
    }
    EXPECT_FLOAT_EQ(line.width, pen) << name;
}

// Offsets count bytes, not letters: the Arabic and Hebrew letters here take two each, the Japanese
// ones three, a flag eight. In the Hebrew case the word fills bytes 0 to 7 and the space is 8, so
// the digits are 9, 10 and 11. They are drawn first, at the left, yet still rise from left to
// right, while the letters fall from 6 to 0. Spaces come from DejaVu Sans even between Arabic
// words.
TEST(TextLayout, RunsAreShapedInTheirScriptsFontAndDrawnInReadingOrder) {
    struct Case {
        const char* name;
        const char* text;
        bool rightToLeft;
        const char* drawn;
    };
    const Case cases[] = {
        {"Arabic reads right to left", "محمد علي", true,
         "Noto Sans Arabic@13 Noto Sans Arabic@11 Noto Sans Arabic@9 DejaVu Sans@8 "
         "Noto Sans Arabic@6 Noto Sans Arabic@4 Noto Sans Arabic@2 Noto Sans Arabic@0"},
        {"digits keep their order at the end of Arabic", "مرحبا بك 12", true,
         "DejaVu Sans@16 DejaVu Sans@17 DejaVu Sans@15 Noto Sans Arabic@13 Noto Sans Arabic@11 DejaVu Sans@10 "
         "Noto Sans Arabic@8 Noto Sans Arabic@6 Noto Sans Arabic@4 Noto Sans Arabic@2 Noto Sans Arabic@0"},
        {"Hebrew with a number", "שלום 123", true,
         "DejaVu Sans@9 DejaVu Sans@10 DejaVu Sans@11 DejaVu Sans@8 "
         "Noto Sans Hebrew@6 Noto Sans Hebrew@4 Noto Sans Hebrew@2 Noto Sans Hebrew@0"},
        {"a Latin name with an Arabic one after it", "Ali علي", false,
         "DejaVu Sans@0 DejaVu Sans@1 DejaVu Sans@2 DejaVu Sans@3 "
         "Noto Sans Arabic@8 Noto Sans Arabic@6 Noto Sans Arabic@4"},
        {"an emoji and a flag, one glyph each", "🐑🇫🇷", false, "Noto Color Emoji@0 Noto Color Emoji@4"},
        {"a family sequence is one glyph", "a👨‍👩‍👧", false, "DejaVu Sans@0 Noto Color Emoji@1"},
        {"a text-style heart stays in the text font", "a♥", false, "DejaVu Sans@0 DejaVu Sans@1"},
        {"a Japanese name", "山田太郎", false,
         "Noto Sans CJK JP@0 Noto Sans CJK JP@3 Noto Sans CJK JP@6 Noto Sans CJK JP@9"},
    };
    FontChain fonts;
    // Without usable fonts every case below would fail for the same reason, so the test stops
    // here.
    ASSERT_TRUE(fonts.usable());
    for (const Case& c : cases) {
        const ShapedLine line = ShapeLine(fonts, c.text, kSize, false);
        EXPECT_EQ(line.rightToLeft, c.rightToLeft) << c.name;
        EXPECT_EQ(Drawn(fonts, line), c.drawn) << c.name;
        ExpectLaidEdgeToEdge(line, c.name);
    }
}

// Shapes the word whole and then each of its letters alone. A letter by itself takes its isolated
// form, so a different glyph number shows that the one inside the word was joined.
TEST(TextLayout, ArabicLettersTakeTheirJoinedForms) {
    FontChain fonts;
    const std::string word = "محمد";  // initial, medial, medial, final
    const ShapedLine joined = ShapeLine(fonts, word, kSize, false);
    ASSERT_EQ(joined.glyphs.size(), 4u);
    for (const PlacedGlyph& glyph : joined.glyphs) {
        // Each of these letters is two bytes long, so the glyph at byte 4 stands for bytes 4 and
        // 5.
        const ShapedLine alone = ShapeLine(fonts, word.substr(glyph.byte, 2), kSize, false);
        ASSERT_EQ(alone.glyphs.size(), 1u);
        EXPECT_NE(glyph.glyph, alone.glyphs[0].glyph) << "the letter at byte " << glyph.byte << " is not joined";
    }
}

// The ink of one glyph, as FreeType draws it alone: the sum of its coverage.
long InkOf(FontChain& fonts, const PlacedGlyph& glyph, int size) {
    FontChain::Font* font = fonts.Sized(glyph.font, size);
    // A failure gives -1, which no sum of coverage can equal, so the comparison in the raster test
    // fails instead of passing on two empty pictures.
    if (!font || FT_Load_Glyph(font->face, glyph.glyph, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(font->face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return -1;
    // The bitmap belongs to the face's single glyph slot and is overwritten by the next load, so
    // it is summed before anything else is drawn.
    const FT_Bitmap& bitmap = font->face->glyph->bitmap;
    long ink = 0;
    for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned col = 0; col < bitmap.width; ++col) ink += bitmap.buffer[row * bitmap.pitch + col];
    return ink;
}

// Compares the ink in the finished picture with the ink of the same glyph drawn without any line
// or box around it. If the picture were too small for a dot or a ring, the missing pixels would
// make its sum lower.
TEST(TextRaster, EveryLetterIsDrawnWholeMarksAndDotsBeyondTheLineIncluded) {
    // A lone yeh's dots hang below the line's descent, a ring and an acute sit above cap height.
    const std::vector<std::string> letters = {"ي", "ج", "g", "Å", "Ǻ", "ې"};
    FontChain fonts;
    for (const std::string& letter : letters) {
        // The smallest size equals the wanted one, so the text cannot shrink and InkOf can draw
        // its glyph at the same size.
        const TextBlock block = FitText(fonts, {letter, kSize, kSize, 400, 100, TextFit::Line, false});
        ASSERT_EQ(block.lines.size(), 1u) << letter;
        ASSERT_EQ(block.lines[0].glyphs.size(), 1u) << letter;
        const RasterizedText drawn = Rasterize(fonts, block, LineAlign::Left);
        ASSERT_NE(drawn.mask, nullptr) << letter;
        long ink = 0;
        // Coverage is the top byte of each 32-bit pixel. The pitch is in bytes, hence the division
        // by 4 to step in pixels.
        for (int y = 0; y < drawn.mask->h; ++y)
            for (int x = 0; x < drawn.mask->w; ++x)
                ink += static_cast<const Uint32*>(drawn.mask->pixels)[y * drawn.mask->pitch / 4 + x] >> 24;
        EXPECT_EQ(ink, InkOf(fonts, block.lines[0].glyphs[0], kSize)) << letter << " is cut at the picture's edge";
        SDL_FreeSurface(drawn.mask);
        if (drawn.color) SDL_FreeSurface(drawn.color);
    }
}

// The chain gives its bold faces odd numbers. Latin and Arabic together make the check cover more
// than one family.
TEST(TextLayout, BoldUsesTheBoldFacesOfTheChain) {
    FontChain fonts;
    const ShapedLine line = ShapeLine(fonts, "Ab محمد", kSize, true);
    for (const PlacedGlyph& glyph : line.glyphs) EXPECT_EQ(glyph.font % 2, 1) << glyph.byte;
}

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Each outcome is told apart by size, cut and line count. AsIs and Wrapped keep 32 pixels, and
// Wrapped also needs more than one line; Shrunk is smaller but whole; Cut is at 16 pixels with its
// last line marked as cut. The texts are bold, and the same title gives Wrapped in a box 90 high
// but Shrunk in one 60 high.
TEST(TextFitting, EveryKindOfLabelStaysInsideItsBox) {
    enum class Expect { AsIs, Shrunk, Cut, Wrapped };
    struct Case {
        const char* name;
        TextFit fit;
        std::string text;
        float width, height;
        Expect expect;
    };
    const Case cases[] = {
        {"a short name", TextFit::Line, "Ava", 230, 44, Expect::AsIs},
        {"sixteen wide letters shrink", TextFit::Line, "WWWWWWWWWWWWWWWW", 300, 44, Expect::Shrunk},
        {"sixteen wide letters in a podium slot", TextFit::Line, "MMMMMMMMMMMMMMMM", 186, 44, Expect::Cut},
        {"a 64-byte name", TextFit::Line, Repeat("M", 64), 230, 44, Expect::Cut},
        {"a 64-byte Arabic name", TextFit::Line, Repeat("محمد ", 6) + "علي", 230, 44, Expect::Cut},
        {"a 64-byte name of flags", TextFit::Line, Repeat("🇫🇷", 8), 120, 44, Expect::Cut},
        {"a long country", TextFit::Line, "Saint Helena, Ascension and Tristan da Cunha", 340, 60, Expect::Cut},
        {"a one-digit rank", TextFit::Number, "7", 56, 56, Expect::AsIs},
        {"a six-digit rank shrinks", TextFit::Number, "150128", 56, 56, Expect::Shrunk},
        {"a huge score shrinks", TextFit::Number, "9223372036854775807", 150, 44, Expect::Shrunk},
        {"a title that fits", TextFit::Wrap, "Leaderboard", 500, 60, Expect::AsIs},
        {"a title too wide for one line", TextFit::Wrap, "Leaderboard unavailable", 300, 90, Expect::Wrapped},
        {"a title too wide and too tall", TextFit::Wrap, "Leaderboard unavailable", 300, 60, Expect::Shrunk},
        {"a body too long for its box", TextFit::Wrap, Repeat("The leaderboard could not be loaded. ", 8), 500, 100,
         Expect::Cut},
    };
    FontChain fonts;
    for (const Case& c : cases) {
        const TextBlock block = FitText(fonts, {c.text, kSize, kSize / 2, c.width, c.height, c.fit, true});
        ASSERT_FALSE(block.lines.empty()) << c.name;
        EXPECT_LE(block.width, c.width) << c.name;
        // Only wrapped text is held to the box's height; the other kinds must stay on a single
        // line.
        if (c.fit == TextFit::Wrap) {
            EXPECT_LE(block.height, c.height) << c.name;
        } else {
            EXPECT_EQ(block.lines.size(), 1u) << c.name;
        }
        EXPECT_EQ(block.lines.back().cut, c.expect == Expect::Cut) << c.name;
        EXPECT_EQ(block.pixelSize < kSize, c.expect == Expect::Shrunk || c.expect == Expect::Cut) << c.name;
        if (c.expect == Expect::Wrapped) {
            EXPECT_GT(block.lines.size(), 1u) << c.name;
        }
        if (c.expect == Expect::Cut) {
            EXPECT_EQ(block.pixelSize, kSize / 2) << c.name;  // cut only once shrunk to the minimum
        }
    }
}

// A flag is two characters of four bytes each that draw as one glyph, so a cut at any offset that
// is not a multiple of 8 would leave half a flag.
TEST(TextFitting, AnEllipsisNeverSplitsACharacter) {
    FontChain fonts;
    const std::string flags = Repeat("🇫🇷", 8);
    const TextBlock block = FitText(fonts, {flags, kSize, kSize / 2, 100, 44, TextFit::Line, false});
    const ShapedLine& line = block.lines[0];
    ASSERT_TRUE(line.cut);
    // Every flag drawn is one glyph from the emoji font on a flag's first byte; then "…".
    for (size_t i = 0; i + 1 < line.glyphs.size(); ++i) {
        EXPECT_EQ(line.glyphs[i].byte % 8, 0u);
        EXPECT_EQ(fonts.Sized(line.glyphs[i].font, kSize)->family, "Noto Color Emoji");
    }
    // The ellipsis carries the offset where the dropped text begins: with three flags kept there
    // are four glyphs, and the last one is at byte 24.
    EXPECT_EQ(line.glyphs.back().byte, (line.glyphs.size() - 1) * 8);
}

// Glyphs are stored from left to right as drawn, so in a right-to-left line the end of the text is
// at the front of the list.
TEST(TextFitting, ARightToLeftNameIsCutAtItsEndWhichIsDrawnOnTheLeft) {
    FontChain fonts;
    const std::string name = Repeat("محمد ", 10);
    const TextBlock block = FitText(fonts, {name, kSize, kSize / 2, 160, 44, TextFit::Line, false});
    const ShapedLine& line = block.lines[0];
    ASSERT_TRUE(line.cut);
    EXPECT_TRUE(block.rightToLeft);
    // The ellipsis follows the kept text in reading order: it is the leftmost glyph, and the
    // name's first letter is the rightmost.
    EXPECT_GT(line.glyphs.front().byte, line.glyphs[1].byte);
    EXPECT_EQ(line.glyphs.back().byte, 0u);
}

}  // namespace
}  // namespace wl
