#pragma once
#include <string>

namespace wl {

class PrefsStore;

/// The stored preferences as game components call them. Works on the store bound by the
/// application; with none bound, reads give the defaults and writes are ignored (one warning).
/// Main thread only.
class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    /// Binds the store every call works on; nullptr unbinds.
    static void Bind(PrefsStore* store);

    /// The int under `key`, or `defaultValue` when missing or a string.
    static int GetInt(const std::string& key, int defaultValue = 0);
    /// The string under `key`, or `defaultValue` when missing or an int.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    /// Stores an int; it reaches the disk at the end of the frame.
    static void SetInt(const std::string& key, int value);
    /// Stores a string; it reaches the disk at the end of the frame.
    static void SetString(const std::string& key, const std::string& value);
    /// True when the key holds a value.
    static bool HasKey(const std::string& key);
    /// Removes one key.
    static void DeleteKey(const std::string& key);
    /// Removes every key.
    static void DeleteAll();
    /// Starts writing the values to disk now (without waiting for it).
    static void Save();
};

}  // namespace wl
