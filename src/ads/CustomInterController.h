#pragma once
#include "platform/core/Engine.h"

namespace wl {

/// The game's own cross-promotion interstitial. This build has no cross-promotion content yet:
/// showing it closes it at once, which ends the interstitial request in its after-callback.
class CustomInterController : public Component {
    WL_COMPONENT(CustomInterController)
public:
    static inline Ref<CustomInterController> Instance;
    void Awake() override { Instance = this; }
    virtual void ShowCustomInter();
    virtual void SetInterData() {}
};

}  // namespace wl
