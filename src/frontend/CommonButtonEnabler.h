#pragma once
#include "platform/core/Engine.h"

namespace wl {

/// A button that exists only on the bare home screen: its image and button are on while the
/// home screen's flag pole shows (no popup open) and off everywhere else, icon and all.
class CommonButtonEnabler : public Component {
    WL_COMPONENT(CommonButtonEnabler)
public:
    void FixedUpdate() override;

private:
    static void ShowWhole(GameObject& object, bool show);
};

}  // namespace wl
