#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/GraphicDrawing.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"

namespace wl {

namespace {

constexpr Color kSelection{0.35f, 0.6f, 1.0f, 0.45f};
constexpr double kBlinkSeconds = 0.53;
constexpr float kCaretWidth = 3;
constexpr float kUnderline = 2;

// Pixels from the line's left end to the caret before the character at `byte`: on the left
// edge of a left-to-right character, on the right edge of a right-to-left one; after the whole
// text (or its cut) on the side where the line's reading ends.
float CaretX(const ShapedLine& line, size_t byte) {
    for (const PlacedGlyph& glyph : line.glyphs)
        if (glyph.byte == byte) return glyph.rightToLeft ? glyph.x + glyph.advance : glyph.x;
    return line.rightToLeft ? 0 : line.width;
}

// The pixel span of the characters in [from, to) on the line; empty when none is drawn.
std::pair<float, float> SpanOf(const ShapedLine& line, size_t from, size_t to) {
    float left = line.width, right = 0;
    for (const PlacedGlyph& glyph : line.glyphs)
        if (glyph.byte >= from && glyph.byte < to) {
            left = std::min(left, glyph.x);
            right = std::max(right, glyph.x + glyph.advance);
        }
    return {left, std::max(left, right)};
}

// A canvas rectangle (origin at the centre, y up) in output pixels (origin top-left, y down).
Rect OutputBox(const Letterbox& box, Rect canvas) {
    const Vector2 topLeft = box.CanvasToWindow({canvas.x, canvas.y + canvas.height});
    const Vector2 bottomRight = box.CanvasToWindow({canvas.x + canvas.width, canvas.y});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

}  // namespace

// The caret or selection of the focused field over its text, and the underline of text an input
// method is composing (the field's text shows it at the caret).
void DrawInputField(DrawContext& ctx, const InputField& field, float alpha) {
    const Text* text = field.textComponent.get();
    if (!field.isFocused() || !text) return;
    const GameObject& object = *text->gameObject();
    ctx.typingBox = OutputBox(ctx.painter.letterbox(),
                              BoundingBox(field.gameObject()->LocalToWorld(), field.gameObject()->LocalRect()));
    const std::optional<PlacedText> placed = PlaceText(ctx, object, *text);
    const Rect rect = object.LocalRect();
    const float lineHeight = static_cast<float>(text->fontSize) * 1.2f;
    const Rect row = placed ? placed->box : Rect{rect.x, rect.y + (rect.height - lineHeight) / 2, 0, lineHeight};
    const Affine2D m = placed ? placed->toWorld : object.LocalToWorld();
    const ShapedLine empty{};
    const ShapedLine& line = placed && !placed->texture->block.lines.empty() ? placed->texture->block.lines[0] : empty;
    const float sx = placed ? placed->sx : 1;
    const auto at = [&](size_t byte) { return row.x + CaretX(line, byte) / sx; };
    Color ink = text->color;
    ink.a *= alpha;
    if (!field.composition().empty()) {
        const auto [left, right] =
            SpanOf(line, field.caretPosition(), field.caretPosition() + field.composition().size());
        ctx.painter.Quad(m, {row.x + left / sx, row.y, (right - left) / sx, kUnderline}, nullptr, {}, ink);
        const size_t cursor =
            std::min(field.composition().size(), static_cast<size_t>(std::max(0, field.compositionCursor())));
        ctx.painter.Quad(m, {at(field.caretPosition() + cursor), row.y, kCaretWidth, row.height}, nullptr, {}, ink);
        return;
    }
    if (field.hasSelection()) {
        const float caretX = at(field.caretPosition()), anchorX = at(field.selectionAnchor());
        Color shade = kSelection;
        shade.a *= alpha;
        ctx.painter.Quad(m, {std::min(caretX, anchorX), row.y, std::fabs(caretX - anchorX), row.height}, nullptr, {},
                         shade);
        return;
    }
    const double now = Engine::Current().time().realtimeSinceStartup;
    if (std::fmod(now, 2 * kBlinkSeconds) >= kBlinkSeconds) return;
    const float caretX = placed ? at(field.caretPosition()) : rect.x;
    ctx.painter.Quad(m, {caretX, row.y, kCaretWidth, row.height}, nullptr, {}, ink);
}

}  // namespace wl
