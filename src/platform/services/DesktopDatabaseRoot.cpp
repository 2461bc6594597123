/*
 * Fixes the root at construction: the URL, or the local directory when the URL is empty.
 */
#include "platform/services/DesktopDatabaseRoot.h"

namespace wl {

namespace {

// Location adds its own slash, so "data//" becomes "data"; a lone "/" stays.
std::string WithoutTrailingSlashes(std::string text) {
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

DesktopDatabaseRoot::DesktopDatabaseRoot(const std::string& databaseUrl, const std::filesystem::path& localStore)
    : root_{WithoutTrailingSlashes(databaseUrl.empty() ? localStore.string() : databaseUrl), ""} {}

DatabaseReference DesktopDatabaseRoot::RootReference() const { return root_; }

}  // namespace wl
