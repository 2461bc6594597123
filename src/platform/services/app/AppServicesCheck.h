#pragma once
#include <functional>
#include <string>

namespace wl {

/// Answers of the dependency check. Only `Available` lets the cloud services start.
struct DependencyStatus {
    static constexpr int Available = 0;
    static constexpr int Unavailable = 1;  // switched off, missing or broken
};

/// The status as a word for log lines ("Available", "Unavailable", else "status N").
std::string DependencyStatusName(int status);

/// Asks whether the cloud services can run on this device.
class AppServicesCheck {
public:
    virtual ~AppServicesCheck() = default;

    /// Checks (and where possible repairs) what the services need; `done` runs on the main thread.
    virtual void CheckAndFixDependencies(std::function<void(int status)> done) = 0;

    /// Checks whose answer has not reached the main-thread queue yet.
    virtual int PendingRequests() const = 0;
};

}  // namespace wl
