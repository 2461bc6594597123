#pragma once
#include "platform/core/Engine.h"

namespace wl {

/// Creates the ad and remote-settings objects once per process, however often the scene that
/// holds it is loaded. Those objects keep themselves across scene loads.
class Initiator : public Component {
    WL_COMPONENT(Initiator)
public:
    /// Template of the ad objects.
    const Prefab* AdObj = nullptr;
    static inline bool FirstBool = false;
    void Awake() override;
};

}  // namespace wl
