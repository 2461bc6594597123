/*
 * Scaling by frame time keeps the spin independent of frame rate.
 */
#include "frontend/rotator.h"

namespace wl {

void rotator::Update() { rectTransform().localEulerAngles.z += rotateSpeed * Time::deltaTime(); }

}  // namespace wl
