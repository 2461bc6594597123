/*
 * Answers every check with the status chosen at construction, delivered through the work queue.
 */
#include "platform/services/app/DesktopAppServicesCheck.h"

namespace wl {

DesktopAppServicesCheck::DesktopAppServicesCheck(bool available, MainThreadQueue& queue)
    : status_(available ? DependencyStatus::Available : DependencyStatus::Unavailable), work_(queue) {}

void DesktopAppServicesCheck::CheckAndFixDependencies(std::function<void(int status)> done) {
    // The status is copied into the callback, which therefore reads nothing from this object.
    work_.Post([done = std::move(done), status = status_] { done(status); });
}

int DesktopAppServicesCheck::PendingRequests() const { return work_.Pending(); }

}  // namespace wl
