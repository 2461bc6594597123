#pragma once
#include <optional>

#include "platform/services/remote_config/ActivatingRemoteConfig.h"
#include "platform/services/remote_config/RemoteConfigFetch.h"

namespace wl {

/// Fetches the configuration document over HTTP or from a file on a worker thread. HTTP 429
/// throttles later fetches until Retry-After has passed; every other problem is a failure with
/// reason Error and a warning naming it.
class DesktopRemoteConfig final : public ActivatingRemoteConfig {
public:
    DesktopRemoteConfig(RemoteConfigSource source, MainThreadQueue& queue);

    void Fetch(int cacheExpirationSeconds, std::function<void(FetchTaskResult)> done) override;
    ConfigInfo GetInfo() const override;

private:
    /// The answer given without a request, while throttled or while the last values are fresh enough.
    std::optional<FetchTaskResult> AnswerWithoutRequest(int cacheExpirationSeconds);
    /// Main thread: records a finished fetch and logs how it went.
    void Settle(const RemoteConfigFetchResult& result);

    const RemoteConfigSource source_;
    ConfigInfo info_;
    bool hasSucceeded_ = false;
};

}  // namespace wl
