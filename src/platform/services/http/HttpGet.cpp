#include "platform/services/http/HttpGet.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <set>

#include "Version.h"

namespace wl {

namespace {

constexpr const char* kCancelled = "cancelled";

// curl's global state lives exactly as long as some transfer needs it, so that nothing of it is
// left at exit (the leak checker sees every allocation freed) and no cleanup races a transfer.
class CurlUsers {
public:
    static bool Enter() {
        std::lock_guard lock(mutex_);
        if (users_ == 0 && curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
        ++users_;
        return true;
    }
    static void Leave() {
        std::lock_guard lock(mutex_);
        if (--users_ == 0) curl_global_cleanup();
    }

private:
    static inline std::mutex mutex_;
    static inline int users_ = 0;
};

// The transfers in flight, so that a quit can wake each one from its wait at once.
class Transfers {
public:
    static bool Add(CURLM* multi) {
        std::lock_guard lock(mutex_);
        if (cancelled_) return false;
        active_.insert(multi);
        return true;
    }
    static void Remove(CURLM* multi) {
        std::lock_guard lock(mutex_);
        active_.erase(multi);
    }
    static bool Cancelled() { return cancelled_.load(); }
    static void Cancel() {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
        for (CURLM* multi : active_) curl_multi_wakeup(multi);
    }
    static void Allow() { cancelled_ = false; }

private:
    static inline std::mutex mutex_;
    static inline std::set<CURLM*> active_;
    static inline std::atomic<bool> cancelled_{false};
};

struct BodySink {
    std::string* body;
    std::size_t limit;
    CURL* curl = nullptr;
    bool overflowed = false;
    bool sized = false;  // the announced length was looked at
};

// The body grows by a quarter at a time, or takes its announced length at once: doubling would
// hold three times a large answer while it is copied, before anything has read it.
void MakeRoom(BodySink& sink, size_t more) {
    std::string& body = *sink.body;
    if (!sink.sized) {
        sink.sized = true;
        curl_off_t length = -1;
        if (curl_easy_getinfo(sink.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0 &&
            static_cast<unsigned long long>(length) <= sink.limit)
            body.reserve(static_cast<size_t>(length));
    }
    if (body.size() + more <= body.capacity()) return;
    body.reserve(std::min(sink.limit, std::max(body.size() + more, body.capacity() + body.capacity() / 4)));
}

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t n = size * count;
    if (sink->body->size() + n > sink->limit) {
        sink->overflowed = true;
        return 0;  // curl ends the transfer with a write error
    }
    MakeRoom(*sink, n);
    sink->body->append(data, n);
    return n;
}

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
        headers[Lower(header->name)] = header->value;
        previous = header;
    }
    return headers;
}

// curl's fixed texts, not its error buffer: the buffer carries elapsed milliseconds, and log lines
// must read the same on every run.
std::string TransportError(CURLcode code, const HttpRequest& request, const BodySink& sink) {
    if (sink.overflowed || code == CURLE_FILESIZE_EXCEEDED)
        return "answer larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    if (code == CURLE_OPERATION_TIMEDOUT) return "timed out after " + std::to_string(request.timeout.count()) + " ms";
    if (code == CURLE_TOO_MANY_REDIRECTS) return "more than " + std::to_string(request.maxRedirects) + " redirects";
    if (code == CURLE_UNSUPPORTED_PROTOCOL) return "only http and https addresses are followed";
    return curl_easy_strerror(code);
}

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Headers = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

void Configure(CURL* curl, const HttpRequest& request, curl_slist* headers, BodySink& sink) {
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, request.maxRedirects)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<long long>(1, request.timeout.count())));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "WoollyLanes/" WL_VERSION_TEXT);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == HttpMethod::Post) curl_easy_setopt(curl, CURLOPT_POST, 1L);
    if (request.method != HttpMethod::Get && request.method != HttpMethod::Delete) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    if (request.method != HttpMethod::Get && request.method != HttpMethod::Post)
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, HttpMethodName(request.method));
}

// Runs the transfer on a multi handle of its own, whose wait a cancel can interrupt.
CURLcode Perform(CURL* curl) {
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
    if (!multi || curl_multi_add_handle(multi.get(), curl) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
    if (!Transfers::Add(multi.get())) {
        curl_multi_remove_handle(multi.get(), curl);
        return CURLE_ABORTED_BY_CALLBACK;
    }
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    for (int running = 1; running > 0 && !Transfers::Cancelled();) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_RECV_ERROR;
            break;
        }
        if (running == 0) {
            int queued = 0;
            const CURLMsg* message = curl_multi_info_read(multi.get(), &queued);
            result = message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_RECV_ERROR;
            break;
        }
        curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
    }
    Transfers::Remove(multi.get());
    curl_multi_remove_handle(multi.get(), curl);
    return result;
}

HttpResponse Send(const HttpRequest& request) {
    HttpResponse response;
    const Easy curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        response.transportError = "cannot start an HTTP request";
        return response;
    }
    curl_slist* list = nullptr;
    for (const std::string& line : request.headers) list = curl_slist_append(list, line.c_str());
    const Headers headers(list, &curl_slist_free_all);
    BodySink sink{&response.body, request.maxBodyBytes, curl.get()};
    Configure(curl.get(), request, headers.get(), sink);
    const CURLcode code = Perform(curl.get());
    if (code != CURLE_OK) {
        response.transportError = code == CURLE_ABORTED_BY_CALLBACK ? kCancelled : TransportError(code, request, sink);
        response.body.clear();
        return response;
    }
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
    response.headers = FinalHeaders(curl.get());
    return response;
}

}  // namespace

HttpResponse SendHttpRequest(const HttpRequest& request) {
    HttpResponse response;
    if (Transfers::Cancelled()) {
        response.transportError = kCancelled;
        return response;
    }
    if (!CurlUsers::Enter()) {
        response.transportError = "cannot start an HTTP request";
        return response;
    }
    try {
        response = Send(request);
    } catch (const std::exception& e) {  // memory exhaustion: fail this request, not the worker
        response = HttpResponse{};
        response.transportError = std::string("request failed: ") + e.what();
    }
    CurlUsers::Leave();
    return response;
}

void CancelHttpTransfers() { Transfers::Cancel(); }

void AllowHttpTransfers() { Transfers::Allow(); }

}  // namespace wl
