#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AsyncWork.h"
#include "platform/services/database/DatabaseQuery.h"
#include "platform/services/database/DatabaseRoot.h"
#include "platform/services/database/DatabaseTree.h"

namespace wl {

/// Test double: a database in memory with scripted failures and answers held back on request.
/// Readers run inside the call (there is no worker); every answer still comes on a later drain.
class FakeDatabaseRoot final : public DatabaseRoot {
public:
    explicit FakeDatabaseRoot(MainThreadQueue& queue) : work_(queue) {}

    DatabaseReference RootReference() const override { return root_; }
    void GetValueOnce(const DatabaseReference& ref, DatabaseReader reader,
                      const DatabaseReadBounds& bounds = {}) override;
    void SetRawJsonValue(const DatabaseReference& ref, std::string json,
                         std::function<void(std::string error)> done) override;
    void QueryOnce(const DatabaseReference& ref, const DatabaseQuery& query, DatabaseReader reader,
                   const DatabaseReadBounds& bounds = {}) override;
    void GetVersioned(const DatabaseReference& ref, std::function<void(DatabaseVersioned)> done) override;
    void SetIfVersion(const DatabaseReference& ref, std::string json, std::string etag,
                      std::function<void(DatabaseConditionalWrite)> done) override;
    void SeedIfMissing(const DatabaseReference& ref, std::string json) override;
    int PendingRequests() const override { return work_.Pending(); }

    /// Replaces the root handed out.
    void SetRoot(DatabaseReference root) { root_ = std::move(root); }
    /// Puts `json` at `path` at once, as another client would.
    void Put(const std::string& path, const std::string& json) { tree_.Set(path, json); }
    /// The JSON stored at `path` ("null" when nothing).
    std::string Get(const std::string& path) const { return tree_.NodeText(path); }
    /// Later reads (writes) fail with this text; "" makes them succeed again.
    void FailReads(std::string error) { readError_ = std::move(error); }
    void FailWrites(std::string error) { writeError_ = std::move(error); }
    /// Holds answers back until Release(), as a slow network does.
    void Hold() { holding_ = true; }
    /// Lets every held answer through (they run on the next drain) and stops holding.
    void Release();
    /// Answers waiting for Release().
    int Held() const { return static_cast<int>(held_.size()); }
    /// Every write asked for, in order: the path and the JSON.
    const std::vector<std::pair<std::string, std::string>>& Writes() const { return writes_; }
    int ReadCount() const { return reads_; }
    /// The paths read whole (not by query), in order.
    const std::vector<std::string>& WholeReads() const { return readPaths_; }

private:
    void Answer(std::function<void()> answer);
    void Read(const DatabaseReference& ref, const DatabaseQuery* query, const DatabaseReader& reader,
              const DatabaseReadBounds& bounds);

    DatabaseReference root_{"memory://database", ""};
    DatabaseTree tree_;
    std::string readError_, writeError_;
    bool holding_ = false;
    std::vector<std::function<void()>> held_;
    std::vector<std::pair<std::string, std::string>> writes_;
    int reads_ = 0;
    std::vector<std::string> readPaths_;
    AsyncWork work_;
};

}  // namespace wl
