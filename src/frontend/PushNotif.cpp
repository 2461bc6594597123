#include "frontend/PushNotif.h"

#include "platform/core/Debug.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/services/app/PushMessaging.h"

namespace wl {

void PushNotif::InitPushNotif() {
    Services* services = ServiceLocator::Get();
    if (!services || !services->pushMessaging) return;
    // The token is a credential of this device: note that it came, never what it is.
    services->pushMessaging->SetTokenReceivedHandler(
        [](const std::string&) { Debug::Log("Received a registration token."); });
    services->pushMessaging->SetMessageReceivedHandler(
        [](const std::string& from) { Debug::Log("Received a new message from: " + from); });
}

}  // namespace wl
