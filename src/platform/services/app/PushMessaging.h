#pragma once
#include <functional>
#include <string>

namespace wl {

/// Receives push messages. Handlers run on the main thread.
class PushMessaging {
public:
    virtual ~PushMessaging() = default;

    /// Called with the device's registration token whenever a new one is issued.
    virtual void SetTokenReceivedHandler(std::function<void(const std::string& token)> handler) = 0;
    /// Called with the sender of every message that arrives.
    virtual void SetMessageReceivedHandler(std::function<void(const std::string& from)> handler) = 0;
};

}  // namespace wl
