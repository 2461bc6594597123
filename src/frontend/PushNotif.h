#pragma once
#include "platform/core/Engine.h"

namespace wl {

/// Receives push messages. The game only notes what arrives; showing notifications is left to
/// the messaging service.
class PushNotif : public Component {
    WL_COMPONENT(PushNotif)
public:
    static inline Ref<PushNotif> instance;
    void Awake() override { instance = this; }
    /// Registers the token and message handlers with the messaging service.
    void InitPushNotif();
};

}  // namespace wl
