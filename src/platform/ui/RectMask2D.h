#pragma once
#include "platform/core/Engine.h"

namespace wl {

/// Clips the drawing of its object's children to the object's rectangle, and keeps the pointer
/// from reaching children outside it: what a scroll view has scrolled away can neither be seen
/// nor pressed. The object's own graphics are not clipped.
class RectMask2D final : public Component {
    WL_COMPONENT(RectMask2D)
public:
    /// The clipping area on the canvas: the bounding box of the object's turned and scaled rectangle.
    Rect CanvasRect() const;
};

/// The bounding box of `local` (in `toCanvas`'s source space) on the canvas.
Rect BoundingBox(const Affine2D& toCanvas, Rect local);

/// The overlap of two rectangles (empty, with zero size, when they do not meet).
Rect Intersection(Rect a, Rect b);

}  // namespace wl
