#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

/// Remote values by key, every value as text.
using RemoteConfigValues = std::map<std::string, std::string>;

/// The service's own boolean reading, kept lenient because the values are typed by hand in a
/// console: "1", "true", "t", "yes", "y" and "on" in any letter case are true; anything else
/// (including "", "false", "0", " true") is false.
bool ReadRemoteConfigBool(std::string_view text);

/// The largest document read. Real configurations are a few kilobytes.
inline constexpr std::size_t kRemoteConfigDocumentLimit = 1u << 20;
/// The longest value kept: each one is cached in the stored preferences, written on every save.
inline constexpr std::size_t kRemoteConfigValueLimit = 16u << 10;

/// A parsed document, or the reason it is not one.
struct RemoteConfigDocument {
    RemoteConfigValues values;
    std::string error;                  // empty when the text is a valid document
    std::vector<std::string> warnings;  // one per value left out, naming its key
};

/// Reads a JSON object of key -> text, boolean or number. Numbers become their shortest
/// round-trip text ("5", "2.5"), booleans "true"/"false". Values are judged one by one: one that
/// is none of these (null, an array, an object) or is longer than kRemoteConfigValueLimit is left
/// out, as if the key were missing, with a warning. A document over kRemoteConfigDocumentLimit,
/// nested too deeply, or not a JSON object is an error.
RemoteConfigDocument ParseRemoteConfigDocument(const std::string& text);

}  // namespace wl
