#include "platform/core/Debug.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

// Text from outside (a remote key, a refused link) is quoted in log lines: its control characters
// must reach the terminal as text, not as commands to it.
TEST(DebugPrintable, ControlCharactersOfOutsideTextAreEscaped) {
    const struct {
        std::string line;
        std::string shown;
    } cases[] = {
        {"plain text, tabs\tand\nlines", "plain text, tabs\tand\nlines"},
        {"key \x1b[2J cleared", "key \\x1b[2J cleared"},
        {"link \x1b]0;title\x07 refused", "link \\x1b]0;title\\x07 refused"},
        {"carriage\rreturn, delete\x7f", "carriage\\x0dreturn, delete\\x7f"},
        {"C1 \xc2\x9b"
         "31m CSI",
         "C1 \\u009b31m CSI"},
        {"accents stay: \xc3\xa9\xc2\xa0", "accents stay: \xc3\xa9\xc2\xa0"},
        {std::string("nul\0inside", 10), "nul\\x00inside"},
    };
    for (const auto& c : cases) EXPECT_EQ(Debug::Printable(c.line), c.shown) << c.shown;

    std::string seen;
    const Debug::Sink previous = Debug::SetSink([&](LogLevel, const std::string& line) { seen = line; });
    Debug::LogWarning("remote key \"\x1b[2J\" unknown");
    Debug::SetSink(previous);
    EXPECT_EQ(seen, "remote key \"\\x1b[2J\" unknown");
}

}  // namespace
}  // namespace wl
