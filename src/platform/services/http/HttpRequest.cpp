/*
 * Names the HTTP verbs and turns a plain URL into a GET sent through the platform's own
 * SendHttpRequest.
 */
#include "platform/services/http/HttpGet.h"

// What the desktop client (curl) and the browser's (fetch) share.

namespace wl {

const char* HttpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Patch: return "PATCH";
        case HttpMethod::Delete: return "DELETE";
    }
    // Reached only by a value outside the enum, since every enumerator returns above.
    return "GET";
}

HttpResponse HttpGet(const std::string& url, std::chrono::milliseconds timeout, std::size_t maxBodyBytes) {
    HttpRequest request;
    request.url = url;
    request.timeout = timeout;
    request.maxBodyBytes = maxBodyBytes;
    return SendHttpRequest(request);
}

}  // namespace wl
