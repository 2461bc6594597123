#pragma once
#include "platform/core/Engine.h"

namespace wl {

/// A spinner that turns its object about z at an even pace (smoothed frame time, so a hitch
/// never makes it jump).
class Rotate : public Component {
    WL_COMPONENT(Rotate)
public:
    /// Degrees per second; negative turns clockwise on screen.
    float rotateSpeed = 360;
    /// Degrees per second about x, y and z; set from rotateSpeed at start.
    Vector3 rotation{0, 0, 0};

    void Start() override;
    void Update() override;
};

}  // namespace wl
