#pragma once
#include <cstdint>
#include <random>
#include <string>

namespace wl {

/// The game's single seeded random source. Integer ranges are half-open, float ranges closed.
/// The mapping from raw bits to ranges is our own, so results are the same on every platform.
class RandomEngine {
public:
    explicit RandomEngine(uint32_t seed = 1) : gen_(seed), seed_(seed) {}
    void InitState(uint32_t seed) {
        gen_.seed(seed);
        seed_ = seed;
        sinceSeed_ = 0;
    }
    /// The whole generator state as text ("SEED DRAWS": the same on every C++ library, whose own
    /// texts differ), and back (false, state unchanged, for text that is not one). The library's
    /// own text is read too.
    std::string SaveState() const;
    bool LoadState(const std::string& text);
    /// Numbers drawn so far: a replay's cheap check that a match still goes as recorded.
    uint64_t draws() const { return draws_; }
    /// An integer in [min, max); returns min when the range is empty.
    int Range(int min, int max);
    /// A float in [min, max].
    float Range(float min, float max);
    /// A float in [0, 1].
    float value();

private:
    uint32_t Next() {
        ++draws_;
        ++sinceSeed_;
        return static_cast<uint32_t>(gen_());
    }

    std::mt19937 gen_;
    uint32_t seed_;
    uint64_t sinceSeed_ = 0;  // numbers drawn since the last seeding
    uint64_t draws_ = 0;
};

namespace Random {
int Range(int min, int max);
float Range(float min, float max);
float value();
void InitState(uint32_t seed);
}  // namespace Random

}  // namespace wl
