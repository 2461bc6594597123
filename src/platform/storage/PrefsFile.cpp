#include "platform/storage/PrefsFile.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Debug.h"
#include "platform/storage/AtomicFile.h"

namespace wl {

namespace {

using nlohmann::json;

std::optional<PrefsValue> ToValue(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= INT_MIN && number <= INT_MAX) return static_cast<int>(number);
    }
    return std::nullopt;
}

std::string DescribeUnstorable(const json& value) {
    if (value.is_number_float()) return "a fractional number";
    if (value.is_number()) return "an integer outside the int range";
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    return std::string("a ") + value.type_name();
}

// Never overwrites an earlier moved-aside file: two bad loads in one second keep both.
std::filesystem::path FreeCorruptName(const std::filesystem::path& file) {
    std::filesystem::path base = file;
    base += ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::filesystem::path candidate = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(candidate, ec); ++n) {
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

void MoveAside(const std::filesystem::path& file, const std::string& reason) {
    const std::filesystem::path aside = FreeCorruptName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Debug::LogError("prefs: " + file.string() + " is unusable (" + reason + ") and cannot be moved to " +
                        aside.string() + ": " + ec.message() + "; starting with defaults");
        return;
    }
    Debug::LogWarning("prefs: " + file.string() + " is unusable (" + reason + "); moved it to " + aside.string() +
                      " and starting with defaults");
}

}  // namespace

std::string PrefsToJson(const PrefsValues& values) {
    json object = json::object();
    for (const auto& [key, value] : values) {
        std::visit([&object, &key](const auto& v) { object[key] = v; }, value);
    }
    return object.dump(2, ' ', false, json::error_handler_t::replace);
}

std::optional<PrefsValues> ParsePrefs(const std::string& text, std::string& reason) {
    const json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        reason = "not valid JSON";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        reason = "not a JSON object";
        return std::nullopt;
    }
    PrefsValues values;
    for (const auto& [key, value] : parsed.items()) {
        std::optional<PrefsValue> stored = ToValue(value);
        if (!stored) {
            reason = "key \"" + key + "\" holds " + DescribeUnstorable(value) + ", not an int or a string";
            return std::nullopt;
        }
        values.emplace(key, std::move(*stored));
    }
    return values;
}

PrefsValues LoadPrefsFile(const std::filesystem::path& file) {
    std::string reason;
    const std::optional<std::string> text = ReadFileText(file, reason);
    if (!text) {
        if (!reason.empty()) MoveAside(file, reason);
        return {};
    }
    std::optional<PrefsValues> values = ParsePrefs(*text, reason);
    if (!values) {
        MoveAside(file, reason);
        return {};
    }
    return std::move(*values);
}

std::string AsStorableText(const std::string& text) {
    // Nearly every key and value is ASCII; only the rest pays for the JSON round trip.
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return text;
    const std::string encoded = json(text).dump(-1, ' ', false, json::error_handler_t::replace);
    return json::parse(encoded).get<std::string>();
}

}  // namespace wl
