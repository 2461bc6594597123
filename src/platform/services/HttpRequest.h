#pragma once
#include <chrono>
#include <cstddef>
#include <string>

#include "platform/services/HttpGet.h"

namespace wl {

/// One HTTP request with a body and limits on what comes back.
struct HttpRequest {
    std::string method = "GET";  // "GET" or "PUT"
    std::string url;
    std::string body;  // sent with PUT, as application/json
    std::chrono::milliseconds timeout{5000};
    size_t maxResponseBytes = 16 * 1024 * 1024;  // a longer answer is a transport error
};

/// Blocking request with a whole-transfer time-out. Worker threads only: it waits for the network.
/// An answer cut short or longer than the limit comes back as a transport error, never as a body.
HttpResponse HttpSend(const HttpRequest& request);

/// `text` with every byte outside the unreserved set percent-encoded, for one path segment or
/// query value.
std::string UrlEncode(std::string_view text);

}  // namespace wl
