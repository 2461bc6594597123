#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/ads/AdBehaviour.h"
#include "platform/services/signin/SignInSettings.h"

namespace wl {

/// The directory of the bundled default documents: WL_CONFIG_DIR when the build defines it,
/// else "config" relative to the working directory.
std::string DefaultConfigDirectory();

/// How the desktop services reach the outside world, read from the --config file.
struct ServiceSettings {
    std::string remoteConfigUrl;          // "remote_config_url": http(s) URL or file path; empty = bundled document
    double fetchTimeoutSeconds = 5.0;     // "fetch_timeout_seconds"
    bool dependenciesAvailable = true;    // "dependencies_available"
    std::string databaseUrl;              // "database_url": http(s) root of a database; empty = local store
    std::string databaseAuth;             // "database_auth": token sent with every database request; never logged
    double databaseTimeoutSeconds = 8.0;  // "database_timeout_seconds"
    bool leaderboardByQuery = true;       // "leaderboard_by_query": read the board by query (kept beside it)
    std::string configDir = DefaultConfigDirectory();  // "config_dir"
    SignInSettings signIn;                             // "sign_in"
    bool consentRequired = false;                      // "consent_required": the consent form asks once
    AdSettings ads;                                    // "ads", "review": the desktop ad networks
    std::string opponent;  // "opponent": "mirror", "clever" or "ghost"; empty = the player's or remote choice
    nlohmann::json raw = nlohmann::json::object();     // the whole file, for settings read elsewhere

    /// Where the remote configuration document is fetched from.
    std::string RemoteConfigLocation() const;
};

/// Settings, or the reason they could not be read (then `settings` holds the defaults).
struct ServiceSettingsResult {
    ServiceSettings settings;
    std::string error;  // empty on success
};

/// Reads the settings file; an empty path means defaults. Unknown keys are ignored with a warning.
ServiceSettingsResult LoadServiceSettings(const std::string& path);

/// Reads settings from JSON text; `origin` names the text in messages.
ServiceSettingsResult ParseServiceSettings(const std::string& text, const std::string& origin);

}  // namespace wl
