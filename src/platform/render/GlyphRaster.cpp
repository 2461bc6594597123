/*
 * Turns a laid-out text block into ARGB pixels in two layers: a white mask whose alpha is the
 * coverage of grey glyphs, and a colour layer of the same size, made when the first colour glyph
 * needs it. Rasterize measures the ink with InkOverhang to choose the margins, then sends each
 * glyph through DrawGlyph, which picks AddCoverage or AddColor by the bitmap's pixel mode.
 * Measuring and drawing both go through the font's one FreeType face, whose glyph slot is
 * overwritten by each load, so the slot is read before the next glyph is loaded.
 */
#include "platform/render/GlyphRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/FontChain.h"

namespace wl {

namespace {

// Does no bounds check: callers clip x and y first. The pitch counts bytes and may exceed width *
// 4, so the row is stepped in bytes before x is added in pixels.
Uint32* PixelAt(SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch) + x;
}

// Null when SDL cannot make the surface; both callers test for that before drawing.
SDL_Surface* Blank(int width, int height, Uint32 fill) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) SDL_FillRect(surface, nullptr, fill);
    return surface;
}

// A grey (or one-bit) glyph's coverage into the mask's alpha, at pixel `left`, `top`.
void AddCoverage(SDL_Surface* mask, const FT_Bitmap& bitmap, int left, int top) {
    for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
        const int y = top + row;
        if (y < 0 || y >= mask->h) continue;
        const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
        for (int col = 0; col < static_cast<int>(bitmap.width); ++col) {
            const int x = left + col;
            if (x < 0 || x >= mask->w) continue;
            // One-bit rows pack eight pixels to a byte, leftmost in the highest bit: col 10 is bit
            // 5 of byte 1, widened to 0 or 255.
            const Uint32 value =
                bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((source[col / 8] >> (7 - col % 8)) & 1) * 255u : source[col];
            // The larger coverage wins where glyph boxes overlap, so an empty corner of one glyph
            // cannot erase its neighbour: 0x80 meeting 0x40 stays 0x80.
            Uint32* pixel = PixelAt(mask, x, y);
            *pixel = std::max(*pixel >> 24, value) << 24 | 0xFFFFFFu;
        }
    }
}

// The average of the premultiplied BGRA texels under one destination pixel of a bitmap drawn
// `scale` times its size (emoji come as large fixed bitmaps and are mostly drawn smaller).
std::array<float, 4> Sample(const FT_Bitmap& bitmap, float scale, int dx, int dy) {
    const int x0 = static_cast<int>(std::floor(static_cast<float>(dx) / scale));
    const int y0 = static_cast<int>(std::floor(static_cast<float>(dy) / scale));
    // At scale 0.5, dx 3 spans columns 6 and 7; at scale 2 it spans column 1 alone. The max keeps
    // the span at least one texel wide.
    const int x1 = std::max(x0 + 1, static_cast<int>(std::ceil(static_cast<float>(dx + 1) / scale)));
    const int y1 = std::max(y0 + 1, static_cast<int>(std::ceil(static_cast<float>(dy + 1) / scale)));
    std::array<float, 4> sum{};
    int count = 0;
    for (int y = y0; y < std::min(y1, static_cast<int>(bitmap.rows)); ++y)
        for (int x = x0; x < std::min(x1, static_cast<int>(bitmap.width)); ++x, ++count) {
            const unsigned char* texel = bitmap.buffer + y * bitmap.pitch + x * 4;
            for (int c = 0; c < 4; ++c) sum[static_cast<size_t>(c)] += texel[c];
        }
    // Texels past the bitmap's edge are not counted, so the last column does not fade. With none
    // counted the sum stays zero, which AddColor skips as transparent.
    if (count > 0)
        for (float& channel : sum) channel /= static_cast<float>(count);
    return sum;  // blue, green, red, alpha
}

// A colour glyph laid over what the colour layer already holds (kept with straight alpha).
void AddColor(SDL_Surface* color, const FT_Bitmap& bitmap, float scale, int left, int top) {
    const int width = static_cast<int>(std::ceil(static_cast<float>(bitmap.width) * scale));
    const int height = static_cast<int>(std::ceil(static_cast<float>(bitmap.rows) * scale));
    for (int dy = 0; dy < height; ++dy) {
        const int y = top + dy;
        if (y < 0 || y >= color->h) continue;
        for (int dx = 0; dx < width; ++dx) {
            const int x = left + dx;
            if (x < 0 || x >= color->w) continue;
            const auto [b, g, r, a] = Sample(bitmap, scale, dx, dy);
            if (a <= 0) continue;
            Uint32* pixel = PixelAt(color, x, y);
            const float below = static_cast<float>(*pixel >> 24) * (1 - a / 255);
            const float out = a + below;
            // The source is already multiplied by its alpha and the layer is not, so the sum is
            // divided by the resulting alpha. White at alpha 128 over opaque black: below is 127,
            // out is 255, and each channel becomes 128. Out cannot be zero, since a is above zero
            // here.
            const auto mix = [&](float premultiplied, int shift) {
                const float under = static_cast<float>((*pixel >> shift) & 0xFF) * below;
                return static_cast<Uint32>(std::lround(std::clamp((premultiplied * 255 + under) / out, 0.0f, 255.0f)));
            };
            *pixel = static_cast<Uint32>(std::lround(out)) << 24 | mix(r, 16) << 16 | mix(g, 8) << 8 | mix(b, 0);
        }
    }
}

void DrawGlyph(FontChain& fonts, const PlacedGlyph& glyph, int pixelSize, float penX, float baseline,
               RasterizedText& out) {
    // Sized comes before the load because the face keeps the last size it was given, perhaps for
    // another text.
    FontChain::Font* font = fonts.Sized(glyph.font, pixelSize);
    if (!font || FT_Load_Glyph(font->face, glyph.glyph, font->color ? FT_LOAD_COLOR : FT_LOAD_DEFAULT) != 0) return;
    FT_GlyphSlot slot = font->face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
        // If this layer cannot be made, colour glyphs are dropped and the mask is still drawn.
        if (!out.color) out.color = Blank(out.mask->w, out.mask->h, 0);
        if (!out.color) return;
        // The bearings are in the fixed bitmap's pixels, so they are scaled before rounding;
        // bitmap_top counts upwards from the baseline, hence the minus.
        const auto left = static_cast<int>(std::lround(penX + static_cast<float>(slot->bitmap_left) * font->scale));
        const auto top = static_cast<int>(std::lround(baseline - static_cast<float>(slot->bitmap_top) * font->scale));
        AddColor(out.color, slot->bitmap, font->scale, left, top);
        return;
    }
    AddCoverage(out.mask, slot->bitmap, static_cast<int>(std::lround(penX)) + slot->bitmap_left,
                static_cast<int>(std::lround(baseline)) - slot->bitmap_top);
}

// How far the glyphs' ink reaches above the block's top or below its bottom, in whole pixels:
// marks and the dots of some letters (a lone Arabic yeh's, stacked Thai vowels) go past the first
// font's line, and would be cut at the picture's edge.
int InkOverhang(FontChain& fonts, const TextBlock& block) {
    float overhang = 0;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const float baseline = block.lineHeight * static_cast<float>(i) + block.ascent;
        for (const PlacedGlyph& glyph : block.lines[i].glyphs) {
            FontChain::Font* font = fonts.Sized(glyph.font, block.pixelSize);
            if (!font || FT_Load_Glyph(font->face, glyph.glyph, font->color ? FT_LOAD_COLOR : FT_LOAD_DEFAULT) != 0)
                continue;
            const FT_Glyph_Metrics& metrics = font->face->glyph->metrics;
            // Metrics are in 1/64 pixel. With a baseline at 20 and a bearing of 1536 (24 pixels),
            // top is -4, so the overhang is 4 and the result 5.
            const float top = baseline - glyph.y - static_cast<float>(metrics.horiBearingY) / 64.0f * font->scale;
            const float bottom = top + static_cast<float>(metrics.height) / 64.0f * font->scale;
            overhang = std::max({overhang, -top, bottom - block.height});
        }
    }
    return static_cast<int>(std::ceil(overhang)) + 1;  // and a pixel for antialiasing
}

}  // namespace

RasterizedText Rasterize(FontChain& fonts, const TextBlock& block, LineAlign align) {
    RasterizedText out;
    // A pixel size of 40 gives a margin of 5; sizes below 24 get the minimum of 2.
    out.margin = std::max(2, block.pixelSize / 8);
    const int width = static_cast<int>(std::ceil(block.width)) + 2 * out.margin;
    // Must be known before the surface is sized: AddCoverage and AddColor silently clip whatever
    // falls outside it.
    out.marginY = std::max(out.margin, InkOverhang(fonts, block));
    const int height = static_cast<int>(std::ceil(block.height)) + 2 * out.marginY;
    out.mask = Blank(width, height, 0x00FFFFFFu);
    if (!out.mask) return out;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const ShapedLine& line = block.lines[i];
        // In a block 100 wide, a line of 60 leaves 40: it starts at 0, 20 or 40 for left, centre
        // or right.
        const float slack = block.width - line.width;
        const float lineX = align == LineAlign::Left ? 0 : align == LineAlign::Center ? slack / 2 : slack;
        const float baseline =
            static_cast<float>(out.marginY) + block.lineHeight * static_cast<float>(i) + block.ascent;
        for (const PlacedGlyph& glyph : line.glyphs)
            DrawGlyph(fonts, glyph, block.pixelSize, static_cast<float>(out.margin) + lineX + glyph.x,
                      baseline - glyph.y, out);
    }
    return out;
}

}  // namespace wl
