#include "platform/services/app/DesktopCrashReporting.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/ProcessState.h"
#include "platform/services/UtcTimeText.h"
#include "platform/storage/AtomicFile.h"

namespace wl {

namespace {

// The terminate handler is a plain function, so what it needs lives here, set on the main thread.
std::filesystem::path g_reportDir;
std::terminate_handler g_previousHandler = nullptr;
std::function<std::string()> g_note;
[[maybe_unused]] const bool kTracked =
    ProcessState::Track(g_reportDir) && ProcessState::Track(g_previousHandler) && ProcessState::Track(g_note);

std::string CurrentExceptionText() {
    const std::exception_ptr current = std::current_exception();
    if (!current) return "terminate called without an active exception";
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        return std::string("uncaught exception: ") + e.what();
    } catch (...) {
        return "uncaught exception of a type not derived from std::exception";
    }
}

// A report of its own for every crash: crashes of the same second (two processes, or one run
// after another) get "-2", "-3", ... instead of overwriting each other. Exclusive creation makes
// the choice safe between processes too.
std::FILE* CreateReport(const std::string& stem, std::filesystem::path& file) {
    for (int n = 1; n < 1000; ++n) {
        file = g_reportDir / (stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".txt");
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return ::fdopen(fd, "w");
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

[[noreturn]] void ReportAndAbort() {
    const auto now = std::chrono::system_clock::now();
    const std::string what = CurrentExceptionText();
    std::string note;
    try {
        if (g_note) note = g_note();
    } catch (...) {
        note = "(the crash note could not be written)\n";
    }
    std::string ignored;  // without a directory the report goes to standard error only
    CreatePrivateDirectories(g_reportDir, ignored);
    std::filesystem::path file;
    if (std::FILE* out = CreateReport("crash-" + CompactUtcText(now), file)) {
        std::fprintf(out, "time: %s\n%s\n%s", IsoUtcText(now).c_str(), what.c_str(), note.c_str());
        std::fclose(out);
    }
    std::fprintf(stderr, "[fatal] %s (report: %s)\n", Debug::Printable(what).c_str(), file.c_str());
    std::abort();
}

}  // namespace

void DesktopCrashReporting::SetNote(std::function<std::string()> note) { g_note = std::move(note); }

DesktopCrashReporting::DesktopCrashReporting(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

DesktopCrashReporting::~DesktopCrashReporting() { ReportUncaughtExceptionsAsFatal(false); }

void DesktopCrashReporting::ReportUncaughtExceptionsAsFatal(bool enabled) {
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
