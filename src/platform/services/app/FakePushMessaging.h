#pragma once
#include "platform/services/AsyncWork.h"
#include "platform/services/app/PushMessaging.h"

namespace wl {

/// Test double: the test makes tokens and messages arrive; handlers run on the next drain.
class FakePushMessaging final : public PushMessaging {
public:
    explicit FakePushMessaging(MainThreadQueue& queue);

    void SetTokenReceivedHandler(std::function<void(const std::string& token)> handler) override;
    void SetMessageReceivedHandler(std::function<void(const std::string& from)> handler) override;

    /// A new registration token arrives.
    void SimulateTokenReceived(const std::string& token);
    /// A message from `from` arrives.
    void SimulateMessageReceived(const std::string& from);

private:
    std::function<void(const std::string&)> onToken_;
    std::function<void(const std::string&)> onMessage_;
    AsyncWork work_;
};

}  // namespace wl
