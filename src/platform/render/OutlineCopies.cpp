/*
 * Gives four diagonally shifted transforms for an enabled Outline, or an empty list, so that a
 * caller's loop over them draws nothing.
 */
#include "platform/render/GraphicDrawing.h"
#include "platform/ui/Graphic.h"

namespace wl {

OutlineCopies OutlineOf(const GameObject& object, const Affine2D& localToWorld, float graphicAlpha) {
    const auto* outline = object.GetComponent<Outline>();
    if (!outline || !outline->enabled()) return {};
    const Vector2 d = outline->effectDistance;
    OutlineCopies copies{{}, outline->effectColor};
    copies.color.a *= graphicAlpha;
    // The shift multiplies on the right, so it is in local units and turns with the object.
    for (const Vector2 offset : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
        copies.transforms.push_back(localToWorld * Affine2D{1, 0, 0, 1, offset.x, offset.y});
    return copies;
}

}  // namespace wl
