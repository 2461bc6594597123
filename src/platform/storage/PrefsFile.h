#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace wl {

/// A stored preference: an int or a string, never both.
using PrefsValue = std::variant<int, std::string>;
/// Stored preferences by key; the ordered map is what keeps the file and the dump sorted.
using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

/// The prefs file and dump format: one JSON object, keys sorted, ints as numbers, strings as
/// strings, 2-space indent. The same values always give the same bytes.
std::string PrefsToJson(const PrefsValues& values);

/// Parses the prefs format. Returns nullopt with `reason` set when the text is not one JSON object
/// whose values are all ints (in int range) or strings.
std::optional<PrefsValues> ParsePrefs(const std::string& text, std::string& reason);

/// Loads the prefs file. A missing file gives no values; an unreadable or corrupt one is moved aside
/// (to "<name>.corrupt-<unix time>") with a warning and gives no values, so nothing is lost.
PrefsValues LoadPrefsFile(const std::filesystem::path& file);

/// The text as it would come back from the file: bytes that are not UTF-8 become U+FFFD, since
/// JSON cannot carry them.
std::string AsStorableText(const std::string& text);

}  // namespace wl
