#pragma once
#include "platform/services/app/PushMessaging.h"

namespace wl {

/// A desktop has no push channel: no token is issued and no message arrives, so the handlers are
/// accepted and never called.
class DesktopPushMessaging final : public PushMessaging {
public:
    void SetTokenReceivedHandler(std::function<void(const std::string&)>) override {}
    void SetMessageReceivedHandler(std::function<void(const std::string&)>) override {}
};

}  // namespace wl
