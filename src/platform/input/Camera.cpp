#include "platform/core/SafeArea.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"

namespace wl {

Camera* Camera::main() {
    static Camera camera;
    return &camera;
}

Vector2 Camera::ScreenToCanvas(Vector2 screen) { return screen - kReferenceCanvasSize * 0.5f; }
Vector2 Camera::CanvasToScreen(Vector2 canvas) { return canvas + kReferenceCanvasSize * 0.5f; }

// The game's world lies in the layout canvas, which banners may have fitted into the rest of
// the screen.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 canvas = SafeArea::Current().Inverse(ScreenToCanvas({screen.x, screen.y}));
    return {canvas.x / kCanvasUnitsPerWorldUnit, canvas.y / kCanvasUnitsPerWorldUnit, 0};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector2 screen =
        CanvasToScreen(SafeArea::Current().Apply(Vector2{world.x, world.y} * kCanvasUnitsPerWorldUnit));
    return {screen.x, screen.y, 0};
}

}  // namespace wl
