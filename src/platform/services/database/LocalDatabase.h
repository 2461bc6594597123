#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/services/AsyncWork.h"
#include "platform/services/database/DatabaseQuery.h"
#include "platform/services/database/DatabaseRoot.h"

namespace wl {

/// The database kept on this machine: the whole tree in one JSON file in the store directory,
/// replaced atomically on every write, so a crash leaves the previous or the next tree. In memory
/// the tree is that file's text (DatabaseTree), so it costs the file's size, twice that during a
/// write. Reads and writes run on workers one at a time; answers come back on the main thread.
class LocalDatabase final : public DatabaseRoot {
public:
    LocalDatabase(std::filesystem::path directory, MainThreadQueue& queue);
    ~LocalDatabase() override;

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
    void SeedIfMissing(const DatabaseReference& ref, std::string json) override;
    int PendingRequests() const override { return work_.Pending(); }

    /// The file that holds the tree.
    static std::filesystem::path TreeFile(const std::filesystem::path& directory);
    /// A tree file larger than this is refused as a broken one: a league of a million players, in
    /// both the forms the leaderboard reads, takes about 330 MB.
    static constexpr size_t kLargestTreeFile = size_t{512} << 20;

private:
    void Read(const DatabaseReference& ref, std::optional<DatabaseQuery> query, DatabaseReader reader,
              const DatabaseReadBounds& bounds);

    struct Store;
    const std::filesystem::path directory_;
    std::shared_ptr<Store> store_;
    AsyncWork work_;
};

}  // namespace wl
