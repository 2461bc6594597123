/*
 * Decides whether a remote config fetch needs a request, runs it on a worker and records the
 * outcome. Fetch first asks AnswerWithoutRequest; otherwise the worker's result returns to the
 * main thread, where Settle updates the info and hands values to the base class before the
 * caller's callback runs.
 */
#include "platform/services/remote_config/DesktopRemoteConfig.h"

#include "platform/core/Debug.h"

namespace wl {

namespace {

FetchTaskResult TaskResultOf(LastFetchStatus status) {
    return status == LastFetchStatus::Success ? FetchTaskResult::Completed : FetchTaskResult::Faulted;
}

}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig(RemoteConfigSource source, MainThreadQueue& queue)
    : ActivatingRemoteConfig(queue), source_(std::move(source)) {}

void DesktopRemoteConfig::Fetch(int cacheExpirationSeconds, std::function<void(FetchTaskResult)> done) {
    if (const auto answer = AnswerWithoutRequest(cacheExpirationSeconds)) {
        // Posted rather than called here, so the caller gets its answer through the queue just as
        // after a real request.
        Work().Post([done = std::move(done), answer = *answer] {
            if (done) done(answer);
        });
        return;
    }
    info_.lastFetchStatus = LastFetchStatus::Pending;
    Work().Run([this, source = source_, done = std::move(done)]() -> std::function<void()> {
        // The worker only reads its own copy of the source; `this` is touched on the main thread.
        auto result = FetchRemoteConfigDocument(source);
        return [this, result = std::move(result), done] {
            Settle(result);
            if (done) done(TaskResultOf(result.status));
        };
    });
}

std::optional<FetchTaskResult> DesktopRemoteConfig::AnswerWithoutRequest(int cacheExpirationSeconds) {
    const auto now = std::chrono::system_clock::now();
    // Throttling is checked before freshness, so a fetch during the throttle is Faulted even when
    // the last values are still fresh.
    if (now < info_.throttledEndTime) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFailureReason = FetchFailureReason::Throttled;
        Debug::LogWarning("Remote config fetch not sent: still throttled by " + source_.location);
        return FetchTaskResult::Faulted;
    }
    // After a success 600 seconds ago, an expiration of 3600 completes without a request, while
    // one of 300 sends a new one.
    if (hasSucceeded_ && now < info_.fetchTime + std::chrono::seconds(cacheExpirationSeconds)) {
        info_.lastFetchStatus = LastFetchStatus::Success;
        return FetchTaskResult::Completed;
    }
    return std::nullopt;
}

// A failure leaves fetchTime, hasSucceeded_ and the fetched values alone, so an earlier success
// can still be activated and still counts for freshness.
void DesktopRemoteConfig::Settle(const RemoteConfigFetchResult& result) {
    info_.lastFetchStatus = result.status;
    if (result.status == LastFetchStatus::Success) {
        info_.fetchTime = result.completedAt;
        hasSucceeded_ = true;
        SetFetched(result.values);
        for (const std::string& warning : result.warnings)
            Debug::LogWarning("Remote config from " + source_.location + ": " + warning);
        Debug::Log("Remote config fetched " + std::to_string(result.values.size()) + " values from " +
                   source_.location);
        return;
    }
    info_.lastFailureReason = result.reason;
    // Counted from the end of the request: completed at 12:00:00 with a wait of 60 seconds,
    // fetches resume at 12:01:00.
    if (result.reason == FetchFailureReason::Throttled) info_.throttledEndTime = result.completedAt + result.retryAfter;
    Debug::LogWarning("Remote config fetch from " + source_.location + " failed: " + result.problem);
}

ConfigInfo DesktopRemoteConfig::GetInfo() const { return info_; }

}  // namespace wl
