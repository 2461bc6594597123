/*
 * Shows queued messages one at a time as a fading pill with text. Draw does all the timing: it
 * retires the front toast, starts the next and paints it, so nothing moves on unless it is called.
 * Text is laid out in screen pixels and its measures are divided by the letterbox scale to return
 * to canvas units.
 */
#include "platform/render/ToastOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/render/GraphicDrawing.h"
#include "platform/render/Shapes.h"

namespace wl {

namespace {

constexpr float kFontSize = 28;       // canvas units
constexpr float kMaxTextWidth = 560;  // wider toasts wrap
constexpr Vector2 kPadding{36, 18};
constexpr float kCentreY = -640 + 190;  // near the bottom edge, above the lane floors' reach
constexpr double kFadeSeconds = 0.2;
constexpr Color kPill{0.13f, 0.13f, 0.13f, 0.9f};

// Ramps up from 0, holds at 1 and ramps down: age 0.05 gives 0.25 and age 1.9 gives 0.5.
float Opacity(double age) {
    const double in = age / kFadeSeconds, out = (ToastOverlay::kShowSeconds - age) / kFadeSeconds;
    return static_cast<float>(std::clamp(std::min(in, out), 0.0, 1.0));
}

}  // namespace

void ToastOverlay::Draw(DrawContext& ctx, double now) {
    if (shownAt_ >= 0 && now - shownAt_ >= kShowSeconds) {
        // The queue cannot be empty here, since `shownAt_` is set only while a toast waits.
        waiting_.pop_front();
        shownAt_ = -1;
    }
    if (waiting_.empty()) return;
    // Time counts from the first draw, not from Show, so a queued toast gets its full two seconds.
    if (shownAt_ < 0) shownAt_ = now;
    const float px = ctx.painter.letterbox().scale;
    TextRequest request;
    request.text = waiting_.front();
    // At scale 1.5 this asks for 42 pixels, so glyphs are not stretched.
    request.pixelSize = static_cast<int>(std::lround(kFontSize * px));
    request.boxWidth = static_cast<int>(std::lround(kMaxTextWidth * px));
    const auto* rendered = ctx.texts.Get(request);
    if (!rendered) return;
    const float margin = static_cast<float>(rendered->margin) / px;
    const float marginY = static_cast<float>(rendered->marginY) / px;
    const Vector2 textSize{static_cast<float>(rendered->width) / px, static_cast<float>(rendered->height) / px};
    const Vector2 pill = textSize + kPadding * 2;
    const float opacity = Opacity(now - shownAt_);
    const Affine2D canvas{};
    ctx.painter.Fan(canvas, Shapes::Pill({-pill.x / 2, kCentreY - pill.y / 2, pill.x, pill.y}, 12), nullptr, {},
                    {kPill.r, kPill.g, kPill.b, kPill.a * opacity});
    // Grown by the margins the textures carry, which keeps the text itself centred on the pill.
    const Rect quad{-textSize.x / 2 - margin, kCentreY - textSize.y / 2 - marginY, textSize.x + 2 * margin,
                    textSize.y + 2 * marginY};
    ctx.painter.Quad(canvas, quad, rendered->texture, {0, 0, 1, 1}, {1, 1, 1, opacity});
    if (rendered->color) ctx.painter.Quad(canvas, quad, rendered->color, {0, 0, 1, 1}, {1, 1, 1, opacity});
}

}  // namespace wl
