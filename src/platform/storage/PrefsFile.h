#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace wl {

/// A stored preference: an int or a string, never both.
using PrefsValue = std::variant<int, std::string>;
/// Stored preferences by key; the ordered map is what keeps the file and the dump sorted.
using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

/// The prefs file and dump format: one JSON object, keys sorted, ints as numbers, strings as
/// strings, 2-space indent. The same values always give the same bytes.
std::string PrefsToJson(const PrefsValues& values);

/// The entries of a prefs text: the usable ones, and a description of each one that was dropped
/// (a value that is neither an int in int range nor a string).
struct ParsedPrefs {
    PrefsValues values;
    std::vector<std::string> dropped;
};

/// The largest prefs file read back: a larger one is moved aside as unusable, so none is written.
inline constexpr std::size_t kPrefsFileLimit = 1u << 20;

/// Parses the prefs format, keeping every usable entry. Returns nullopt with `reason` set when the
/// text is not one JSON object (or is too large or too deeply nested to be one we wrote).
std::optional<ParsedPrefs> ParsePrefs(const std::string& text, std::string& reason);

/// What loading the prefs file gave.
struct PrefsLoad {
    PrefsValues values;
    std::string error;  // the file exists but cannot be read: nothing was touched
};

/// Loads the prefs file. A missing file gives no values. A file that is not a prefs object at all
/// is moved aside (to "<name>.corrupt-<unix time>") with a warning and gives no values; one with
/// unusable entries gives the rest, with a warning for each dropped entry and a copy of the
/// original kept aside. A file that cannot be read is left alone and reported in `error`.
PrefsLoad LoadPrefsFile(const std::filesystem::path& file);

/// The text as it would come back from the file: bytes that are not UTF-8 become U+FFFD, since
/// JSON cannot carry them.
std::string AsStorableText(const std::string& text);

}  // namespace wl
