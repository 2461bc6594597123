#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wl {

/// A picture: RGBA bytes (row 0 at the top) and the name the game reads back from it. Pictures
/// made in code may be painted on first use: their size and name are known at once, their bytes
/// only once Pixels() is first asked for (a headless run never asks).
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes, straight (not premultiplied) alpha; read them through Pixels().
    mutable std::vector<uint8_t> rgba;
    /// When set, fills `rgba` at the first Pixels() and is dropped.
    mutable std::function<void(std::vector<uint8_t>&)> paint;
    /// What the picture shows where its name does not say it ("sheep/pink/self/3"); dumps show it.
    std::string source;

    /// The bytes, painted now if they have not been yet (main thread only).
    const std::vector<uint8_t>& Pixels() const {
        if (paint) {
            const auto painter = std::move(paint);
            paint = nullptr;
            painter(rgba);
        }
        return rgba;
    }
};
using SpriteRef = std::shared_ptr<const Sprite>;

/// A sound: mono 16-bit samples.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<int16_t> samples;
    float length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.f; }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace wl
