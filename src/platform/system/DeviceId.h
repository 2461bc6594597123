#pragma once
#include <filesystem>
#include <string>

namespace wl {

/// The identifier kept in `dataDirectory`/device_id. The first call on a machine creates it: 128
/// random bits as 32 hex digits, written atomically. A file that does not hold 32 hex digits is
/// replaced with a warning. If it cannot be written, the new id still serves this run (an error
/// is logged).
std::string LoadOrCreateDeviceId(const std::filesystem::path& dataDirectory);

}  // namespace wl
