#include <emscripten.h>
#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/services/http/HttpGet.h"

// The browser's form of the HTTP client. The services call SendHttpRequest on their worker
// threads exactly as on the desktop; the transfer itself is an asynchronous fetch that runs on the
// page's thread (the only one whose event loop is free to deliver its callbacks), and the worker
// waits for its answer. Nothing on the page's thread ever waits for the network.

namespace wl {

namespace {

constexpr const char* kCancelled = "cancelled";
// Past the request's own time-out, by which the browser has surely reported it: a last guard, so a
// lost callback cannot hold a worker for ever.
constexpr std::chrono::seconds kCallbackGrace{5};

bool IsHttpAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

// One request, shared by the waiting worker and the page's thread that runs it.
struct Transfer {
    HttpRequest request;
    std::vector<std::string> headerText;  // "name", "value", ... as fetch wants them
    std::vector<const char*> headerPointers;

    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    HttpResponse response;

    // Page thread only.
    emscripten_fetch_t* fetch = nullptr;
    double startedMs = 0;

    void Finish(HttpResponse answer) {
        std::lock_guard lock(mutex);
        if (done) return;
        response = std::move(answer);
        done = true;
        answered.notify_all();
    }
};

std::atomic<bool> cancelled{false};

// The transfers in flight, by the address each fetch carries as its user data. Page thread only.
std::map<const void*, std::shared_ptr<Transfer>>& Running() {
    static std::map<const void*, std::shared_ptr<Transfer>> running;
    return running;
}

HttpResponse ErrorResponse(std::string error) {
    HttpResponse response;
    response.transportError = std::move(error);
    return response;
}

std::shared_ptr<Transfer> TakeRunning(emscripten_fetch_t* fetch) {
    auto& running = Running();
    const auto it = running.find(fetch->userData);
    if (it == running.end()) return nullptr;
    std::shared_ptr<Transfer> transfer = std::move(it->second);
    running.erase(it);
    return transfer;
}

// Ends a transfer early (too large, or cancelled). emscripten_fetch_close alone would leave the
// browser's request running and writing into the freed fetch, so the request is aborted first.
void Abort(emscripten_fetch_t* fetch) {
    EM_ASM(
        {
            var xhr = Fetch.xhrs[$0 - 1];
            if (xhr) xhr.abort();
        },
        fetch->id);
    emscripten_fetch_close(fetch);
}

std::map<std::string, std::string> ResponseHeaders(emscripten_fetch_t* fetch) {
    std::map<std::string, std::string> headers;
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return headers;
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    char** pairs = emscripten_fetch_unpack_response_headers(text.c_str());
    for (char** at = pairs; at && at[0] && at[1]; at += 2) {
        std::string name = at[0];
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        headers[name] = at[1];
    }
    emscripten_fetch_free_unpacked_response_headers(pairs);
    return headers;
}

// Both ends of a finished fetch: an HTTP answer of any status, or a transport error.
void OnFinished(emscripten_fetch_t* fetch) {
    const std::shared_ptr<Transfer> transfer = TakeRunning(fetch);
    if (!transfer) return;  // already answered (aborted)
    const HttpRequest& request = transfer->request;
    HttpResponse response;
    if (fetch->status == 0 || fetch->status > 599) {
        // The browser tells a time-out from a refused connection only by the clock.
        const double elapsed = emscripten_get_now() - transfer->startedMs;
        response.transportError = elapsed + 50 >= static_cast<double>(request.timeout.count())
                                      ? "timed out after " + std::to_string(request.timeout.count()) + " ms"
                                      : "no connection (or the server does not allow this page)";
    } else if (fetch->numBytes > request.maxBodyBytes) {
        response.transportError = "answer larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else {
        response.status = fetch->status;
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        response.headers = ResponseHeaders(fetch);
    }
    emscripten_fetch_close(fetch);
    transfer->Finish(std::move(response));
}

// A body that grows past the limit ends the transfer there, not once it is all in memory.
void OnProgress(emscripten_fetch_t* fetch) {
    auto& running = Running();
    const auto it = running.find(fetch->userData);
    if (it == running.end()) return;
    const size_t limit = it->second->request.maxBodyBytes;
    if (fetch->dataOffset + fetch->numBytes <= limit && fetch->totalBytes <= limit) return;
    const std::shared_ptr<Transfer> transfer = TakeRunning(fetch);
    Abort(fetch);
    transfer->Finish(ErrorResponse("answer larger than " + std::to_string(limit) + " bytes"));
}

// On the page's thread: starts the fetch of a transfer a worker handed over.
void Start(void* handedOver) {
    const std::unique_ptr<std::shared_ptr<Transfer>> holder(static_cast<std::shared_ptr<Transfer>*>(handedOver));
    const std::shared_ptr<Transfer> transfer = *holder;
    if (cancelled) return transfer->Finish(ErrorResponse(kCancelled));
    const HttpRequest& request = transfer->request;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, HttpMethodName(request.method));
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<uint32_t>(std::max<long long>(1, request.timeout.count()));
    attr.onsuccess = &OnFinished;
    attr.onerror = &OnFinished;
    attr.onprogress = &OnProgress;
    attr.requestHeaders = transfer->headerPointers.data();
    if (request.method != HttpMethod::Get && request.method != HttpMethod::Delete) {
        attr.requestData = request.body.data();
        attr.requestDataSize = request.body.size();
    }
    // Registered first: the browser may report a failure from inside emscripten_fetch.
    attr.userData = transfer.get();
    Running()[transfer.get()] = transfer;
    transfer->startedMs = emscripten_get_now();
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, request.url.c_str());
    if (!fetch) {
        Running().erase(transfer.get());
        return transfer->Finish(ErrorResponse("cannot start an HTTP request"));
    }
    if (Running().count(transfer.get())) transfer->fetch = fetch;
}

// On the page's thread: ends every transfer in flight.
void AbortAll(void*) {
    auto running = std::move(Running());
    Running().clear();
    for (auto& [id, transfer] : running) {
        if (transfer->fetch) Abort(transfer->fetch);
        transfer->Finish(ErrorResponse(kCancelled));
    }
}

std::shared_ptr<Transfer> MakeTransfer(const HttpRequest& request) {
    auto transfer = std::make_shared<Transfer>();
    transfer->request = request;
    for (const std::string& line : request.headers) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const size_t value = line.find_first_not_of(' ', colon + 1);
        transfer->headerText.push_back(line.substr(0, colon));
        transfer->headerText.push_back(value == std::string::npos ? "" : line.substr(value));
    }
    for (const std::string& text : transfer->headerText) transfer->headerPointers.push_back(text.c_str());
    transfer->headerPointers.push_back(nullptr);
    return transfer;
}

}  // namespace

HttpResponse SendHttpRequest(const HttpRequest& request) {
    if (cancelled) return ErrorResponse(kCancelled);
    if (!IsHttpAddress(request.url)) return ErrorResponse("only http and https addresses are followed");
    // The page's own thread runs the fetch and must never wait for it.
    if (emscripten_is_main_browser_thread()) return ErrorResponse("HTTP requests are made from worker threads only");
    try {
        const std::shared_ptr<Transfer> transfer = MakeTransfer(request);
        emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, &Start, new std::shared_ptr<Transfer>(transfer));
        std::unique_lock lock(transfer->mutex);
        if (!transfer->answered.wait_for(lock, request.timeout + kCallbackGrace, [&] { return transfer->done; }))
            return ErrorResponse("timed out after " + std::to_string(request.timeout.count()) + " ms");
        return transfer->response;
    } catch (const std::exception& e) {  // memory exhaustion: fail this request, not the worker
        return ErrorResponse(std::string("request failed: ") + e.what());
    }
}

void CancelHttpTransfers() {
    cancelled = true;
    if (emscripten_is_main_browser_thread())
        AbortAll(nullptr);
    else
        emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, &AbortAll, nullptr);
}

void AllowHttpTransfers() { cancelled = false; }

}  // namespace wl
