#include "platform/services/pictures/RememberedPictures.h"

#include <algorithm>
#include <list>
#include <memory>
#include <mutex>

namespace wl {

namespace {

constexpr size_t kMostPictures = 16;
constexpr size_t kMostBytes = 64u * 1024 * 1024;  // the files and their pixels together

bool SameLimits(const PictureLimits& a, const PictureLimits& b) {
    return a.maxBytes == b.maxBytes && a.maxWidth == b.maxWidth && a.maxHeight == b.maxHeight &&
           a.maxJpegScans == b.maxJpegScans && a.decodeBudget == b.decodeBudget;
}

struct Remembered {
    std::string bytes;
    std::string name;
    PictureLimits limits;
    // A copy of its own: the sprite handed out may be changed on the main thread meanwhile.
    Sprite sprite;

    size_t Weight() const { return bytes.size() + sprite.rgba.size(); }
};

class Memory {
public:
    /// A copy of the sprite decoded from these bytes before, or null.
    SpriteRef Find(std::string_view bytes, const std::string& name, const PictureLimits& limits) {
        const std::lock_guard lock(mutex_);
        const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Remembered& r) {
            return r.bytes == bytes && r.name == name && SameLimits(r.limits, limits);
        });
        if (found == kept_.end()) return nullptr;
        kept_.splice(kept_.begin(), kept_, found);  // the latest use first
        return std::make_shared<const Sprite>(found->sprite);
    }

    void Keep(std::string_view bytes, const std::string& name, const PictureLimits& limits, const Sprite& sprite) {
        Remembered entry{std::string(bytes), name, limits, sprite};
        if (entry.Weight() > kMostBytes) return;
        const std::lock_guard lock(mutex_);
        weight_ += entry.Weight();
        kept_.push_front(std::move(entry));
        while (kept_.size() > kMostPictures || weight_ > kMostBytes) {
            weight_ -= kept_.back().Weight();
            kept_.pop_back();
        }
    }

private:
    std::mutex mutex_;
    std::list<Remembered> kept_;
    size_t weight_ = 0;
};

Memory& TheMemory() {
    // Never destroyed: a worker may still be decoding while the program exits.
    static Memory* const memory = new Memory;
    return *memory;
}

}  // namespace

DecodedPicture DecodeRemembered(std::string_view bytes, const std::string& name, const PictureLimits& limits) {
    if (SpriteRef known = TheMemory().Find(bytes, name, limits)) return {std::move(known), ""};
    DecodedPicture decoded = DecodePicture(bytes, name, limits);
    if (decoded.sprite) TheMemory().Keep(bytes, name, limits, *decoded.sprite);
    return decoded;
}

}  // namespace wl
