#include "platform/services/database/ReachableDatabase.h"

#include "platform/system/Application.h"

namespace wl {

ReachableDatabase::ReachableDatabase(std::unique_ptr<DatabaseRoot> store, MainThreadQueue& queue)
    : store_(std::move(store)), work_(queue) {}

void ReachableDatabase::GetValueOnce(const DatabaseReference& ref, DatabaseReader reader) {
    if (Application::IsNetworkReachable()) {
        store_->GetValueOnce(ref, std::move(reader));
        return;
    }
    // The reader runs on a worker, as it does for an answer that came over the network.
    work_.Run([reader = std::move(reader)]() -> std::function<void()> {
        const DatabaseSnapshot nothing;
        return reader(DatabaseRead{kOfflineError, nothing});
    });
}

}  // namespace wl
