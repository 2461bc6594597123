#pragma once
#include "platform/services/AsyncWork.h"
#include "platform/services/app/AppServicesCheck.h"

namespace wl {

/// The desktop has nothing to install: the answer is whatever the settings say.
class DesktopAppServicesCheck final : public AppServicesCheck {
public:
    DesktopAppServicesCheck(bool available, MainThreadQueue& queue);

    void CheckAndFixDependencies(std::function<void(int status)> done) override;
    int PendingRequests() const override;

private:
    const int status_;
    AsyncWork work_;
};

}  // namespace wl
