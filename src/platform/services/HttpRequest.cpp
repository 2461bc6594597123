#include "platform/services/HttpRequest.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "Version.h"

namespace wl {

namespace {

struct Sink {
    std::string* body;
    size_t limit;
    bool overflow = false;
};

size_t AppendLimited(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->body->size() + n > sink->limit) {
        sink->overflow = true;
        return 0;  // curl stops the transfer
    }
    sink->body->append(data, n);
    return n;
}

std::string Failure(CURLcode code, const HttpRequest& request, const Sink& sink) {
    if (sink.overflow || code == CURLE_FILESIZE_EXCEEDED)
        return "the answer is larger than " + std::to_string(request.maxResponseBytes) + " bytes";
    if (code == CURLE_OPERATION_TIMEDOUT) return "timed out after " + std::to_string(request.timeout.count()) + " ms";
    if (code == CURLE_PARTIAL_FILE) return "the answer was cut short";
    return curl_easy_strerror(code);  // fixed texts: no address (it may carry a token), no timings
}

}  // namespace

HttpResponse HttpSend(const HttpRequest& request) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpResponse response;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, &curl_slist_free_all);
    if (!curl) {
        response.transportError = "cannot start an HTTP request";
        return response;
    }
    CURL* c = curl.get();
    Sink sink{&response.body, request.maxResponseBytes};
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    curl_easy_setopt(c, CURLOPT_USERAGENT, "WoollyLanes/" WL_VERSION_TEXT);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &AppendLimited);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    if (request.method == "PUT") {
        headers.reset(curl_slist_append(nullptr, "Content-Type: application/json"));
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "PUT");
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    }
    const CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK) {
        response.transportError = Failure(code, request, sink);
        response.body.clear();
        return response;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

std::string UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        const bool plain = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
                           b == '_' || b == '.' || b == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

}  // namespace wl
