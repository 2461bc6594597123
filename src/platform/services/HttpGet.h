#pragma once
#include <chrono>
#include <map>
#include <string>

namespace wl {

/// What came back from an HTTP request.
struct HttpResponse {
    std::string transportError;  // why no answer arrived (no connection, time-out); empty when one did
    long status = 0;             // the HTTP status of the final answer
    std::string body;
    std::map<std::string, std::string> headers;  // of the final answer, names in lower case
};

/// Blocking GET with a whole-transfer time-out. Worker threads only: it waits for the network.
HttpResponse HttpGet(const std::string& url, std::chrono::milliseconds timeout);

}  // namespace wl
