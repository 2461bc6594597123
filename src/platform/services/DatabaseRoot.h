#pragma once
#include <string>
#include <string_view>

namespace wl {

/// A place in the database: the database's root (an http(s) REST address or a local store
/// directory) and a slash-separated path below it. A small value, cheap to copy.
struct DatabaseReference {
    std::string baseUrl;
    std::string path;  // "" at the root, else e.g. "leaderboard/device-id"

    /// The reference one level (or, with slashes, several levels) further down.
    DatabaseReference Child(std::string_view name) const;
    /// The full address: baseUrl, then the path.
    std::string Location() const;

    bool operator==(const DatabaseReference&) const = default;
};

/// Hands out the root of the game's database.
class DatabaseRoot {
public:
    virtual ~DatabaseRoot() = default;

    /// The root reference of the default database.
    virtual DatabaseReference RootReference() const = 0;
};

}  // namespace wl
