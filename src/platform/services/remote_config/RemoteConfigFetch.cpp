/*
 * Reads a remote config document from the web or from disk and turns every outcome into a
 * RemoteConfigFetchResult. Both routes apply the same size limit and end in FromDocumentText, so
 * the parsing rules do not depend on the source. Transport, status, read and parse problems become
 * failed results with a message for the log.
 */
#include "platform/services/remote_config/RemoteConfigFetch.h"

#include <algorithm>
#include <charconv>

#include "platform/services/http/HttpGet.h"
#include "platform/storage/AtomicFile.h"

namespace wl {

namespace {

constexpr std::chrono::seconds kDefaultRetryAfter{60};
// Long enough for any real back-off, short enough that the throttle end stays a sane time point.
constexpr std::chrono::seconds kLongestRetryAfter{24 * 60 * 60};

// The status is left at its default, Failure, so callers supply only the reason and the message.
RemoteConfigFetchResult Failed(FetchFailureReason reason, std::string problem) {
    RemoteConfigFetchResult result;
    result.reason = reason;
    result.problem = std::move(problem);
    return result;
}

RemoteConfigFetchResult FromDocumentText(const std::string& text) {
    RemoteConfigDocument doc = ParseRemoteConfigDocument(text);
    if (!doc.error.empty()) return Failed(FetchFailureReason::Error, doc.error);
    RemoteConfigFetchResult result;
    result.status = LastFetchStatus::Success;
    result.values = std::move(doc.values);
    result.warnings = std::move(doc.warnings);
    return result;
}

RemoteConfigFetchResult FromHttp(const std::string& url, std::chrono::milliseconds timeout) {
    HttpRequest request;
    request.url = url;
    request.timeout = timeout;
    request.maxBodyBytes = kRemoteConfigDocumentLimit;
    const HttpResponse response = SendHttpRequest(request);
    if (!response.transportError.empty()) return Failed(FetchFailureReason::Error, response.transportError);
    // Handled ahead of the general status check because only this answer carries a wait; any other
    // status but 200 is a plain Error.
    if (response.status == 429) {
        const auto header = response.headers.find("retry-after");
        RemoteConfigFetchResult result = Failed(FetchFailureReason::Throttled, "HTTP 429 (throttled)");
        result.retryAfter = RetryAfterSeconds(header == response.headers.end() ? nullptr : &header->second);
        return result;
    }
    if (response.status != 200) return Failed(FetchFailureReason::Error, "HTTP " + std::to_string(response.status));
    return FromDocumentText(response.body);
}

RemoteConfigFetchResult FromFile(const std::string& path) {
    std::string error;
    const std::optional<std::string> text = ReadFileText(path, error, kRemoteConfigDocumentLimit);
    // The fallback message makes sure a failed read never reaches the log without a reason.
    if (!text) return Failed(FetchFailureReason::Error, error.empty() ? "cannot read \"" + path + "\"" : error);
    return FromDocumentText(*text);
}

}  // namespace

// "120" gives 120 seconds, "0" gives none, and "90000" is cut to 86400. "1.5" stops at the dot, "
// 5" starts with a space that from_chars does not skip, and a number too large for long long
// reports an error; all three give 60.
std::chrono::seconds RetryAfterSeconds(const std::string* header) {
    if (header == nullptr || header->empty()) return kDefaultRetryAfter;
    long long seconds = 0;
    const char* end = header->data() + header->size();
    const auto [ptr, error] = std::from_chars(header->data(), end, seconds);
    // HTTP dates and anything else that is not plain seconds fall back to the default.
    if (error != std::errc() || ptr != end || seconds < 0) return kDefaultRetryAfter;
    return std::min(std::chrono::seconds(seconds), kLongestRetryAfter);
}

RemoteConfigFetchResult FetchRemoteConfigDocument(const RemoteConfigSource& source) {
    const std::string& where = source.location;
    const bool http = where.starts_with("http://") || where.starts_with("https://");
    constexpr std::string_view kFileScheme = "file://";
    RemoteConfigFetchResult result =
        http ? FromHttp(where, source.timeout)
             : FromFile(where.starts_with(kFileScheme) ? where.substr(kFileScheme.size()) : where);
    // Stamped for failures too, since the end of a throttle is reckoned from this moment.
    result.completedAt = std::chrono::system_clock::now();
    return result;
}

}  // namespace wl
