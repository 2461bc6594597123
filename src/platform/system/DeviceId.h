#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace wl {

/// The identifier kept in a data directory, or why it cannot be had.
struct DeviceIdLoad {
    std::string id;     // empty when `error` is set
    std::string error;  // the file is there but cannot be read: nothing was replaced
    /// Set when the id is new: keeps it (atomically, synced) and returns "" or why it could not.
    std::function<std::string()> keep;
};

/// The identifier kept in `dataDirectory`/device_id. The first call on a machine creates it: 128
/// random bits as 32 hex digits, written atomically. A readable file that does not hold 32 hex
/// digits is replaced with a warning. One that is there but cannot be read (no permission, a
/// directory in its place) is an error and is left alone: replacing it would orphan the player's
/// leaderboard record. If a new id cannot be written, it still serves this run (an error is logged).
DeviceIdLoad LoadOrCreateDeviceId(const std::filesystem::path& dataDirectory);

/// The same, but a new identifier is not written yet: `keep` writes it, on whatever thread the
/// caller chooses, before the identifier is used anywhere it must last.
DeviceIdLoad LoadDeviceIdKeepingLater(const std::filesystem::path& dataDirectory);

}  // namespace wl
