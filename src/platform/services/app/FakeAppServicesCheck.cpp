/*
 * Counts each check and posts its answer through the work queue.
 */
#include "platform/services/app/FakeAppServicesCheck.h"

namespace wl {

FakeAppServicesCheck::FakeAppServicesCheck(MainThreadQueue& queue) : work_(queue) {}

void FakeAppServicesCheck::CheckAndFixDependencies(std::function<void(int status)> done) {
    ++checkCount_;
    // The status is copied now, so a later SetStatus does not alter an answer already queued.
    work_.Post([done = std::move(done), status = status_] { done(status); });
}

int FakeAppServicesCheck::PendingRequests() const { return work_.Pending(); }

void FakeAppServicesCheck::SetStatus(int status) { status_ = status; }

int FakeAppServicesCheck::CheckCount() const { return checkCount_; }

}  // namespace wl
