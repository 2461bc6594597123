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

std::string RandomEngine::SaveState() const {
    std::ostringstream out;
    out << gen_;
    return out.str();
}

bool RandomEngine::LoadState(const std::string& text) {
    // Only the generator's own form: its word count of decimal numbers.
    if (text.find_first_not_of("0123456789 ") != std::string::npos) return false;
    std::istringstream in(text);
    std::mt19937 read;
    in >> read;
    if (in.fail()) return false;
    in >> std::ws;
    if (!in.eof()) return false;
    gen_ = read;
    return true;
}

namespace Random {
int Range(int min, int max) { return Engine::Current().random().Range(min, max); }
float Range(float min, float max) { return Engine::Current().random().Range(min, max); }
float value() { return Engine::Current().random().value(); }
void InitState(uint32_t seed) { Engine::Current().random().InitState(seed); }
}  // namespace Random

}  // namespace wl
