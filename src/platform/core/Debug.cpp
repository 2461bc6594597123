#include "platform/core/Debug.h"

#include <cstdio>
#include <mutex>

namespace wl::Debug {

namespace {
std::mutex g_mutex;  // log lines may come from service workers
Sink g_sink;
bool g_quietInfo = false;
}  // namespace

void Write(LogLevel level, const std::string& line) {
    std::lock_guard lock(g_mutex);
    if (g_sink) {
        g_sink(level, line);
        return;
    }
    if (level == LogLevel::Info && g_quietInfo) return;
    const char* prefix = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    std::fprintf(stderr, "[%s] %s\n", prefix, line.c_str());
}

void Log(const std::string& line) { Write(LogLevel::Info, line); }
void LogWarning(const std::string& line) { Write(LogLevel::Warning, line); }
void LogError(const std::string& line) { Write(LogLevel::Error, line); }

Sink SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    std::swap(g_sink, sink);
    return sink;
}

void SetQuietInfo(bool quiet) {
    std::lock_guard lock(g_mutex);
    g_quietInfo = quiet;
}

}  // namespace wl::Debug
