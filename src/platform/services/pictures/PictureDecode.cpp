#include "platform/services/pictures/PictureDecode.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

namespace wl {

namespace {

enum class PictureFormat { Png, Jpeg };

struct PictureSize {
    int width = 0;
    int height = 0;
};

uint32_t BigEndian(std::string_view bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::optional<PictureFormat> FormatOf(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return PictureFormat::Png;
    if (bytes.starts_with("\xff\xd8\xff")) return PictureFormat::Jpeg;
    return std::nullopt;
}

// Every chunk, up to IEND, must lie inside the bytes. The decoder does not stop at the end of
// the bytes: given a chunk that runs past it, it goes on reading stale data and never finishes.
bool PngChunksFit(std::string_view bytes) {
    constexpr size_t kChunkFrame = 12;  // length (4), type (4), CRC (4)
    for (size_t at = 8; at + kChunkFrame <= bytes.size();) {
        const size_t length = BigEndian(bytes, at, 4);
        if (length > bytes.size() - at - kChunkFrame) return false;
        if (bytes.substr(at + 4, 4) == "IEND") return true;
        at += kChunkFrame + length;
    }
    return false;  // cut off before IEND
}

// The IHDR chunk always comes first: signature (8), length (4), "IHDR" (4), width (4), height (4).
std::optional<PictureSize> PngSize(std::string_view bytes) {
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR" || !PngChunksFit(bytes)) return std::nullopt;
    const uint32_t width = BigEndian(bytes, 16, 4);
    const uint32_t height = BigEndian(bytes, 20, 4);
    if (width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

bool IsStartOfFrame(unsigned char marker) {
    // SOF0..SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments up to the frame header, which carries the size.
std::optional<PictureSize> JpegSize(std::string_view bytes) {
    size_t at = 2;  // past the start-of-image marker
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // segments without a length
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // image data before any frame header
        const size_t length = BigEndian(bytes, at + 2, 2);
        if (length < 2) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            if (at + 9 > bytes.size()) return std::nullopt;
            return PictureSize{static_cast<int>(BigEndian(bytes, at + 7, 2)),
                               static_cast<int>(BigEndian(bytes, at + 5, 2))};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> CountJpegScans(std::string_view bytes) {
    int scans = 0;
    size_t at = 2;  // past the start-of-image marker
    while (at + 2 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xD9) return scans;                                              // end of image
        if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += marker == 0xFF ? 1 : 2;
            continue;
        }
        if (at + 4 > bytes.size()) return std::nullopt;
        const size_t length = BigEndian(bytes, at + 2, 2);
        if (length < 2 || at + 2 + length > bytes.size()) return std::nullopt;
        at += 2 + length;
        if (marker != 0xDA) continue;
        ++scans;
        // Entropy-coded data: a 0xFF in it is followed by 0x00 (a stuffed byte) or a restart
        // marker; anything else is the next marker.
        while (at + 1 < bytes.size()) {
            const auto next = static_cast<unsigned char>(bytes[at + 1]);
            if (static_cast<unsigned char>(bytes[at]) == 0xFF && next != 0x00 && !(next >= 0xD0 && next <= 0xD7)) break;
            ++at;
        }
    }
    return scans;  // cut short: the decoder ends such a file itself
}

namespace {

// Counts up at every CancelPictureDecodes; a decode that saw another value stops reading.
std::atomic<std::uint64_t> g_cancelled{0};
// Set by CancelPictureDecodes until AllowPictureDecodes: a quitting game starts no decode (nor
// loads the decoders for one) that nobody will see.
std::atomic<bool> g_refused{false};

bool Stopped(std::uint64_t generation) { return g_refused.load() || g_cancelled.load() != generation; }

// The bytes as the decoder reads them, which is where it can be stopped: once the budget is
// spent or the decodes are cancelled every read comes back empty, and a decoder given no more
// data ends (the JPEG decoder as at a cut-off file, the PNG decoder with an error).
struct BudgetedSource {
    std::string_view bytes;
    size_t at = 0;
    std::chrono::steady_clock::time_point deadline;
    std::uint64_t generation = 0;
    bool stopped = false;

    static BudgetedSource& Of(SDL_RWops* rw) { return *static_cast<BudgetedSource*>(rw->hidden.unknown.data1); }

    static size_t Read(SDL_RWops* rw, void* out, size_t size, size_t count) {
        BudgetedSource& s = Of(rw);
        if (Stopped(s.generation) || std::chrono::steady_clock::now() > s.deadline) s.stopped = true;
        if (s.stopped || size == 0) {
            // The PNG loader does not look at the count and reads the buffer anyway: left as it
            // was, it held stale heap bytes that the decoder took for chunks, warning and seeking
            // through them for seconds. 0xFF bytes are a chunk length and a deflate block type
            // that the decoder rejects at once.
            std::memset(out, 0xFF, size * count);
            return 0;
        }
        const size_t items = std::min(count, (s.bytes.size() - s.at) / size);
        std::memcpy(out, s.bytes.data() + s.at, items * size);
        s.at += items * size;
        return items;
    }
    static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
        BudgetedSource& s = Of(rw);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.at)
                                                    : static_cast<Sint64>(s.bytes.size());
        const Sint64 to = base + offset;
        if (to < 0 || to > static_cast<Sint64>(s.bytes.size())) return SDL_SetError("seek outside the picture");
        s.at = static_cast<size_t>(to);
        return to;
    }
    static Sint64 Size(SDL_RWops* rw) { return static_cast<Sint64>(Of(rw).bytes.size()); }
    static size_t Write(SDL_RWops*, const void*, size_t, size_t) { return 0; }
    static int Close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }

    SDL_RWops* Open() {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->size = &Size;
        rw->seek = &Seek;
        rw->read = &Read;
        rw->write = &Write;
        rw->close = &Close;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = this;
        return rw;
    }
};

void InitDecodersOnce() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

DecodedPicture Failed(std::string error) { return {nullptr, std::move(error)}; }

DecodedPicture ToSprite(SDL_Surface* decoded, const std::string& name) {
    const Surface rgba(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!rgba) return Failed(std::string("cannot convert the picture: ") + SDL_GetError());
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = rgba->w;
    sprite->height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    sprite->rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(sprite->rgba.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(rgba->pitch) * y, rowBytes);
    }
    return {std::move(sprite), ""};
}

DecodedPicture DecodeHere(std::string_view bytes, const std::string& name, const PictureLimits& limits) {
    if (bytes.size() > limits.maxBytes)
        return Failed("picture larger than " + std::to_string(limits.maxBytes) + " bytes");
    const auto format = FormatOf(bytes);
    if (!format) return Failed("not a PNG or JPEG picture");
    const auto size = *format == PictureFormat::Png ? PngSize(bytes) : JpegSize(bytes);
    if (!size || size->width <= 0 || size->height <= 0) return Failed("broken picture header");
    if (size->width > limits.maxWidth || size->height > limits.maxHeight)
        return Failed("picture of " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                      " pixels is larger than " + std::to_string(limits.maxWidth) + " x " +
                      std::to_string(limits.maxHeight));
    if (*format == PictureFormat::Jpeg) {
        const std::optional<int> scans = CountJpegScans(bytes);
        if (!scans) return Failed("broken picture: its segments do not fit the file");
        if (*scans > limits.maxJpegScans)
            return Failed("picture of " + std::to_string(*scans) + " scans; at most " +
                          std::to_string(limits.maxJpegScans) + " are decoded");
    }
    const std::uint64_t generation = g_cancelled.load();
    if (Stopped(generation)) return Failed("decoding cancelled");
    InitDecodersOnce();
    BudgetedSource budgeted{bytes, 0, std::chrono::steady_clock::now() + limits.decodeBudget, generation};
    const Surface decoded(IMG_LoadTyped_RW(budgeted.Open(), 1, *format == PictureFormat::Png ? "PNG" : "JPG"),
                          &SDL_FreeSurface);
    if (budgeted.stopped)
        return Failed(Stopped(budgeted.generation)
                          ? "decoding cancelled"
                          : "decoding took longer than " + std::to_string(limits.decodeBudget.count()) + " ms");
    if (!decoded) return Failed(std::string("cannot decode the picture: ") + IMG_GetError());
    // The header said one size; a decoder that made another was given a file it misread.
    if (decoded->w != size->width || decoded->h != size->height) return Failed("broken picture header");
    return ToSprite(decoded.get(), name);
}

}  // namespace

DecodedPicture DecodePicture(std::string_view bytes, const std::string& name, const PictureLimits& limits) {
    DecodedPicture result = DecodeHere(bytes, name, limits);
    // A failed decode leaves SDL's error text in its per-thread state, which a worker thread SDL
    // did not make never frees; the text is in the result by now.
    SDL_TLSCleanup();
    return result;
}

void CancelPictureDecodes() {
    g_refused = true;
    ++g_cancelled;
}

void AllowPictureDecodes() { g_refused = false; }

bool PictureDecodesAllowed() { return !g_refused.load(); }

}  // namespace wl
