#include "platform/storage/PrefsFile.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Debug.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BoundedJson.h"

namespace wl {

namespace {

using nlohmann::json;

// Far above what the game ever stores (a few kilobytes), and small enough that the save after
// every change stays cheap: a larger file is not one this game wrote.
constexpr JsonLimits kPrefsLimits{kPrefsFileLimit, 16};

std::optional<PrefsValue> ToValue(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (const std::optional<int> number = JsonInt(value)) return *number;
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

// The original stays beside the file, byte for byte, when some of its entries had to be dropped.
void CopyAside(const std::filesystem::path& file, const std::vector<std::string>& dropped) {
    const std::filesystem::path aside = FreeCorruptName(file);
    std::error_code ec;
    std::filesystem::copy_file(file, aside, ec);
    for (const std::string& entry : dropped)
        Debug::LogWarning("prefs: " + file.string() + ": dropped " + entry + "; the other entries are kept");
    if (ec)
        Debug::LogError("prefs: cannot keep a copy of " + file.string() + " as " + aside.string() + ": " +
                        ec.message());
    else
        Debug::LogWarning("prefs: the original " + file.string() + " is kept as " + aside.string());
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
    for (const auto& entry : values) {
        std::visit([&object, &key = entry.first](const auto& v) { object[key] = v; }, entry.second);
    }
    return object.dump(2, ' ', false, json::error_handler_t::replace);
}

std::optional<ParsedPrefs> ParsePrefs(const std::string& text, std::string& reason) {
    BoundedMembers parsed = ParseBoundedJsonMembers(text, kPrefsLimits);
    if (!parsed.error.empty()) {
        reason = parsed.error;
        return std::nullopt;
    }
    if (!parsed.value.is_object()) {
        reason = "not a JSON object";
        return std::nullopt;
    }
    ParsedPrefs result;
    for (const DroppedMember& member : parsed.dropped)
        result.dropped.push_back("\"" + ShortenedForMessage(member.key) + "\" (it holds " + member.reason +
                                 ", not an int or a string)");
    for (const auto& [key, value] : parsed.value.items()) {
        if (std::optional<PrefsValue> stored = ToValue(value))
            result.values.emplace(key, std::move(*stored));
        else
            result.dropped.push_back("\"" + ShortenedForMessage(key) + "\" (it holds " + DescribeUnstorable(value) +
                                     ", not an int or a string)");
    }
    return result;
}

PrefsLoad LoadPrefsFile(const std::filesystem::path& file) {
    PrefsLoad load;
    bool tooLarge = false;
    const std::optional<std::string> text =
        ReadFileText(file, load.error, kPrefsLimits.maxBytes, FileKinds::RegularOnly, &tooLarge);
    if (tooLarge) {
        // Readable but far beyond anything we write: its content is the problem, as with bad JSON.
        MoveAside(file, load.error);
        load.error.clear();
        return load;
    }
    if (!text) return load;  // missing (no error) or unreadable: the caller decides, nothing is moved
    std::string reason;
    std::optional<ParsedPrefs> parsed = ParsePrefs(*text, reason);
    if (!parsed) {
        MoveAside(file, reason);
        return load;
    }
    if (!parsed->dropped.empty()) CopyAside(file, parsed->dropped);
    load.values = std::move(parsed->values);
    return load;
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
