#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "platform/services/remote_config/RemoteConfigService.h"
#include "platform/services/remote_config/RemoteConfigValues.h"

namespace wl {

/// Where the document comes from and how long a fetch may take.
struct RemoteConfigSource {
    std::string location;  // http(s) URL, or a file path (a "file://" prefix is allowed)
    std::chrono::milliseconds timeout{5000};
};

/// The outcome of one fetch, made on a worker and settled on the main thread.
struct RemoteConfigFetchResult {
    LastFetchStatus status = LastFetchStatus::Failure;
    FetchFailureReason reason = FetchFailureReason::Error;
    std::chrono::seconds retryAfter{0};  // when throttled
    RemoteConfigValues values;           // when successful
    std::string problem;                 // why it failed, for the log
    std::vector<std::string> warnings;   // values left out of a successful fetch
    std::chrono::system_clock::time_point completedAt;
};

/// The wait a Retry-After header asks for: whole seconds, else 60; at most a day.
std::chrono::seconds RetryAfterSeconds(const std::string* header);

/// Reads and checks the document. Blocking: worker threads only.
RemoteConfigFetchResult FetchRemoteConfigDocument(const RemoteConfigSource& source);

}  // namespace wl
