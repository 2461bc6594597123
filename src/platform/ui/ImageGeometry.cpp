/*
 * Turns fill, slice and aspect settings into plain rectangles and points, keeping no state between
 * calls. Linear and radial fills work in the unit square, while slicing and aspect fitting work on
 * the rectangle passed in. The radial fan is built from angles that RimPoint projects onto the
 * square's edge.
 */
#include "platform/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace wl {

namespace {

constexpr float kPi = 3.14159265358979f;

// Where the ray from the square's centre at `angle` (radians, counter-clockwise from +x) leaves it.
Vector2 RimPoint(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    // Dividing by the larger component stretches the direction until it meets a side half a unit
    // away: at 45° the reach is about 0.707, which lands on the corner (1, 1). The larger
    // component is never below about 0.707, so the division is well defined.
    const float reach = 0.5f / std::max(std::abs(c), std::abs(s));
    return {0.5f + c * reach, 0.5f + s * reach};
}

float OriginAngle(int fillOrigin) {
    // The mask wraps other values into the four sides: 4 acts as 0 and -1 as 3.
    switch (fillOrigin & 3) {
        case 0: return -kPi / 2;  // bottom
        case 1: return 0;         // right
        case 2: return kPi / 2;   // top
        default: return kPi;      // left
    }
}

}  // namespace

Rect ImageGeometry::LinearFill(FillMethod method, int fillOrigin, float fillAmount) {
    const float amount = Mathf::Clamp01(fillAmount);
    const bool fromFar = fillOrigin == 1;
    if (method == FillMethod::Vertical) return {0, fromFar ? 1 - amount : 0, 1, amount};
    return {fromFar ? 1 - amount : 0, 0, amount, 1};
}

std::vector<Vector2> ImageGeometry::RadialFillFan(int fillOrigin, bool clockwise, float fillAmount) {
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return {};
    // Clockwise on a y-up square is the negative angular direction.
    const float direction = clockwise ? -1.f : 1.f;
    const float start = OriginAngle(fillOrigin);
    const float sweep = amount * 2 * kPi;
    std::vector<Vector2> fan{{0.5f, 0.5f}, RimPoint(start)};
    // Corners sit at odd multiples of 45° from the edge midpoints, the first one 45° from the start.
    for (float corner = kPi / 4; corner < sweep; corner += kPi / 2) fan.push_back(RimPoint(start + direction * corner));
    fan.push_back(RimPoint(start + direction * sweep));
    return fan;
}

std::vector<ImageGeometry::SlicedPart> ImageGeometry::SlicedParts(Rect rect, float border, Vector2 borderUv) {
    // Half of each side is the most a border may take, so opposite cuts never cross. A 10 by 10
    // rectangle with border 8 gets 5, and its empty middle parts are skipped below.
    const float b = std::max(0.f, std::min({border, rect.width / 2, rect.height / 2}));
    const float xs[] = {rect.x, rect.x + b, rect.x + rect.width - b, rect.x + rect.width};
    const float ys[] = {rect.y, rect.y + b, rect.y + rect.height - b, rect.y + rect.height};
    const float us[] = {0, borderUv.x, 1 - borderUv.x, 1};
    const float vsUp[] = {0, borderUv.y, 1 - borderUv.y, 1};  // from the bottom of the texture
    std::vector<SlicedPart> parts;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Rect shown{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (shown.width <= 0 || shown.height <= 0) continue;
            // Rows run upward but v runs down, so the row is flipped: with a borderUv.y of 0.25
            // the bottom row covers v from 0.75 to 1.
            parts.push_back({shown, {us[i], 1 - vsUp[j + 1], us[i + 1] - us[i], vsUp[j + 1] - vsUp[j]}});
        }
    return parts;
}

Rect ImageGeometry::PreserveAspect(Rect rect, Vector2 pivot, float spriteAspect) {
    if (spriteAspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const float rectAspect = rect.width / rect.height;
    if (rectAspect > spriteAspect) {
        // The rectangle is too wide, so the height stays and the pivot divides the spare width:
        // 200 by 100 with a square sprite and pivot.x 0.5 becomes 100 wide, moved right by 50.
        const float width = rect.height * spriteAspect;
        return {rect.x + (rect.width - width) * pivot.x, rect.y, width, rect.height};
    }
    const float height = rect.width / spriteAspect;
    return {rect.x, rect.y + (rect.height - height) * pivot.y, rect.width, height};
}

}  // namespace wl
