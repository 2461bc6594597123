/*
 * Checks how the default data directory is derived from XDG_DATA_HOME and HOME. The cases change
 * the real process environment and then ask for the path, so guards created first put both
 * variables back when the test ends.
 */
#include "platform/system/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace wl {
namespace {

// Puts an environment variable back as it was.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) value_ = value;
    }
    ~SavedVariable() { Set(name_, value_); }
    // An empty optional removes the variable, which getenv tells apart from one set to the empty
    // string; the cases need both.
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* name_;
    std::optional<std::string> value_;
};

struct DirectoryCase {
    std::optional<std::string> xdgDataHome;
    std::string expected;
};

TEST(DataDirectory, FollowsXdgDataHomeOnlyWhenItIsAbsolute) {
    const SavedVariable home("HOME");
    const SavedVariable xdg("XDG_DATA_HOME");
    ::setenv("HOME", "/home/ewe", 1);
    const std::vector<DirectoryCase> cases = {
        {"/data/xdg", "/data/xdg/woolly-lanes"},
        {std::nullopt, "/home/ewe/.local/share/woolly-lanes"},
        {"", "/home/ewe/.local/share/woolly-lanes"},
        {"relative/dir", "/home/ewe/.local/share/woolly-lanes"},
    };
    for (const DirectoryCase& c : cases) {
        SavedVariable::Set("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(DefaultDataDirectory(), std::filesystem::path(c.expected)) << c.xdgDataHome.value_or("(unset)");
    }
}

}  // namespace
}  // namespace wl
