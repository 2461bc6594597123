#pragma once
#include <functional>
#include <string>

namespace wl {

enum class LogLevel { Info, Warning, Error };

/// The platform log. Lines go to standard error; tests may install a sink to read them.
namespace Debug {
void Log(const std::string& line);
void LogWarning(const std::string& line);
void LogError(const std::string& line);
/// Every line goes out through Printable: outside text quoted in a message cannot drive the terminal.
void Write(LogLevel level, const std::string& line);
/// `line` with its control characters (C0 except newline and tab, DEL, and the C1 range in UTF-8)
/// written as \xNN or \u00NN, so that an escape sequence from a server or a file shows as text.
std::string Printable(const std::string& line);
/// Replaces the output (nullptr restores standard error). Returns the previous sink.
using Sink = std::function<void(LogLevel, const std::string&)>;
Sink SetSink(Sink sink);
/// Silences info lines on standard error (the headless driver keeps its output readable).
void SetQuietInfo(bool quiet);
}  // namespace Debug

}  // namespace wl
