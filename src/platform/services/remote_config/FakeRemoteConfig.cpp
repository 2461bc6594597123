/*
 * Plays back scripted fetch outcomes through the same queue and activation path as a real service,
 * while counting the calls.
 */
#include "platform/services/remote_config/FakeRemoteConfig.h"

namespace wl {

FakeRemoteConfig::FakeRemoteConfig(MainThreadQueue& queue) : ActivatingRemoteConfig(queue) {}

void FakeRemoteConfig::Fetch(int cacheExpirationSeconds, std::function<void(FetchTaskResult)> done) {
    ++fetchCount_;
    lastCacheExpiration_ = cacheExpirationSeconds;
    info_.lastFetchStatus = LastFetchStatus::Pending;
    // The script is captured when Fetch is called, so a later SetFetchAnswer does not alter an
    // answer already waiting. Task and info are independent, which lets a test combine them
    // freely.
    Work().Post([this, task = answerTask_, info = answerInfo_, values = answerValues_, done = std::move(done)] {
        info_ = info;
        if (info.lastFetchStatus == LastFetchStatus::Success) SetFetched(values);
        if (done) done(task);
    });
}

ConfigInfo FakeRemoteConfig::GetInfo() const { return info_; }

void FakeRemoteConfig::SetFetchAnswer(FetchTaskResult task, const ConfigInfo& info, RemoteConfigValues values) {
    answerTask_ = task;
    answerInfo_ = info;
    answerValues_ = std::move(values);
}

int FakeRemoteConfig::FetchCount() const { return fetchCount_; }

int FakeRemoteConfig::LastCacheExpirationSeconds() const { return lastCacheExpiration_; }

}  // namespace wl
