/*
 * Builds the ordered list of country flag pictures and hands it to callbacks through the main
 * thread's queue. Load reads the code list, looks each code up in the names map and pushes one
 * picture per code, so a position in the list is the country number. The desktop class starts Load
 * at the first WhenLoaded; callbacks that come before the result wait in a state block shared with
 * the worker's job and run in order of arrival once the list is published. The fake holds four
 * plain pictures from construction on and posts its callbacks.
 */
#include "platform/services/CountryFlags.h"

#include <map>
#include <mutex>

#include "platform/core/Debug.h"
#include "platform/services/PictureDecode.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BoundedJson.h"

namespace wl {

namespace {

// Every picture made here has this size: 80 × 60 RGBA pixels are 19,200 bytes, so 250 flags take
// about 4.8 MB.
constexpr int kWidth = 80;
constexpr int kHeight = 60;
// The code of entry 0. Codes puts it in front when the list does not start with it, and Load draws
// it without looking for a file.
constexpr const char* kNoCountry = "none";

// A plain picture, for entry 0 and for a country whose flag file is missing.
SpriteRef Plain(const std::string& name, uint8_t grey) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = kWidth;
    sprite->height = kHeight;
    sprite->rgba.assign(static_cast<size_t>(kWidth * kHeight * 4), grey);
    // The fill above gave all four channels the grey, so each fourth byte, the alpha, is set to
    // 255 to make the picture opaque.
    for (size_t i = 3; i < sprite->rgba.size(); i += 4) sprite->rgba[i] = 255;
    return sprite;
}

// Box filter down to the list's size: flags are shown small, and 250 full pictures would take
// some 80 MB.
SpriteRef Shrunk(const Sprite& full) {
    auto small = std::make_shared<Sprite>();
    small->name = full.name;
    small->width = kWidth;
    small->height = kHeight;
    small->rgba.resize(static_cast<size_t>(kWidth * kHeight * 4));
    for (int y = 0; y < kHeight; ++y) {
        // Source rows for target row y, end exclusive: at a height of 240, row 1 covers 4 to 8. A
        // picture lower than 60 rows would give empty ranges, so max keeps one row: at height 30,
        // row 0 covers 0 to 1, not 0 to 0.
        const int y0 = y * full.height / kHeight, y1 = std::max(y0 + 1, (y + 1) * full.height / kHeight);
        for (int x = 0; x < kWidth; ++x) {
            const int x0 = x * full.width / kWidth, x1 = std::max(x0 + 1, (x + 1) * full.width / kWidth);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += full.rgba[static_cast<size_t>((sy * full.width + sx) * 4 + c)];
            // At least 1, because both ranges hold a pixel, so the division below is defined. A
            // 320 × 240 flag averages 4 × 4 = 16 pixels, fractions dropped.
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 4; ++c)
                small->rgba[static_cast<size_t>((y * kWidth + x) * 4 + c)] = static_cast<uint8_t>(sum[c] / count);
        }
    }
    return small;
}

// A file that cannot be read is logged and becomes empty text; Names then yields no names and
// Codes the "none" entry alone.
std::string ReadAll(const std::filesystem::path& file) {
    std::string error;
    const auto text = ReadFileText(file, error);
    if (!text) Debug::LogWarning("cannot read " + file.string() + (error.empty() ? ": no such file" : ": " + error));
    return text.value_or("");
}

// Country names by lower-case alpha-2 code: the common name where iso-codes has one.
std::map<std::string, std::string> Names(const std::filesystem::path& file) {
    std::map<std::string, std::string> names;
    const BoundedJson doc = ParseBoundedJson(ReadAll(file), {8u << 20, 8});
    if (!doc.error.empty() || !doc.value.contains("3166-1") || !doc.value["3166-1"].is_array()) {
        Debug::LogWarning("country names unavailable in " + file.string() + ": " + doc.error);
        return names;
    }
    for (const auto& entry : doc.value["3166-1"]) {
        if (!entry.is_object() || !entry.contains("alpha_2") || !entry["alpha_2"].is_string()) continue;
        std::string code = entry["alpha_2"].get<std::string>();
        // Load looks codes up exactly as the list file spells them, so the keys need one fixed
        // case. The unsigned char cast keeps tolower defined for bytes above 127.
        for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const char* key = entry.contains("common_name") ? "common_name" : "name";
        if (entry.contains(key) && entry[key].is_string()) names[code] = entry[key].get<std::string>();
    }
    return names;
}

// File order becomes the country number, so a repeated code is kept; blank lines and # lines take
// no number. "de\r\n\n# x\nfr" gives none, de, fr.
std::vector<std::string> Codes(const std::filesystem::path& file) {
    std::vector<std::string> codes;
    const std::string text = ReadAll(file);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a newline; start then passes the text's end and the loop stops.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        codes.push_back(line);
    }
    // Keeps number 0 for "no country" even when the list is empty, unreadable or starts with a
    // real code.
    if (codes.empty() || codes.front() != kNoCountry) codes.insert(codes.begin(), kNoCountry);
    return codes;
}

}  // namespace

std::string FlagPictureName(const std::string& countryName) {
    std::string name = "Flag_of_";
    for (const char c : countryName) {
        if (c == ' ')
            name += '_';
        else if (c == '-')
            name += "\u2011";
        else
            name += c;
    }
    return name;
}

std::vector<SpriteRef> DesktopCountryFlags::Load(const CountryFlagSources& sources) {
    const auto names = Names(sources.namesFile);
    std::vector<SpriteRef> flags;
    for (const std::string& code : Codes(sources.listFile)) {
        if (code == kNoCountry) {
            flags.push_back(Plain(FlagPictureName("No country"), 235));
            continue;
        }
        const auto named = names.find(code);
        const std::string pictureName = FlagPictureName(named != names.end() ? named->second : code);
        const std::filesystem::path file = sources.flagsFolder / (code + ".png");
        std::string error;
        const auto bytes = ReadFileText(file, error);
        const DecodedPicture picture =
            bytes ? DecodePicture(*bytes, pictureName, PictureLimits{}) : DecodedPicture{nullptr, "no such file"};
        // Both branches push one entry, so a flag that fails costs its picture but not the numbers
        // of the countries after it.
        if (picture.sprite) {
            flags.push_back(Shrunk(*picture.sprite));
        } else {
            Debug::LogWarning("flag " + file.string() + " unavailable (" + picture.error + "); shown plain");
            flags.push_back(Plain(pictureName, 160));
        }
    }
    return flags;
}

CountryFlagSources DesktopCountryFlags::DebianSources(const std::string& configDir) {
    return {std::filesystem::path(configDir) / "countries.txt", "/usr/share/iso-codes/json/iso_3166-1.json",
            "/usr/share/iso-flags-png-320x240"};
}

// Queued closures hold their own reference to this block, so they do not need the loader object to
// be alive. No lock guards it: the worker fills a separate vector, and these fields change only in
// WhenLoaded and in the closure that publishes the result.
struct DesktopCountryFlags::Shared {
    std::vector<SpriteRef> flags;  // main thread only, once loaded
    bool loaded = false;
    std::vector<std::function<void(const std::vector<SpriteRef>&)>> waiting;
};

DesktopCountryFlags::DesktopCountryFlags(CountryFlagSources sources, MainThreadQueue& queue)
    : shared_(std::make_shared<Shared>()), sources_(std::move(sources)), work_(queue) {}

void DesktopCountryFlags::StartLoading() {
    // Later calls that find the list not yet loaded see this and only join the waiting callbacks,
    // so the files are read once.
    started_ = true;
    work_.Run([shared = shared_, sources = sources_]() -> std::function<void()> {
        auto flags = std::make_shared<std::vector<SpriteRef>>();
        // An exception must not leave the waiting callbacks unanswered. The fallback list has
        // entry 0 alone, so receivers have to check a country number against the list's size.
        try {
            *flags = Load(sources);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("cannot load the country flags: ") + e.what());
            *flags = {Plain(FlagPictureName("No country"), 235)};
        }
        return [shared, flags] {
            shared->flags = std::move(*flags);
            // Set before the callbacks run: one that calls WhenLoaded again is then posted instead
            // of being added to a waiting list that nobody would empty.
            shared->loaded = true;
            auto waiting = std::move(shared->waiting);
            for (const auto& ready : waiting) ready(shared->flags);
        };
    });
}

void DesktopCountryFlags::WhenLoaded(std::function<void(const std::vector<SpriteRef>& flags)> ready) {
    if (!shared_->loaded) {
        shared_->waiting.push_back(std::move(ready));
        if (!started_) StartLoading();
        return;
    }
    // Posted rather than called directly, so a caller meets the same order of events whether or
    // not the list was ready.
    work_.Post([shared = shared_, ready = std::move(ready)] { ready(shared->flags); });
}

FakeCountryFlags::FakeCountryFlags(MainThreadQueue& queue)
    : flags_{Plain(FlagPictureName("No country"), 235), Plain(FlagPictureName("Elbonia"), 120),
             Plain(FlagPictureName("Guinea-Bissau"), 60), Plain(FlagPictureName("United States"), 30)},
      work_(queue) {}

void FakeCountryFlags::WhenLoaded(std::function<void(const std::vector<SpriteRef>& flags)> ready) {
    work_.Post([this, ready = std::move(ready)] { ready(flags_); });
}

}  // namespace wl
