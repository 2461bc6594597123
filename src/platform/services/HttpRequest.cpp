/*
 * Makes one blocking GET or POST with libcurl under limits on protocol, redirects, time and answer
 * size, and percent-encodes text for queries and form bodies. HttpRequest prepares a size-limited
 * sink and a header list, hands both to SetOptions, runs the transfer and translates the outcome.
 * curl keeps pointers to the sink, the headers and the request body, not copies, so all three must
 * live until the transfer ends.
 */
#include "platform/services/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "Version.h"

namespace wl {

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Collects the answer during the transfer. The flag records that the limit ended it, which curl's
// own result code does not tell.
struct BodySink {
    std::string body;
    std::size_t limit = 0;
    bool overflowed = false;
};

size_t AppendLimited(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t bytes = size * count;
    // Tested before appending, so the body never grows past the limit and one of exactly that size
    // passes. With a limit of 10 and 8 bytes held, a block of 3 is refused whole.
    if (sink->body.size() + bytes > sink->limit) {
        sink->overflowed = true;
        return 0;  // curl ends the transfer with a write error
    }
    sink->body.append(data, bytes);
    return bytes;
}

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

std::map<std::string, std::string> LastHeaders(CURL* curl) {
    std::map<std::string, std::string> headers;
    curl_header* previous = nullptr;
    // Request -1 is the last one of a redirect chain: the answer the body belongs to.
    while (curl_header* header = curl_easy_nextheader(curl, CURLH_HEADER, -1, previous)) {
        headers[Lower(header->name)] = header->value;
        previous = header;
    }
    return headers;
}

// Fixed texts, not curl's error buffer: the buffer carries elapsed milliseconds, and log lines
// must read the same on every run.
std::string TransferError(CURLcode code, const HttpRequestOptions& options, const BodySink& sink) {
    // Comes first because curl reports the refused block only as a general write error.
    if (sink.overflowed) return "answer larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    if (code == CURLE_OPERATION_TIMEDOUT) return "timed out after " + std::to_string(options.timeout.count()) + " ms";
    return curl_easy_strerror(code);
}

using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

HeaderList RequestHeaders(const HttpRequestOptions& options) {
    curl_slist* list = nullptr;
    // Appending copies the text and returns the list's head. With nothing to send the list stays
    // null, which curl takes as no extra headers.
    for (const std::string& header : options.headers) list = curl_slist_append(list, header.c_str());
    if (!options.contentType.empty()) list = curl_slist_append(list, ("Content-Type: " + options.contentType).c_str());
    return HeaderList(list, &curl_slist_free_all);
}

void SetOptions(CURL* curl, const std::string& url, const HttpRequestOptions& options, BodySink& sink,
                const curl_slist* headers) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // First requests and redirects have separate protocol lists, so both are set; a file address,
    // for example, ends as a transport error.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options.followRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // curl reads 0 as "no time-out", so zero or a negative value becomes 1 ms.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(options.timeout.count())));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "WoollyLanes/" WL_VERSION_TEXT);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendLimited);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Any other method text goes out as a GET, without the body.
    if (options.method == "POST") {
        // The explicit size lets a body contain zero bytes; without it curl would measure up to
        // the first one.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, options.body.c_str());
    }
}

}  // namespace

HttpResponse HttpRequest(const std::string& url, const HttpRequestOptions& options) {
    InitCurlOnce();
    HttpResponse response;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        response.transportError = "cannot start an HTTP request";
        return response;
    }
    BodySink sink;
    sink.limit = options.maxBodyBytes;
    const HeaderList headers = RequestHeaders(options);
    SetOptions(curl.get(), url, options, sink, headers.get());
    const CURLcode code = curl_easy_perform(curl.get());
    if (code != CURLE_OK) {
        // The partial answer stays in the sink, so the response carries an error and an empty
        // body.
        response.transportError = TransferError(code, options, sink);
        return response;
    }
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
    response.headers = LastHeaders(curl.get());
    response.body = std::move(sink.body);
    return response;
}

std::string UrlEncode(const std::string& text, std::string_view alsoKept) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // A char may be negative, and shifting it would then index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~' ||
                                alsoKept.find(c) != std::string_view::npos;
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            // High half first: byte 0xC3 becomes "%C3". A space becomes "%20", not "+".
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        }
    }
    return encoded;
}

std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        // Each pair adds at least "=", so the body is empty only before the first pair, even when
        // a key and its value are empty.
        if (!body.empty()) body += '&';
        body += UrlEncode(key) + "=" + UrlEncode(value);
    }
    return body;
}

}  // namespace wl
