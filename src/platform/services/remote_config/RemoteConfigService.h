#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace wl {

/// How a fetch task ended. A fetch the server refused is Faulted; the details are in the info.
enum class FetchTaskResult { Completed, Faulted, Cancelled };

/// The outcome of the most recent fetch.
enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };

/// Why the most recent fetch failed; meaningful while the status is Failure.
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };

/// What the service knows about its fetches.
struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;  // Pending until a fetch has finished
    FetchFailureReason lastFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point throttledEndTime{};  // no fetch is sent before this
    std::chrono::system_clock::time_point fetchTime{};         // the last successful fetch
};

/// Values steered from outside the game. Fetched values stay aside until activated, so a fetch
/// never changes what the game reads in the middle of a frame.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    /// Fetches fresh values unless the last successful fetch is younger than the expiration;
    /// `done` runs on the main thread.
    virtual void Fetch(int cacheExpirationSeconds, std::function<void(FetchTaskResult)> done) = 0;

    /// The state of the fetches so far.
    virtual ConfigInfo GetInfo() const = 0;

    /// Makes the fetched values the ones read; `done` runs on the main thread afterwards.
    virtual void Activate(std::function<void()> done) = 0;

    /// An active value as text; "" when the key is missing.
    virtual std::string GetString(const std::string& key) const = 0;

    /// An active value read as a boolean (ReadRemoteConfigBool); false when the key is missing.
    virtual bool GetBool(const std::string& key) const = 0;

    /// Fetches whose answer has not reached the main-thread queue yet.
    virtual int PendingRequests() const = 0;
};

}  // namespace wl
