#pragma once
#include "platform/services/remote_config/ActivatingRemoteConfig.h"

namespace wl {

/// Test double: every fetch answers, on the next drain, with the outcome the test scripted.
class FakeRemoteConfig final : public ActivatingRemoteConfig {
public:
    explicit FakeRemoteConfig(MainThreadQueue& queue);

    void Fetch(int cacheExpirationSeconds, std::function<void(FetchTaskResult)> done) override;
    ConfigInfo GetInfo() const override;

    /// What later fetches answer: the task result, the info they leave behind and, when the info
    /// says Success, the values they fetch. At first: Completed, Success, no values.
    void SetFetchAnswer(FetchTaskResult task, const ConfigInfo& info, RemoteConfigValues values = {});
    /// How many fetches were asked for, and the expiration of the last one.
    int FetchCount() const;
    int LastCacheExpirationSeconds() const;

private:
    FetchTaskResult answerTask_ = FetchTaskResult::Completed;
    ConfigInfo answerInfo_{LastFetchStatus::Success};
    RemoteConfigValues answerValues_;
    ConfigInfo info_;
    int fetchCount_ = 0;
    int lastCacheExpiration_ = 0;
};

}  // namespace wl
