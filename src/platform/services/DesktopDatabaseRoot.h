#pragma once
#include <filesystem>

#include "platform/services/DatabaseRoot.h"

namespace wl {

/// The database is a REST address when one is configured, else a directory on this machine.
class DesktopDatabaseRoot final : public DatabaseRoot {
public:
    /// `databaseUrl` may be empty; then the root is `localStore`.
    DesktopDatabaseRoot(const std::string& databaseUrl, const std::filesystem::path& localStore);

    DatabaseReference RootReference() const override;

private:
    const DatabaseReference root_;
};

}  // namespace wl
