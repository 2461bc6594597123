/*
 * Converts a JSON object into a flat map of text values and reads such text back as booleans. A
 * problem with the document as a whole gives an error and no values, while a problem with a single
 * value costs only that value and adds a warning. The parser drops some members itself, and the
 * loop over the remaining ones applies the type and length rules.
 */
#include "platform/services/remote_config/RemoteConfigValues.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/storage/BoundedJson.h"

namespace wl {

namespace {

// Texts of different length are never equal. Only A to Z are folded, so the result does not depend
// on the locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// The shortest form of a double takes at most 24 characters, so 32 are always enough and the error
// code need not be looked at.
std::string NumberText(double value) {
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return std::string(buffer.data(), end);
}

// Returns false for values the game could not hold as text (arrays, objects, null).
bool ValueText(const nlohmann::json& value, std::string& out) {
    // Floats go through NumberText because dump would write 5.0 as "5.0" instead of "5". Integers
    // use dump, which keeps digits that a double would round, as in 9007199254740993.
    if (value.is_string())
        out = value.get<std::string>();
    else if (value.is_boolean())
        out = value.get<bool>() ? "true" : "false";
    else if (value.is_number_float())
        out = NumberText(value.get<double>());
    else if (value.is_number())
        out = value.dump();
    else
        return false;
    return true;
}

}  // namespace

bool ReadRemoteConfigBool(std::string_view text) {
    constexpr std::array kTrue = {"1", "true", "t", "yes", "y", "on"};
    return std::ranges::any_of(kTrue, [text](std::string_view word) { return EqualsIgnoringCase(text, word); });
}

RemoteConfigDocument ParseRemoteConfigDocument(const std::string& text) {
    // Judged value by value: one value nested too deep or beyond the double range is left out
    // as if missing, and the rest of the document still applies.
    BoundedMembers parsed = ParseBoundedJsonMembers(text, {kRemoteConfigDocumentLimit, 16});
    if (!parsed.error.empty()) return {{}, parsed.error, {}};
    if (!parsed.value.is_object()) return {{}, "the document is not a JSON object", {}};
    RemoteConfigDocument result;
    for (const DroppedMember& member : parsed.dropped)
        result.warnings.push_back("the value of \"" + ShortenedForMessage(member.key) + "\" is " + member.reason +
                                  "; left out");
    for (const auto& item : parsed.value.items()) {
        // Shortened for the messages only; the map stores the full key. A value of exactly 16384
        // bytes is kept, one of 16385 is left out.
        const std::string key = "\"" + ShortenedForMessage(item.key()) + "\"";
        std::string value;
        if (!ValueText(item.value(), value))
            result.warnings.push_back("the value of " + key + " is not text, a boolean or a number; left out");
        else if (value.size() > kRemoteConfigValueLimit)
            result.warnings.push_back("the value of " + key + " is longer than " +
                                      std::to_string(kRemoteConfigValueLimit) + " bytes; left out");
        else
            result.values.emplace(item.key(), std::move(value));
    }
    return result;
}

}  // namespace wl
