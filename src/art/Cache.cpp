/*
 * Holds the one process-wide map of generated art, created on first use.
 */
#include "art/Cache.h"

namespace wl::art {

std::map<std::string, std::shared_ptr<const void>>& GeneratedArt() {
    static std::map<std::string, std::shared_ptr<const void>> store;
    return store;
}

void ClearArtCache() { GeneratedArt().clear(); }

}  // namespace wl::art
