/*
 * Adds a z rotation each frame, at a speed read from rotateSpeed once, at start.
 */
#include "frontend/Rotate.h"

namespace wl {

void Rotate::Start() { rotation = Vector3{0, 0, 1} * rotateSpeed; }

void Rotate::Update() {
    Vector3& angles = rectTransform().localEulerAngles;
    angles = angles + rotation * Time::smoothDeltaTime();
}

}  // namespace wl
