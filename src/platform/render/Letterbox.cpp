/*
 * Fits the reference canvas into a window and converts points between canvas, window and screen
 * coordinates, all from one scale and one top-left corner.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace wl {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
    // At least 1, so the scale stays above zero and WindowToScreen can divide by it.
    const float w = static_cast<float>(std::max(windowWidth, 1));
    const float h = static_cast<float>(std::max(windowHeight, 1));
    const float scale = std::min(w / kReferenceCanvasSize.x, h / kReferenceCanvasSize.y);
    // A window of 1080 × 1280 gives scale 1 and bars of 180 left and right.
    return {scale, (w - kReferenceCanvasSize.x * scale) / 2, (h - kReferenceCanvasSize.y * scale) / 2};
}

Letterbox Letterbox::Inset(float canvasScale, Vector2 centre) const {
    // At canvasScale 0.5 and centre (0, 0) the corner moves in by a quarter of the canvas on both
    // axes.
    const Vector2 half = kReferenceCanvasSize * 0.5f;
    return {scale * canvasScale, left + (centre.x + half.x * (1 - canvasScale)) * scale,
            top + (half.y * (1 - canvasScale) - centre.y) * scale};
}

Rect Letterbox::area() const { return {left, top, kReferenceCanvasSize.x * scale, kReferenceCanvasSize.y * scale}; }

Vector2 Letterbox::CanvasToWindow(Vector2 canvas) const {
    return {left + (canvas.x + kReferenceCanvasSize.x / 2) * scale,
            top + (kReferenceCanvasSize.y / 2 - canvas.y) * scale};
}

Vector2 Letterbox::WindowToScreen(Vector2 window) const {
    return {(window.x - left) / scale, kReferenceCanvasSize.y - (window.y - top) / scale};
}

bool Letterbox::Contains(Vector2 window) const { return area().Contains(window); }

}  // namespace wl
