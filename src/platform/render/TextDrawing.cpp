#include <cmath>

#include "platform/render/GraphicDrawing.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {

int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// Where a block of `size` local units sits inside `rect` for the alignment.
Rect Place(Rect rect, Vector2 size, TextAnchor alignment) {
    const float x = rect.x + (rect.width - size.x) * 0.5f * static_cast<float>(Column(alignment));
    const float y = rect.y + (rect.height - size.y) * 0.5f * static_cast<float>(2 - Row(alignment));
    return {x, y, size.x, size.y};
}

}  // namespace

// The text is rendered at the size it shows on screen (font size × world scale × window scale),
// so it stays sharp in any window; the world scale's squash, turn or flip comes from the transform.
void DrawText(DrawContext& ctx, const GameObject& object, const Text& text, float alpha) {
    if (text.text.empty()) return;
    const Affine2D m = object.LocalToWorld();
    const float px = ctx.painter.letterbox().scale;
    const float sx = std::hypot(m.a, m.b) * px, sy = std::hypot(m.c, m.d) * px;
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * sy));
    if (pixelSize < 1 || sx <= 0) return;
    const Rect rect = object.LocalRect();
    const int wrap = rect.width > 0 ? static_cast<int>(std::lround(rect.width * sx)) : 0;
    const auto* rendered =
        ctx.texts.Get(text.text, pixelSize, text.bold, wrap, static_cast<LineAlign>(Column(text.alignment)));
    if (!rendered) return;
    const Rect box = Place(rect, {static_cast<float>(rendered->width) / sx, static_cast<float>(rendered->height) / sy},
                           text.alignment);
    Color color = text.color;
    color.a *= alpha;
    const OutlineCopies outline = OutlineOf(object, m, color.a);
    for (const Affine2D& copy : outline.transforms)
        ctx.painter.Quad(copy, box, rendered->texture, {0, 0, 1, 1}, outline.color);
    ctx.painter.Quad(m, box, rendered->texture, {0, 0, 1, 1}, color);
}

}  // namespace wl
