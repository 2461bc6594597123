#pragma once
#include "platform/services/app/CrashReporting.h"

namespace wl {

/// Test double: remembers the switch and installs nothing.
class FakeCrashReporting final : public CrashReporting {
public:
    void ReportUncaughtExceptionsAsFatal(bool enabled) override { reportsUncaughtAsFatal_ = enabled; }

    /// The switch's current position.
    bool ReportsUncaughtAsFatal() const { return reportsUncaughtAsFatal_; }

private:
    bool reportsUncaughtAsFatal_ = false;
};

}  // namespace wl
