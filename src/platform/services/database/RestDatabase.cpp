/*
 * Turns database calls into HTTP requests, and the responses into snapshots, versions or error
 * texts. The address, headers and size limit are settled in the call itself; the job given to
 * `work_` then owns the finished request, and the function it returns hands the caller the result.
 * The jobs capture copies or moved values and no `this`. An error string steers each call: empty
 * means go on, and a path, query or version tag that fails its check is reported without a request
 * being sent.
 */
#include "platform/services/database/RestDatabase.h"

#include <algorithm>

#include "platform/services/JsonScan.h"
#include "platform/services/database/DatabaseQuery.h"
#include "platform/services/database/DatabaseSnapshotText.h"
#include "platform/services/http/HttpForm.h"
#include "platform/services/http/HttpGet.h"
#include "platform/system/Application.h"

namespace wl {

namespace {

constexpr size_t kLongestErrorText = 200;

// The "error" member of an answer like {"error": "Permission denied"}, or "".
std::string ServerErrorText(const std::string& body) {
    // A longer body is not parsed for its error text, and the failure is then told by its status
    // alone.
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

// A node read for a conditional write is a small one (a counter, a record).
constexpr size_t kLargestVersionedNode = 64 * 1024;

// A thrown std::exception becomes a transportError, which DatabaseAnswerError looks at before the
// status, so the jobs have one kind of failure to handle and the response's other fields can stay
// at their defaults.
HttpResponse Send(const HttpRequest& request) {
    Application::AwaitDeviceIdOnDisk();  // a request may carry a first start's new identifier
    try {
        return SendHttpRequest(request);
    } catch (const std::exception& e) {
        HttpResponse failed;
        failed.transportError = e.what();
        return failed;
    }
}

// A version tag goes back in a header: printable ASCII only, bounded.
bool IsHeaderSafe(const std::string& text) {
    // The range shuts out CR and LF, which would end the if-match line early and turn the rest of
    // the tag into another header. Bytes from 0x80 up fail whether char is signed (negative, below
    // 0x20) or not.
    return !text.empty() && text.size() <= 256 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// The node and its version from an answer to a versioned read (or a refused conditional write).
DatabaseVersioned VersionedAnswer(const HttpResponse& response, bool refused = false) {
    // A refused write answers 412, which DatabaseAnswerError would report as a failure although
    // the body holds the current node. `refused` skips that test, so the caller must have ruled
    // out a transport error itself.
    if (!refused)
        if (std::string error = DatabaseAnswerError(response); !error.empty()) return {error, "", ""};
    const auto etag = response.headers.find("etag");
    if (etag == response.headers.end() || !IsHeaderSafe(etag->second)) return {"the answer has no version tag", "", ""};
    JsonScan scan(response.body);
    if (!scan.Value(true)) return {"not valid JSON: " + scan.error(), "", ""};
    return {"", etag->second, response.body};
}

}  // namespace

std::string DatabaseAnswerError(const HttpResponse& response) {
    if (!response.transportError.empty()) return response.transportError;
    // A 3xx counts as a failure too. Status 401 with {"error": "Permission denied"} gives "HTTP
    // 401: Permission denied", and without a usable error text just "HTTP 401".
    if (response.status >= 200 && response.status < 300) return {};
    const std::string server = ServerErrorText(response.body);
    return "HTTP " + std::to_string(response.status) + (server.empty() ? "" : ": " + server);
}

RestDatabase::RestDatabase(RestDatabaseOptions options, MainThreadQueue& queue)
    : options_(std::move(options)), work_(queue) {}

DatabaseReference RestDatabase::RootReference() const { return {options_.url, ""}; }

HttpRequest RestDatabase::Request(HttpMethod method, std::string url) const {
    HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    request.timeout = options_.timeout;
    request.maxRedirects = 0;  // the token must never follow a redirect to another host
    return request;
}

// Path "users/7" gives "<base>/users/7.json". Segments are encoded one by one so that the slashes
// between them stay separators, while `query` is added as it stands and must be encoded already.
// The result can carry the token, so it must not be logged.
std::string RestDatabase::NodeUrl(const DatabaseReference& ref, const std::string& query) const {
    std::string url = ref.baseUrl.empty() ? options_.url : ref.baseUrl;
    size_t start = 0;
    const std::string_view path = ref.path;
    while (start < path.size()) {
        // For the last segment find gives npos, which min cuts to the path's size; `start` then
        // becomes size + 1 and ends the loop. In "a/b" the segments are [0, 1) and [2, 3).
        const size_t end = std::min(path.find('/', start), path.size());
        url += '/';
        url += UrlEncode(std::string(path.substr(start, end - start)));
        start = end + 1;
    }
    // The loop adds no slash for an empty path, so the root brings its own.
    url += path.empty() ? "/.json" : ".json";
    std::string parameters = query;
    if (!options_.authToken.empty())
        parameters += (parameters.empty() ? "auth=" : "&auth=") + UrlEncode(options_.authToken);
    if (!parameters.empty()) url += "?" + parameters;
    return url;
}

void RestDatabase::GetValueOnce(const DatabaseReference& ref, DatabaseReader reader, const DatabaseReadBounds& bounds) {
    Read(ref, std::nullopt, std::move(reader), bounds);
}

void RestDatabase::QueryOnce(const DatabaseReference& ref, const DatabaseQuery& query, DatabaseReader reader,
                             const DatabaseReadBounds& bounds) {
    Read(ref, query, std::move(reader), bounds);
}

void RestDatabase::Read(const DatabaseReference& ref, std::optional<DatabaseQuery> query, DatabaseReader reader,
                        const DatabaseReadBounds& bounds) {
    std::string error = CheckPath(ref);
    if (error.empty() && query) error = query->Check();
    if (!error.empty()) {
        // Even a read refused here goes through `work_`, so the reader is called from a job on
        // both routes and not from inside the caller's own call.
        work_.Run([reader = std::move(reader), error] {
            const DatabaseSnapshot nothing;
            return DeliverRead(reader, error, nothing);
        });
        return;
    }
    HttpRequest request = Request(HttpMethod::Get, NodeUrl(ref, query ? query->QueryString() : ""));
    request.maxBodyBytes = options_.maxResponseBytes;
    work_.Run([request = std::move(request), query = std::move(query), reader = std::move(reader),
               bounds]() -> std::function<void()> {
        HttpResponse response = Send(request);
        if (std::string error = DatabaseAnswerError(response); !error.empty()) {
            const DatabaseSnapshot nothing;
            return DeliverRead(reader, error, nothing);
        }
        // A server that ignores the query sends the whole node: narrowed here, the answer is the same.
        return ReadText(reader, std::move(response.body), query ? &*query : nullptr, bounds);
    });
}

void RestDatabase::GetVersioned(const DatabaseReference& ref, std::function<void(DatabaseVersioned)> done) {
    HttpRequest request = Request(HttpMethod::Get, NodeUrl(ref));
    request.headers = {"X-Firebase-ETag: true"};
    request.maxBodyBytes = kLargestVersionedNode;
    work_.Run(
        [request = std::move(request), check = CheckPath(ref), done = std::move(done)]() -> std::function<void()> {
            // The path was checked while `ref` was still at hand, since the reference may be gone
            // when the job runs. A bad path leaves the prepared request unsent.
            DatabaseVersioned read{check, "", ""};
            if (read.error.empty()) read = VersionedAnswer(Send(request));
            return [done, read] {
                if (done) done(read);
            };
        });
}

void RestDatabase::SetIfVersion(const DatabaseReference& ref, std::string json, std::string etag,
                                std::function<void(DatabaseConditionalWrite)> done) {
    DatabaseConditionalWrite write{CheckPath(ref)};
    if (write.error.empty() && !IsHeaderSafe(etag)) write.error = "not a version tag";
    HttpRequest request = Request(HttpMethod::Put, NodeUrl(ref));
    request.body = std::move(json);
    // The header is built even from a tag that failed its check; the job sends the request only
    // while `write.error` is empty, so such a tag does not go out.
    request.headers = {"Content-Type: application/json", "if-match: " + etag};
    request.maxBodyBytes = kLargestVersionedNode;
    work_.Run([request = std::move(request), write, done = std::move(done)]() mutable -> std::function<void()> {
        if (write.error.empty()) {
            const HttpResponse response = Send(request);
            if (response.transportError.empty() && response.status == 412) {
                // Someone wrote first: the answer carries what is there now and its version.
                write.conflict = true;
                write.current = VersionedAnswer(response, true);
                // If the current node or its version can't be read, the whole result is replaced
                // by a plain error, so a reported conflict comes with a version the caller can
                // retry with.
                if (!write.current.error.empty()) write = {write.current.error};
            } else {
                // This covers success as well: a 2xx status gives an empty error, which leaves
                // `write` as it started.
                write.error = DatabaseAnswerError(response);
            }
        }
        return [done, write] {
            if (done) done(write);
        };
    });
}

void RestDatabase::SetRawJsonValue(const DatabaseReference& ref, std::string json,
                                   std::function<void(std::string error)> done) {
    std::string error = CheckPath(ref);
    if (error.empty()) {
        // Text that doesn't parse is refused before a request is built. `json` is moved into the
        // body only after this scan has read it.
        JsonScan scan(json);
        if (!scan.Value(true)) error = "not valid JSON: " + scan.error();
    }
    if (!error.empty()) {
        work_.Post([done = std::move(done), error] {
            if (done) done(error);
        });
        return;
    }
    HttpRequest request = Request(HttpMethod::Put, NodeUrl(ref));
    request.body = std::move(json);
    request.headers = {"Content-Type: application/json"};
    request.maxBodyBytes = 64 * 1024;
    work_.Run([request = std::move(request), done = std::move(done)]() -> std::function<void()> {
        const std::string failure = DatabaseAnswerError(Send(request));
        return [done, failure] {
            if (done) done(failure);
        };
    });
}

}  // namespace wl
