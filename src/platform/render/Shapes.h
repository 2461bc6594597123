#pragma once
#include <vector>

#include "platform/core/RectTransform.h"

namespace wl {

/// Convex outlines for the painter's triangle fans (fan from the first point).
namespace Shapes {
/// A filled circle: the centre, then `segments` + 1 rim points (the first repeated last).
std::vector<Vector2> Disc(Vector2 centre, float radius, int segments);
/// A wide rectangle with fully rounded left and right ends (a pill), as its outline.
std::vector<Vector2> Pill(Rect rect, int segmentsPerEnd);
}  // namespace Shapes

}  // namespace wl
