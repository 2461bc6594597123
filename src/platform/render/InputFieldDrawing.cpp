#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/GraphicDrawing.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"

namespace wl {

namespace {

constexpr Color kSelection{0.35f, 0.6f, 1.0f, 0.45f};
constexpr double kBlinkSeconds = 0.53;

// Width in the text object's local units of the value's first `bytes` bytes, as drawn.
float PrefixWidth(DrawContext& ctx, const Text& text, size_t bytes, float sx, int pixelSize) {
    if (bytes == 0) return 0;
    const auto* rendered = ctx.texts.Get(text.text.substr(0, bytes), pixelSize, text.bold, 0, LineAlign::Left);
    return rendered ? static_cast<float>(rendered->width) / sx : 0;
}

}  // namespace

// The caret and the selection of the focused field, over its text (laid out from the left).
void DrawInputField(DrawContext& ctx, const InputField& field, float alpha) {
    const Text* text = field.textComponent.get();
    if (!field.isFocused() || !text) return;
    const GameObject& object = *text->gameObject();
    const Affine2D m = object.LocalToWorld();
    const float px = ctx.painter.letterbox().scale;
    const float sx = std::hypot(m.a, m.b) * px, sy = std::hypot(m.c, m.d) * px;
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * sy));
    if (pixelSize < 1 || sx <= 0) return;
    const Rect rect = object.LocalRect();
    const float lineHeight = static_cast<float>(text->fontSize) * 1.2f;
    const float y = rect.y + (rect.height - lineHeight) / 2;
    const float caretX = rect.x + PrefixWidth(ctx, *text, field.caretPosition(), sx, pixelSize);
    if (field.hasSelection()) {
        const float anchorX = rect.x + PrefixWidth(ctx, *text, field.selectionAnchor(), sx, pixelSize);
        Color shade = kSelection;
        shade.a *= alpha;
        ctx.painter.Quad(m, {std::min(caretX, anchorX), y, std::fabs(caretX - anchorX), lineHeight}, nullptr, {},
                         shade);
        return;
    }
    const double now = Engine::Current().time().realtimeSinceStartup;
    if (std::fmod(now, 2 * kBlinkSeconds) >= kBlinkSeconds) return;
    Color caret = text->color;
    caret.a *= alpha;
    ctx.painter.Quad(m, {caretX, y, 3, lineHeight}, nullptr, {}, caret);
}

}  // namespace wl
