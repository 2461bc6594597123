#include <cmath>

#include "platform/render/GraphicDrawing.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {

int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// Where a block of `size` local units sits inside `rect` for the column and row.
Rect Place(Rect rect, Vector2 size, int column, int row) {
    const float x = rect.x + (rect.width - size.x) * 0.5f * static_cast<float>(column);
    const float y = rect.y + (rect.height - size.y) * 0.5f * static_cast<float>(2 - row);
    return {x, y, size.x, size.y};
}

int PixelsOf(float units, float scale) { return units > 0 ? static_cast<int>(std::lround(units * scale)) : 0; }

}  // namespace

// The text is laid out at the size it shows on screen (font size × world scale × window scale),
// so it stays sharp in any window and fits its box in pixels; the world scale's squash, turn or
// flip comes from the transform.
std::optional<PlacedText> PlaceText(DrawContext& ctx, const GameObject& object, const Text& text) {
    if (text.text.empty()) return std::nullopt;
    PlacedText placed;
    placed.toWorld = object.LocalToWorld();
    const Affine2D& m = placed.toWorld;
    const float px = ctx.painter.letterbox().scale;
    placed.sx = std::hypot(m.a, m.b) * px;
    placed.sy = std::hypot(m.c, m.d) * px;
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * placed.sy));
    if (pixelSize < 1 || placed.sx <= 0) return std::nullopt;
    const int minSize = text.minFontSize > 0 ? text.minFontSize : text.fontSize / 2;
    const Rect rect = object.LocalRect();
    TextRequest request{text.text,
                        pixelSize,
                        static_cast<int>(std::lround(static_cast<float>(minSize) * placed.sy)),
                        text.bold,
                        PixelsOf(rect.width, placed.sx),
                        PixelsOf(rect.height, placed.sy),
                        text.fit,
                        static_cast<LineAlign>(Column(text.alignment))};
    placed.texture = ctx.texts.Get(request);
    if (!placed.texture) return std::nullopt;
    const int column = placed.texture->block.rightToLeft ? 2 - Column(text.alignment) : Column(text.alignment);
    const Vector2 size{static_cast<float>(placed.texture->width) / placed.sx,
                       static_cast<float>(placed.texture->height) / placed.sy};
    placed.box = Place(rect, size, column, Row(text.alignment));
    return placed;
}

void DrawText(DrawContext& ctx, const GameObject& object, const Text& text, float alpha) {
    const std::optional<PlacedText> placed = PlaceText(ctx, object, text);
    if (!placed) return;
    const float margin = static_cast<float>(placed->texture->margin) / placed->sx;
    const float marginY = static_cast<float>(placed->texture->marginY) / placed->sy;
    const Rect quad{placed->box.x - margin, placed->box.y - marginY, placed->box.width + 2 * margin,
                    placed->box.height + 2 * marginY};
    Color color = text.color;
    color.a *= alpha;
    const OutlineCopies outline = OutlineOf(object, placed->toWorld, color.a);
    for (const Affine2D& copy : outline.transforms)
        ctx.painter.Quad(copy, quad, placed->texture->texture, {0, 0, 1, 1}, outline.color);
    ctx.painter.Quad(placed->toWorld, quad, placed->texture->texture, {0, 0, 1, 1}, color);
    // Colour emoji keep their own colours; only the fade reaches them.
    if (placed->texture->color)
        ctx.painter.Quad(placed->toWorld, quad, placed->texture->color, {0, 0, 1, 1}, {1, 1, 1, color.a});
}

}  // namespace wl
