/*
 * Turns log messages into lines that are safe to show on a terminal and routes them to one output.
 * Each message is escaped first. Then, under one mutex, it goes to the installed sink or, when
 * there is none, to standard error with its level as a prefix. The mutex also guards the changes
 * to the sink and to the quiet setting, so they may be made while other threads log.
 */
#include "platform/core/Debug.h"

#include <cstdio>
#include <mutex>

namespace wl::Debug {

namespace {
std::mutex g_mutex;  // log lines may come from service workers
Sink g_sink;
bool g_quietInfo = false;
}  // namespace

std::string Printable(const std::string& line) {
    const auto isControl = [](unsigned char c) { return (c < 0x20 && c != '\n' && c != '\t') || c == 0x7F; };
    // C1 controls in UTF-8: 0xC2 followed by 0x80..0x9F (0x9B alone is CSI on many terminals).
    const auto isC1 = [&line](size_t i) {
        // The casts matter where char is signed: 0xC2 would compare as a negative number.
        return static_cast<unsigned char>(line[i]) == 0xC2 && i + 1 < line.size() &&
               static_cast<unsigned char>(line[i + 1]) >= 0x80 && static_cast<unsigned char>(line[i + 1]) <= 0x9F;
    };
    size_t i = 0;
    while (i < line.size() && !isControl(static_cast<unsigned char>(line[i])) && !isC1(i)) ++i;
    if (i == line.size()) return line;  // the usual case: nothing to escape
    std::string out = line.substr(0, i);
    char hex[8];
    for (; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (isC1(i)) {
            std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned char>(line[++i]));
            out += hex;
        } else if (isControl(c)) {
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void Write(LogLevel level, const std::string& raw) {
    const std::string line = Printable(raw);
    // The lock is held while the sink runs and is not recursive, so a sink must not log or call
    // SetSink.
    std::lock_guard lock(g_mutex);
    if (g_sink) {
        g_sink(level, line);
        return;
    }
    // Quiet applies to standard error alone; a sink has already received its info lines above.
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
