/*
 * Makes one blocking GET with libcurl and returns either a transport error or the final answer's
 * status, headers and body. Each call has its own handle, freed on every return path, so calls
 * share only the one-time global setup. A status such as 404 counts as an answer, not as a
 * transport error.
 */
#include "platform/services/HttpGet.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "Version.h"

namespace wl {

namespace {

// Several workers may make the first request together; call_once lets one do the setup while the
// others wait for it.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl calls this once per arriving block. Returning any other count than it passed in would end
// the transfer with a write error.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Only A to Z change, whatever the locale, so callers can look headers up by one spelling.
std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

std::map<std::string, std::string> FinalHeaders(CURL* curl) {
    std::map<std::string, std::string> headers;
    curl_header* previous = nullptr;
    // Request -1 is the last one of a redirect chain: the answer the body belongs to.
    while (curl_header* header = curl_easy_nextheader(curl, CURLH_HEADER, -1, previous)) {
        // A header sent more than once keeps its last value.
        headers[Lower(header->name)] = header->value;
        previous = header;
    }
    return headers;
}

// curl's fixed texts, not its error buffer: the buffer carries elapsed milliseconds, and log lines
// must read the same on every run.
std::string TransportError(CURLcode code, std::chrono::milliseconds timeout) {
    if (code == CURLE_OPERATION_TIMEDOUT) return "timed out after " + std::to_string(timeout.count()) + " ms";
    return curl_easy_strerror(code);
}

}  // namespace

HttpResponse HttpGet(const std::string& url, std::chrono::milliseconds timeout) {
    InitCurlOnce();
    HttpResponse response;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        response.transportError = "cannot start an HTTP request";
        return response;
    }
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, "WoollyLanes/" WL_VERSION_TEXT);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response.body);
    const CURLcode code = curl_easy_perform(curl.get());
    if (code != CURLE_OK) {
        response.transportError = TransportError(code, timeout);
        // Part of the body may have arrived before the failure; an error comes back without it.
        response.body.clear();
        return response;
    }
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
    response.headers = FinalHeaders(curl.get());
    return response;
}

}  // namespace wl
