#include "platform/services/database/RestDatabase.h"

#include "platform/services/JsonScan.h"
#include "platform/services/database/DatabaseSnapshotText.h"
#include "platform/services/http/HttpForm.h"
#include "platform/services/http/HttpGet.h"

namespace wl {

namespace {

constexpr size_t kLongestErrorText = 200;

// The "error" member of an answer like {"error": "Permission denied"}, or "".
std::string ServerErrorText(const std::string& body) {
    if (body.size() > 64 * 1024) return {};
    JsonScan scan(body);
    const auto value = scan.Value(true);
    std::string text;
    if (!value || value->kind != JsonKind::Object) return text;
    scan.Members(value->raw, [&](std::string_view key, const JsonValueView& member) {
        if (key == "error" && member.kind == JsonKind::String)
            text = JsonScan::DecodeString(member.raw, kLongestErrorText);
        return true;
    });
    return text;
}

}  // namespace

std::string DatabaseAnswerError(const HttpResponse& response) {
    if (!response.transportError.empty()) return response.transportError;
    if (response.status >= 200 && response.status < 300) return {};
    const std::string server = ServerErrorText(response.body);
    return "HTTP " + std::to_string(response.status) + (server.empty() ? "" : ": " + server);
}

RestDatabase::RestDatabase(RestDatabaseOptions options, MainThreadQueue& queue)
    : options_(std::move(options)), work_(queue) {}

DatabaseReference RestDatabase::RootReference() const { return {options_.url, ""}; }

std::string RestDatabase::NodeUrl(const DatabaseReference& ref) const {
    std::string url = ref.baseUrl.empty() ? options_.url : ref.baseUrl;
    size_t start = 0;
    const std::string_view path = ref.path;
    while (start < path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        url += '/';
        url += UrlEncode(std::string(path.substr(start, end - start)));
        start = end + 1;
    }
    url += path.empty() ? "/.json" : ".json";
    if (!options_.authToken.empty()) url += "?auth=" + UrlEncode(options_.authToken);
    return url;
}

void RestDatabase::GetValueOnce(const DatabaseReference& ref, DatabaseReader reader, const DatabaseReadBounds& bounds) {
    if (const std::string error = CheckPath(ref); !error.empty()) {
        work_.Run([reader = std::move(reader), error] {
            const DatabaseSnapshot nothing;
            return DeliverRead(reader, error, nothing);
        });
        return;
    }
    HttpRequest request;
    request.url = NodeUrl(ref);
    request.timeout = options_.timeout;
    request.maxBodyBytes = options_.maxResponseBytes;
    request.maxRedirects = 0;
    work_.Run([request = std::move(request), reader = std::move(reader), bounds]() -> std::function<void()> {
        HttpResponse response;
        try {
            response = SendHttpRequest(request);
        } catch (const std::exception& e) {
            response.transportError = e.what();
        }
        if (std::string error = DatabaseAnswerError(response); !error.empty()) {
            const DatabaseSnapshot nothing;
            return DeliverRead(reader, error, nothing);
        }
        return ReadText(reader, std::move(response.body), bounds);
    });
}

void RestDatabase::SetRawJsonValue(const DatabaseReference& ref, std::string json,
                                   std::function<void(std::string error)> done) {
    std::string error = CheckPath(ref);
    if (error.empty()) {
        JsonScan scan(json);
        if (!scan.Value(true)) error = "not valid JSON: " + scan.error();
    }
    if (!error.empty()) {
        work_.Post([done = std::move(done), error] {
            if (done) done(error);
        });
        return;
    }
    HttpRequest request;
    request.method = HttpMethod::Put;
    request.url = NodeUrl(ref);
    request.body = std::move(json);
    request.headers = {"Content-Type: application/json"};
    request.timeout = options_.timeout;
    request.maxBodyBytes = 64 * 1024;
    request.maxRedirects = 0;
    work_.Run([request = std::move(request), done = std::move(done)]() -> std::function<void()> {
        std::string failure;
        try {
            failure = DatabaseAnswerError(SendHttpRequest(request));
        } catch (const std::exception& e) {
            failure = e.what();
        }
        return [done, failure] {
            if (done) done(failure);
        };
    });
}

}  // namespace wl
