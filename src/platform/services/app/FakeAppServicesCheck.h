#pragma once
#include "platform/services/AsyncWork.h"
#include "platform/services/app/AppServicesCheck.h"

namespace wl {

/// Test double: answers every check with the status the test chose, on the next drain.
class FakeAppServicesCheck final : public AppServicesCheck {
public:
    explicit FakeAppServicesCheck(MainThreadQueue& queue);

    void CheckAndFixDependencies(std::function<void(int status)> done) override;
    int PendingRequests() const override;

    /// The status later checks answer (Available at first).
    void SetStatus(int status);
    /// How many checks were asked for.
    int CheckCount() const;

private:
    int status_ = DependencyStatus::Available;
    int checkCount_ = 0;
    AsyncWork work_;
};

}  // namespace wl
