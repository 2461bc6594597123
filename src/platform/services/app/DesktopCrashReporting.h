#pragma once
#include <filesystem>
#include <functional>
#include <string>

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

    /// Lines a crash report adds after the exception's message (a replay of the match so far);
    /// called inside the terminate handler, so it must not throw. Null: nothing more.
    static void SetNote(std::function<std::string()> note);

private:
    const std::filesystem::path dataDir_;
    bool enabled_ = false;
};

}  // namespace wl
