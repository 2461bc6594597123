#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wl {

/// Runs `fill` on `into` once and drops it: what made-on-first-use art does at its first read.
template <class Buffer>
void FillOnce(std::function<void(Buffer&)>& fill, Buffer& into) {
    if (!fill) return;
    const auto once = std::move(fill);
    fill = nullptr;
    once(into);
}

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
    /// Counts the times the bytes were replaced after a stand-in was shown (a picture decoded
    /// late); whoever keeps a copy of the bytes, like a texture, makes it anew when this changes.
    mutable unsigned revision = 0;

    /// The bytes, painted now if they have not been yet (main thread only).
    const std::vector<uint8_t>& Pixels() const {
        FillOnce(paint, rgba);
        return rgba;
    }
    /// Puts the real bytes in place of a stand-in (main thread only); a painter not yet run is dropped.
    void Replace(std::vector<uint8_t> pixels) const {
        paint = nullptr;
        rgba = std::move(pixels);
        ++revision;
    }
};
using SpriteRef = std::shared_ptr<const Sprite>;

/// A sound: mono 16-bit samples. Sounds made in code may be synthesised on first use: their name
/// and length are known at once, their samples only once Samples() is first asked for (a run
/// without a sound device never asks).
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    /// The samples; read them through Samples().
    mutable std::vector<int16_t> samples;
    /// When set, fills `samples` with `pendingCount` samples at the first Samples() and is dropped.
    mutable std::function<void(std::vector<int16_t>&)> synthesise;
    size_t pendingCount = 0;

    /// The samples, synthesised now if they have not been yet (main thread only).
    const std::vector<int16_t>& Samples() const {
        FillOnce(synthesise, samples);
        return samples;
    }
    size_t sampleCount() const { return synthesise ? pendingCount : samples.size(); }
    float length() const { return sampleRate > 0 ? float(sampleCount()) / float(sampleRate) : 0.f; }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace wl
