/*
 * Builds outlines out of arcs, in an order that a triangle fan can take as it is.
 */
#include "platform/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace wl {

namespace {

constexpr float kPi = 3.14159265358979f;

// Both ends are included, giving `segments` + 1 points; `segments` must be at least 1, as it
// divides.
void Arc(std::vector<Vector2>& out, Vector2 centre, float radius, float from, float to, int segments) {
    for (int i = 0; i <= segments; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
    }
}

}  // namespace

std::vector<Vector2> Shapes::Disc(Vector2 centre, float radius, int segments) {
    std::vector<Vector2> fan{centre};
    Arc(fan, centre, radius, 0, 2 * kPi, segments);
    return fan;
}

std::vector<Vector2> Shapes::Pill(Rect rect, int segmentsPerEnd) {
    // Half the shorter side: a 100 by 20 pill gets radius 10 and arc centres 10 in from each end.
    // The straight edges are simply the gaps between the two arcs.
    const float r = std::min(rect.width, rect.height) / 2;
    const float y = rect.center().y;
    std::vector<Vector2> outline;
    Arc(outline, {rect.x + rect.width - r, y}, r, -kPi / 2, kPi / 2, segmentsPerEnd);
    Arc(outline, {rect.x + r, y}, r, kPi / 2, 3 * kPi / 2, segmentsPerEnd);
    return outline;
}

}  // namespace wl
