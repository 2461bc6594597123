#pragma once
#include "platform/services/AsyncWork.h"
#include "platform/services/remote_config/RemoteConfigService.h"
#include "platform/services/remote_config/RemoteConfigValues.h"

namespace wl {

/// The part of the service that does not care where values come from: fetched values wait aside
/// until Activate, reads see only active ones. Implementations add the fetch.
class ActivatingRemoteConfig : public RemoteConfigService {
public:
    void Activate(std::function<void()> done) override;
    std::string GetString(const std::string& key) const override;
    bool GetBool(const std::string& key) const override;
    int PendingRequests() const override;

protected:
    explicit ActivatingRemoteConfig(MainThreadQueue& queue);

    /// Main thread: keeps freshly fetched values for the next Activate, replacing the whole set.
    void SetFetched(RemoteConfigValues values);
    /// Carries fetches and brings every answer back to the main thread.
    AsyncWork& Work();

private:
    RemoteConfigValues fetched_;
    RemoteConfigValues active_;
    bool hasFetched_ = false;
    AsyncWork work_;
};

}  // namespace wl
