#pragma once
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/services/AsyncWork.h"
#include "platform/services/database/DatabaseQuery.h"
#include "platform/services/database/DatabaseRoot.h"
#include "platform/services/http/HttpGet.h"

namespace wl {

/// How the REST client reaches its database.
struct RestDatabaseOptions {
    std::string url;        // the database's root address, http(s), no trailing slash
    std::string authToken;  // sent as the "auth" query value when set; never logged
    std::chrono::milliseconds timeout{8000};
    size_t maxResponseBytes = 192u * 1024 * 1024;
};

/// A Realtime Database spoken to over its REST protocol: GET <node>.json reads a node (with
/// orderBy and its filters, a query on its children; with X-Firebase-ETag, its version), PUT
/// <node>.json replaces one (with if-match, only if its version is unchanged). Requests run on workers; answers come
/// back on the main thread.
class RestDatabase final : public DatabaseRoot {
public:
    RestDatabase(RestDatabaseOptions options, MainThreadQueue& queue);

    DatabaseReference RootReference() const override;
    void GetValueOnce(const DatabaseReference& ref, DatabaseReader reader,
                      const DatabaseReadBounds& bounds = {}) override;
    void SetRawJsonValue(const DatabaseReference& ref, std::string json,
                         std::function<void(std::string error)> done) override;
    void QueryOnce(const DatabaseReference& ref, const DatabaseQuery& query, DatabaseReader reader,
                   const DatabaseReadBounds& bounds = {}) override;
    void GetVersioned(const DatabaseReference& ref, std::function<void(DatabaseVersioned)> done) override;
    void SetIfVersion(const DatabaseReference& ref, std::string json, std::string etag,
                      std::function<void(DatabaseConditionalWrite)> done) override;
    void SeedIfMissing(const DatabaseReference&, std::string) override {}
    int PendingRequests() const override { return work_.Pending(); }

    /// The request address of a node with the query parameters `query` (and the token, when
    /// there is one).
    std::string NodeUrl(const DatabaseReference& ref, const std::string& query = "") const;

private:
    HttpRequest Request(HttpMethod method, std::string url) const;
    void Read(const DatabaseReference& ref, std::optional<DatabaseQuery> query, DatabaseReader reader,
              const DatabaseReadBounds& bounds);

    const RestDatabaseOptions options_;
    AsyncWork work_;
};

/// The failure text of a database answer, or "" when it is a success: transport errors as they
/// are, statuses other than 2xx as "HTTP <status>" and the server's "error" text when it sent one.
std::string DatabaseAnswerError(const HttpResponse& response);

}  // namespace wl
