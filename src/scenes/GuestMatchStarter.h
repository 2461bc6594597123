#pragma once
#include "platform/core/Engine.h"

namespace wl {

/// The home screen's quick way into a match until the full home screen exists: its operation
/// "OnGuestMatch" starts a guest match against a random other skin.
class GuestMatchStarter : public Component {
    WL_COMPONENT(GuestMatchStarter)
public:
    GuestMatchStarter();
    /// Guest mode on, skins ready, "Main" loads.
    void OnGuestMatch();
};

}  // namespace wl
