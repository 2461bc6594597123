#pragma once
#include <map>
#include <string>
#include <string_view>

namespace wl {

/// Remote values by key, every value as text.
using RemoteConfigValues = std::map<std::string, std::string>;

/// The service's own boolean reading, kept lenient because the values are typed by hand in a
/// console: "1", "true", "t", "yes", "y" and "on" in any letter case are true; anything else
/// (including "", "false", "0", " true") is false.
bool ReadRemoteConfigBool(std::string_view text);

/// A parsed document, or the reason it is not one.
struct RemoteConfigDocument {
    RemoteConfigValues values;
    std::string error;  // empty when the text is a valid document
};

/// Reads a JSON object of key -> text, boolean or number. Numbers become their shortest
/// round-trip text ("5", "2.5"), booleans "true"/"false".
RemoteConfigDocument ParseRemoteConfigDocument(const std::string& text);

}  // namespace wl
