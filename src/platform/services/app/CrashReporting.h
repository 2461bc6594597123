#pragma once

namespace wl {

/// Keeps a record of crashes so they can be looked into later.
class CrashReporting {
public:
    virtual ~CrashReporting() = default;

    /// When on, an exception nobody catches is reported as a fatal crash before the process ends.
    virtual void ReportUncaughtExceptionsAsFatal(bool enabled) = 0;
};

}  // namespace wl
