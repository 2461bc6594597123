/*
 * Turns a hand-written JSON settings file into ServiceSettings or a single error message.
 * LoadServiceSettings reads the file and passes its text to ParseServiceSettings, which parses it
 * within limits, lets ReadFields run the readers, and then warns about unknown keys. ReadText and
 * ReadSeconds leave their target alone when a key is absent, so the struct's defaults stand. After
 * an error the result carries fresh defaults, not half-read settings.
 */
#include "platform/services/ServiceSettings.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "platform/core/Debug.h"
#include "platform/services/SettingReaders.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BoundedJson.h"

namespace wl {

namespace {

// Settings other layers read from `raw` go here too, so that only real typos warn.
constexpr std::array kKnownKeys = {std::string_view("remote_config_url"),
                                   std::string_view("fetch_timeout_seconds"),
                                   std::string_view("dependencies_available"),
                                   std::string_view("database_url"),
                                   std::string_view("config_dir"),
                                   std::string_view("sign_in"),
                                   std::string_view("database_auth"),
                                   std::string_view("database_timeout_seconds"),
                                   std::string_view("leaderboard_by_query"),
                                   std::string_view("consent_required"),
                                   std::string_view("ads"),
                                   std::string_view("review"),
                                   std::string_view("opponent")};

// A settings file is typed by hand: a megabyte or 32 levels of nesting is already absurd.
constexpr JsonLimits kSettingsLimits{1u << 20, 32};

bool IsHttpUrl(const std::string& text) { return text.starts_with("http://") || text.starts_with("https://"); }

// Each reader returns an error text, empty when the key is absent or well-formed.
std::string ReadText(const nlohmann::json& doc, const char* key, std::string& out) {
    // Absent means the key is not there at all: a key written with the value null goes on to the
    // string test and is an error.
    if (!doc.contains(key)) return {};
    if (!doc[key].is_string()) return std::string("\"") + key + "\" must be a string";
    std::string text = doc[key].get<std::string>();
    // The system would read a path or an address only up to the NUL: another file than the one named.
    if (text.find('\0') != std::string::npos) return std::string("\"") + key + "\" must not contain a NUL character";
    out = std::move(text);
    return {};
}

std::string ReadSeconds(const nlohmann::json& doc, const char* key, double& out) {
    // Beyond two minutes a fetch is not worth waiting for, and quitting must never wait that long.
    constexpr double kLongest = 120;
    // This test has to come first: operator[] on a const document is undefined for a key the
    // document does not hold.
    if (!doc.contains(key)) return {};
    const auto& value = doc[key];
    // Whole numbers and fractions both pass: 5 and 0.5 are taken and 120 is the last value
    // allowed, while 0 and 120.5 are refused.
    if (!value.is_number() || !(value.get<double>() > 0 && value.get<double>() <= kLongest))
        return std::string("\"") + key + "\" must be a number of seconds above 0 and at most 120";
    out = value.get<double>();
    return {};
}

std::string ReadFields(const nlohmann::json& doc, ServiceSettings& s) {
    // The braced list is complete before the loop starts, so the readers all run, left to right,
    // even when an early one fails. The first error in this order is the one reported; `s` may be
    // partly filled by then, and the caller drops it.
    for (const std::string& error :
         {ReadText(doc, "remote_config_url", s.remoteConfigUrl),
          ReadSeconds(doc, "fetch_timeout_seconds", s.fetchTimeoutSeconds),
          ReadSettingFlag(doc, "dependencies_available", s.dependenciesAvailable),
          ReadText(doc, "database_url", s.databaseUrl), ReadText(doc, "config_dir", s.configDir),
          ReadSignInSettings(doc, s.signIn), ReadText(doc, "database_auth", s.databaseAuth),
          ReadSeconds(doc, "database_timeout_seconds", s.databaseTimeoutSeconds),
          ReadSettingFlag(doc, "leaderboard_by_query", s.leaderboardByQuery),
          ReadSettingFlag(doc, "consent_required", s.consentRequired), ReadAdSettings(doc, s.ads),
          ReadText(doc, "opponent", s.opponent)}) {
        if (!error.empty()) return error;
    }
    // An empty address passes because it selects the local store. The remote_config_url gets no
    // such test, since it may also be a file path.
    if (!s.databaseUrl.empty() && !IsHttpUrl(s.databaseUrl))
        return "\"database_url\" must start with http:// or https://";
    if (!s.opponent.empty() && s.opponent != "mirror" && s.opponent != "clever" && s.opponent != "ghost")
        return "\"opponent\" must be \"mirror\", \"clever\" or \"ghost\"";
    return {};
}

// Looks at the top level only: a misspelt key inside "sign_in" or "ads" is not noticed here. The
// warning does not make the load fail.
void WarnUnknownKeys(const nlohmann::json& doc, const std::string& origin) {
    for (const auto& item : doc.items()) {
        if (std::ranges::find(kKnownKeys, item.key()) == kKnownKeys.end())
            Debug::LogWarning(origin + ": unknown setting \"" + item.key() + "\" ignored");
    }
}

}  // namespace

std::string DefaultConfigDirectory() {
#ifdef WL_CONFIG_DIR
    return WL_CONFIG_DIR;
#else
    return "config";
#endif
}

std::string ServiceSettings::RemoteConfigLocation() const {
    // With config_dir "assets" and no URL set, this gives "assets/remote_config.json".
    return remoteConfigUrl.empty() ? configDir + "/remote_config.json" : remoteConfigUrl;
}

ServiceSettingsResult ParseServiceSettings(const std::string& text, const std::string& origin) {
    BoundedJson parsed = ParseBoundedJson(text, kSettingsLimits);
    if (!parsed.error.empty()) return {ServiceSettings{}, origin + ": " + parsed.error};
    nlohmann::json& doc = parsed.value;
    // A text such as [1] is valid JSON, but contains() is false on it for any key, so without this
    // test ReadText and ReadSeconds would take it for a file that sets nothing.
    if (!doc.is_object()) return {ServiceSettings{}, origin + ": settings must be a JSON object"};
    ServiceSettings settings;
    if (const std::string error = ReadFields(doc, settings); !error.empty())
        return {ServiceSettings{}, origin + ": " + error};
    WarnUnknownKeys(doc, origin);
    // Moved only now, because the readers and the warnings above still need the whole document.
    settings.raw = std::move(doc);
    return {std::move(settings), ""};
}

ServiceSettingsResult LoadServiceSettings(const std::string& path) {
    if (path.empty()) return {};
    std::error_code ignored;
    // The overload with an error_code does not throw; a path whose status cannot be read is also
    // reported as missing.
    if (!std::filesystem::exists(path, ignored))
        return {ServiceSettings{}, "settings file \"" + path + "\" does not exist"};
    std::string error;
    // The read gets the same byte limit as the parser, 1u << 20 or 1048576, so both agree on what
    // is too big.
    const std::optional<std::string> text = ReadFileText(path, error, kSettingsLimits.maxBytes);
    if (!text) return {ServiceSettings{}, "settings file \"" + path + "\" cannot be read (" + error + ")"};
    return ParseServiceSettings(*text, path);
}

}  // namespace wl
