#pragma once
#include <vector>

#include "platform/core/RectTransform.h"
#include "platform/ui/Graphic.h"

namespace wl {

/// The shapes an Image covers, in its unit square (0 … 1 on both axes, y up). Pure, so the fill
/// rules can be checked without a window; the renderer maps them onto the object's rectangle.
namespace ImageGeometry {
/// The visible part of a horizontal or vertical fill (origin 0: from the left / bottom, 1: from
/// the right / top). The amount is clamped to 0 … 1.
Rect LinearFill(FillMethod method, int fillOrigin, float fillAmount);
/// The triangle fan of a radial fill: the centre first, then the rim points in sweep order,
/// starting at the origin's edge midpoint (0 bottom, 1 right, 2 top, 3 left) and passing every
/// corner swept. Empty when nothing shows.
std::vector<Vector2> RadialFillFan(int fillOrigin, bool clockwise, float fillAmount);
/// One of the nine parts of a sliced image: where it shows and which part of the texture (v down).
struct SlicedPart {
    Rect shown;
    Rect uv;
};
/// The parts of `rect` sliced `border` canvas units in from each edge (less where the rectangle
/// is too small), showing `borderUv` (the border's share of the texture's width and height) at
/// each edge. Parts of no size are left out.
std::vector<SlicedPart> SlicedParts(Rect rect, float border, Vector2 borderUv);
/// `rect` shrunk to the sprite's aspect (width / height), kept against the pivot like the layout.
Rect PreserveAspect(Rect rect, Vector2 pivot, float spriteAspect);
}  // namespace ImageGeometry

}  // namespace wl
