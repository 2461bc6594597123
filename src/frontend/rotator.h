#pragma once
#include "platform/core/Engine.h"

namespace wl {

/// A slow spinner: turns its layout rectangle about z by rotateSpeed degrees a second.
class rotator : public Component {
    WL_COMPONENT(rotator)
public:
    float rotateSpeed = 15;
    void Update() override;
};

}  // namespace wl
