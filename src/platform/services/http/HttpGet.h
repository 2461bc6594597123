#pragma once
#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace wl {

/// What came back from an HTTP request.
struct HttpResponse {
    std::string transportError;  // why no answer arrived (no connection, time-out, too large, cancelled)
    long status = 0;             // the HTTP status of the final answer
    std::string body;
    std::map<std::string, std::string> headers;  // of the final answer, names in lower case
};

/// The HTTP verbs the services speak.
enum class HttpMethod { Get, Post, Put, Patch, Delete };

/// One request. Only http and https are spoken, on the first address and on every redirect.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;                         // sent with Post, Put and Patch
    std::vector<std::string> headers;         // "Name: value" lines added to the request
    std::chrono::milliseconds timeout{5000};  // for the whole transfer, redirects included
    std::size_t maxBodyBytes = 1u << 20;      // a longer answer is a transport error, never read whole
    int maxRedirects = 5;                     // more is a transport error
};

/// "GET", "POST", ...
const char* HttpMethodName(HttpMethod method);

/// Sends a request and waits for the answer. Worker threads only: it waits for the network.
/// Never throws.
HttpResponse SendHttpRequest(const HttpRequest& request);

/// A GET of `url` with the defaults of HttpRequest otherwise.
HttpResponse HttpGet(const std::string& url, std::chrono::milliseconds timeout,
                     std::size_t maxBodyBytes = HttpRequest{}.maxBodyBytes);

/// Ends every transfer in flight at once (each returns the transport error "cancelled") and makes
/// later requests fail the same way without a connection, so that quitting never waits for the
/// network. Any thread.
void CancelHttpTransfers();
/// Lets requests through again after CancelHttpTransfers (a new run in the same process).
void AllowHttpTransfers();

}  // namespace wl
