/*
 * Puts a reachability check in front of another store's reads: each read asks Application when it
 * is called, then is either handed whole to the wrapped store or answered with kOfflineError
 * through this class's own work queue. The store hears nothing of a refused read, and a read
 * already passed on is not called back if the network drops later.
 */
#include "platform/services/database/ReachableDatabase.h"

#include "platform/system/Application.h"

namespace wl {

ReachableDatabase::ReachableDatabase(std::unique_ptr<DatabaseRoot> store, MainThreadQueue& queue)
    : store_(std::move(store)), work_(queue) {}

void ReachableDatabase::GetValueOnce(const DatabaseReference& ref, DatabaseReader reader,
                                     const DatabaseReadBounds& bounds) {
    if (!Application::IsNetworkReachable()) return FailOffline(std::move(reader));
    store_->GetValueOnce(ref, std::move(reader), bounds);
}

void ReachableDatabase::QueryOnce(const DatabaseReference& ref, const DatabaseQuery& query, DatabaseReader reader,
                                  const DatabaseReadBounds& bounds) {
    if (!Application::IsNetworkReachable()) return FailOffline(std::move(reader));
    store_->QueryOnce(ref, query, std::move(reader), bounds);
}

void ReachableDatabase::GetVersioned(const DatabaseReference& ref, std::function<void(DatabaseVersioned)> done) {
    if (Application::IsNetworkReachable()) return store_->GetVersioned(ref, std::move(done));
    work_.Post([done = std::move(done)] {
        if (done) done(DatabaseVersioned{kOfflineError, "", ""});
    });
}

void ReachableDatabase::FailOffline(DatabaseReader reader) {
    // The reader runs on a worker, as it does for an answer that came over the network.
    work_.Run([reader = std::move(reader)]() -> std::function<void()> {
        const DatabaseSnapshot nothing;
        // `nothing` ends with this job, so the function the reader returns must own whatever it
        // still needs.
        return reader(DatabaseRead{kOfflineError, nothing});
    });
}

}  // namespace wl
