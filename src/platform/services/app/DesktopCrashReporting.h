#pragma once
#include <filesystem>

#include "platform/services/app/CrashReporting.h"

namespace wl {

/// Installs a process-wide terminate handler that writes <data dir>/crash-<UTC time>.txt with the
/// exception's message, then aborts. There is one terminate handler per process: the instance
/// switched on last owns it, and switching off (or destruction) gives back the previous one.
class DesktopCrashReporting final : public CrashReporting {
public:
    explicit DesktopCrashReporting(std::filesystem::path dataDir);
    ~DesktopCrashReporting() override;
    DesktopCrashReporting(const DesktopCrashReporting&) = delete;
    DesktopCrashReporting& operator=(const DesktopCrashReporting&) = delete;

    void ReportUncaughtExceptionsAsFatal(bool enabled) override;

private:
    const std::filesystem::path dataDir_;
    bool enabled_ = false;
};

}  // namespace wl
