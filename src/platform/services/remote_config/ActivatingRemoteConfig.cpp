/*
 * Holds fetched values apart from active ones: SetFetched replaces the first set, Activate copies
 * it over the second through the queue, and reads use only the second.
 */
#include "platform/services/remote_config/ActivatingRemoteConfig.h"

namespace wl {

ActivatingRemoteConfig::ActivatingRemoteConfig(MainThreadQueue& queue) : work_(queue) {}

void ActivatingRemoteConfig::Activate(std::function<void()> done) {
    work_.Post([this, done = std::move(done)] {
        // Copied whole, so keys missing from the newest fetch disappear, and activating again
        // gives the same values.
        if (hasFetched_) active_ = fetched_;
        if (done) done();
    });
}

std::string ActivatingRemoteConfig::GetString(const std::string& key) const {
    const auto found = active_.find(key);
    return found == active_.end() ? std::string() : found->second;
}

bool ActivatingRemoteConfig::GetBool(const std::string& key) const { return ReadRemoteConfigBool(GetString(key)); }

int ActivatingRemoteConfig::PendingRequests() const { return work_.Pending(); }

void ActivatingRemoteConfig::SetFetched(RemoteConfigValues values) {
    fetched_ = std::move(values);
    hasFetched_ = true;
}

AsyncWork& ActivatingRemoteConfig::Work() { return work_; }

}  // namespace wl
