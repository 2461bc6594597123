#pragma once
#include "platform/core/Engine.h"

namespace wl {

/// The Facebook login of the provider choice. No Facebook sign-in exists in this game: both
/// buttons only click, and no flow ever stores the login kind Fb.
class aouthentication : public Component {
    WL_COMPONENT(aouthentication)
public:
    aouthentication();

    void btnFbLogin();
    void btnFbLogout();
};

}  // namespace wl
