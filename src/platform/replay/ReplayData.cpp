/*
 * Folds bytes into a running 64-bit hash; an earlier digest passed as the seed continues it.
 */
#include "platform/replay/ReplayData.h"

namespace wl {

uint64_t Digest64(const std::string& bytes, uint64_t seed) {
    uint64_t hash = seed;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

}  // namespace wl
