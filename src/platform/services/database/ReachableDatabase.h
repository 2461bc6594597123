#pragma once
#include <memory>
#include <string>

#include "platform/services/AsyncWork.h"
#include "platform/services/database/DatabaseRoot.h"

namespace wl {

/// A database as a phone reaches it: while the network is unreachable (a real outage or the
/// simulated one) every read fails at once, as the vendor's client does offline, whether the
/// store behind it is remote or the local stand-in. Writes go through: the game starts none
/// offline, and one started just before an outage is the store's own to finish or fail.
class ReachableDatabase final : public DatabaseRoot {
public:
    /// The failure text of a read while offline.
    static constexpr const char* kOfflineError = "the network is unreachable";

    ReachableDatabase(std::unique_ptr<DatabaseRoot> store, MainThreadQueue& queue);

    DatabaseReference RootReference() const override { return store_->RootReference(); }
    void GetValueOnce(const DatabaseReference& ref, DatabaseReader reader,
                      const DatabaseReadBounds& bounds = {}) override;
    void SetRawJsonValue(const DatabaseReference& ref, std::string json,
                         std::function<void(std::string error)> done) override {
        store_->SetRawJsonValue(ref, std::move(json), std::move(done));
    }
    void QueryOnce(const DatabaseReference& ref, const DatabaseQuery& query, DatabaseReader reader,
                   const DatabaseReadBounds& bounds = {}) override;
    void GetVersioned(const DatabaseReference& ref, std::function<void(DatabaseVersioned)> done) override;
    void SetIfVersion(const DatabaseReference& ref, std::string json, std::string etag,
                      std::function<void(DatabaseConditionalWrite)> done) override {
        store_->SetIfVersion(ref, std::move(json), std::move(etag), std::move(done));
    }
    void SeedIfMissing(const DatabaseReference& ref, std::string json) override {
        store_->SeedIfMissing(ref, std::move(json));
    }
    int PendingRequests() const override { return store_->PendingRequests() + work_.Pending(); }

private:
    void FailOffline(DatabaseReader reader);

    std::unique_ptr<DatabaseRoot> store_;
    AsyncWork work_;
};

}  // namespace wl
