#include "platform/core/Random.h"

#include <sstream>

#include "platform/core/Engine.h"

namespace wl {

int RandomEngine::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift keeps the mapping exact and platform independent.
    const uint64_t pick = (static_cast<uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(pick));
}

float RandomEngine::value() { return static_cast<float>(static_cast<double>(Next()) / 4294967295.0); }

float RandomEngine::Range(float min, float max) { return min + (max - min) * value(); }

namespace {
// More would take seconds to catch up with: no run draws that many before its first scene.
constexpr uint64_t kMaxDrawsToCatchUp = uint64_t{1} << 26;
}  // namespace

std::string RandomEngine::SaveState() const { return std::to_string(seed_) + " " + std::to_string(sinceSeed_); }

bool RandomEngine::LoadState(const std::string& text) {
    // Only "SEED DRAWS": the seed the stream started from and how many draws it has made since.
    if (text.find_first_not_of("0123456789 ") != std::string::npos) return false;
    std::istringstream in(text);
    uint64_t seed = 0, since = 0;
    if (!(in >> seed >> since) || !(in >> std::ws).eof()) return false;
    if (seed > UINT32_MAX || since > kMaxDrawsToCatchUp) return false;
    InitState(static_cast<uint32_t>(seed));
    gen_.discard(since);
    sinceSeed_ = since;
    return true;
}

namespace Random {
int Range(int min, int max) { return Engine::Current().random().Range(min, max); }
float Range(float min, float max) { return Engine::Current().random().Range(min, max); }
float value() { return Engine::Current().random().value(); }
void InitState(uint32_t seed) { Engine::Current().random().InitState(seed); }
}  // namespace Random

}  // namespace wl
