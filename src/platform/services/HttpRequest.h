#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/HttpGet.h"

namespace wl {

/// How one HTTP exchange is made. The defaults fit a small document fetched with GET.
struct HttpRequestOptions {
    std::string method = "GET";               // "GET" or "POST"
    std::string body;                         // sent with POST
    std::string contentType;                  // of the body; empty = none sent
    std::vector<std::string> headers;         // extra request headers, "Name: value"
    std::chrono::milliseconds timeout{5000};  // the whole exchange, redirects included
    std::size_t maxBodyBytes = 1024 * 1024;   // a longer answer is refused while it arrives
    bool followRedirects = true;              // at most five, to http and https addresses only
};

/// Blocking HTTP exchange limited to http and https. An answer body beyond `maxBodyBytes` ends the
/// transfer and comes back as a transport error, so a hostile server cannot fill the memory.
/// Worker threads only: it waits for the network.
HttpResponse HttpRequest(const std::string& url, const HttpRequestOptions& options);

/// `text` percent-encoded for a query or a form body: RFC 3986 unreserved characters and those in
/// `alsoKept` stay as they are.
std::string UrlEncode(const std::string& text, std::string_view alsoKept = "");

/// A form body "k1=v1&k2=v2" with every key and value percent-encoded.
std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace wl
