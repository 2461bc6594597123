#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wl {

/// A picture: RGBA bytes (row 0 at the top) and the name the game reads back from it.
struct Sprite {
    std::string name;
    /// What the picture shows where its name does not say it ("sheep/pink/self/3"); dumps show it.
    std::string source;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, straight (not premultiplied) alpha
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
