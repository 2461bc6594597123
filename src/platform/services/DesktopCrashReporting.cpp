/*
 * Installs a process-wide terminate handler that writes the uncaught exception to a time-stamped
 * file and to stderr, then aborts. ReportUncaughtExceptionsAsFatal swaps it in and out, and the
 * destructor swaps it out. The report directory and the replaced handler are globals, shared by
 * all instances.
 */
#include "platform/services/DesktopCrashReporting.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/services/UtcTimeText.h"

namespace wl {

namespace {

// The terminate handler is a plain function, so what it needs lives here, set on the main thread.
std::filesystem::path g_reportDir;
std::terminate_handler g_previousHandler = nullptr;

std::string CurrentExceptionText() {
    const std::exception_ptr current = std::current_exception();
    if (!current) return "terminate called without an active exception";
    try {
        // Rethrowing is how the stored exception's type and text become reachable. Nothing may
        // escape from here, hence the catch-all.
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        return std::string("uncaught exception: ") + e.what();
    } catch (...) {
        return "uncaught exception of a type not derived from std::exception";
    }
}

[[noreturn]] void ReportAndAbort() {
    const auto now = std::chrono::system_clock::now();
    const std::string what = CurrentExceptionText();
    const std::filesystem::path file = g_reportDir / ("crash-" + CompactUtcText(now) + ".txt");
    // Failing to make the directory or open the file is passed over; stderr still gets the text.
    std::error_code ignored;
    std::filesystem::create_directories(g_reportDir, ignored);
    if (std::FILE* out = std::fopen(file.c_str(), "w")) {
        std::fprintf(out, "time: %s\n%s\n", IsoUtcText(now).c_str(), what.c_str());
        std::fclose(out);
    }
    std::fprintf(stderr, "[fatal] %s (report: %s)\n", what.c_str(), file.c_str());
    std::abort();
}

}  // namespace

DesktopCrashReporting::DesktopCrashReporting(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

DesktopCrashReporting::~DesktopCrashReporting() { ReportUncaughtExceptionsAsFatal(false); }

void DesktopCrashReporting::ReportUncaughtExceptionsAsFatal(bool enabled) {
    // Enabling twice would save ReportAndAbort as its own predecessor, and the restore would then
    // leave it installed.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled) {
        g_reportDir = dataDir_;
        g_previousHandler = std::set_terminate(&ReportAndAbort);
    } else {
        std::set_terminate(g_previousHandler);
    }
}

}  // namespace wl
