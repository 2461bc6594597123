/*
 * Reduces transformed rectangles to upright boxes and intersects such boxes; CanvasRect applies
 * the first step to the object's own rectangle.
 */
#include "platform/ui/RectMask2D.h"

#include <algorithm>

namespace wl {

Rect BoundingBox(const Affine2D& toCanvas, Rect local) {
    // Rotation can make any corner the outermost one, so all four are transformed: a unit square
    // turned by 45° needs a box about 1.41 wide.
    const Vector2 corners[] = {toCanvas.Apply(local.min()), toCanvas.Apply({local.x + local.width, local.y}),
                               toCanvas.Apply(local.max()), toCanvas.Apply({local.x, local.y + local.height})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersection(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Clamping keeps rectangles that do not meet from producing a negative size.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Rect RectMask2D::CanvasRect() const { return BoundingBox(gameObject()->LocalToWorld(), gameObject()->LocalRect()); }

}  // namespace wl
