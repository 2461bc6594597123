#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace wl {

/// A secret kept in a file of its own that only the user may read (mode 0600 from the moment it
/// exists: it is written aside under that mode and renamed over the old one). Its content is never
/// put into an error text.
namespace SecretFile {

/// Replaces the secret; false with `error` set on failure (the old secret stays).
bool Write(const std::filesystem::path& file, const std::string& secret, std::string& error);

/// The secret, or nothing when there is none. A file that is not a regular file, is larger than
/// 16 KB, or can be read by others is refused with `error` set (and is not used).
std::optional<std::string> Read(const std::filesystem::path& file, std::string& error);

/// Removes the secret; true when none is left.
bool Remove(const std::filesystem::path& file);

}  // namespace SecretFile

}  // namespace wl
