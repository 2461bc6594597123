#include "platform/services/pictures/CountryFlags.h"

#include <map>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/services/JsonScan.h"
#include "platform/services/pictures/PictureDecode.h"
#include "platform/services/pictures/PictureShrink.h"
#include "platform/storage/AtomicFile.h"

namespace wl {

namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 60;
constexpr const char* kNoCountry = "none";
constexpr size_t kLongestNamesFile = 8u << 20;
constexpr uint8_t kNoCountryGrey = 235;
constexpr uint8_t kMissingGrey = 160;
constexpr uint8_t kStandInGrey = 215;

// Plain pixels at the list's size: entry 0, a country whose flag file is missing, and the
// stand-in a flag shows until its picture is decoded.
std::vector<uint8_t> PlainPixels(uint8_t grey) {
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth * kHeight * 4), grey);
    // The fill put the grey into alpha too, so every fourth byte (3, 7, ... 19199) is set back to
    // opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return rgba;
}

SpriteRef Plain(const std::string& name, uint8_t grey) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = kWidth;
    sprite->height = kHeight;
    sprite->rgba = PlainPixels(grey);
    return sprite;
}

// Box filter down to the list's size: flags are shown small, and 250 full pictures would take
// some 80 MB.
std::vector<uint8_t> Shrunk(const Sprite& full) {
    // A 320x240 picture shrinks by 4 each way, from 307200 bytes to 19200.
    return ShrunkPixels(full.rgba, full.width, full.height, kWidth, kHeight);
}

// A file that cannot be read gives a warning and empty text, so callers go on without it: Codes
// then yields just the "none" entry.
std::string ReadAll(const std::filesystem::path& file) {
    std::string error;
    const auto text = ReadFileText(file, error);
    if (!text) Debug::LogWarning("cannot read " + file.string() + (error.empty() ? ": no such file" : ": " + error));
    return text.value_or("");
}

// Country names by lower-case alpha-2 code: the common name where iso-codes has one. Read with
// the scanning reader, which builds no tree: the names are on the way of every start.
std::map<std::string, std::string> Names(const std::filesystem::path& file) {
    std::map<std::string, std::string> names;
    const std::string text = ReadAll(file);
    // Every failure ends here with a warning and an empty map, which makes List name the flags by
    // their codes instead of failing.
    const auto unavailable = [&](const std::string& why) {
        Debug::LogWarning("country names unavailable in " + file.string() + ": " + why);
        names.clear();
        return names;
    };
    if (text.size() > kLongestNamesFile) return unavailable("larger than 8 MiB");
    JsonScan scan(text);
    const auto root = scan.Value(true);
    if (!root) return unavailable(scan.error());
    std::optional<JsonValueView> list;
    if (root->kind == JsonKind::Object)
        scan.Members(root->raw, [&](std::string_view key, const JsonValueView& value) {
            if (key == "3166-1") list = value;
            return true;
        });
    if (!list || list->kind != JsonKind::Array) return unavailable("no \"3166-1\" list");
    JsonScan(list->raw).Elements(list->raw, [&](const JsonValueView& entry) {
        if (entry.kind != JsonKind::Object) return true;
        std::optional<JsonValueView> code, name, common;
        JsonScan(entry.raw).Members(entry.raw, [&](std::string_view key, const JsonValueView& value) {
            if (key == "alpha_2") code = value;
            if (key == "name") name = value;
            if (key == "common_name") common = value;
            return true;
        });
        // A common_name that is present but not a string skips the entry; there is no falling back
        // to name in that case.
        const auto& shown = common ? common : name;
        if (!code || code->kind != JsonKind::String || !shown || shown->kind != JsonKind::String) return true;
        std::string alpha2 = JsonScan::DecodeString(code->raw);
        // "FR" becomes "fr", the form in which List looks names up. The cast matters because
        // tolower is undefined for negative char values.
        for (char& c : alpha2) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names[alpha2] = JsonScan::DecodeString(shown->raw);
        return true;
    });
    return names;
}

// One code per line, in file order, which becomes the order of the flags. Blank lines and lines
// whose first character is # are skipped; "fr \r" gives "fr", but leading spaces stay part of the
// code.
std::vector<std::string> Codes(const std::filesystem::path& file) {
    std::vector<std::string> codes;
    const std::string text = ReadAll(file);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Advanced before the continue below, or a blank line would loop for ever.
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        codes.push_back(line);
    }
    // Entry 0 stands for no country, so "none" is put in front unless the file already begins with
    // it.
    if (codes.empty() || codes.front() != kNoCountry) codes.insert(codes.begin(), kNoCountry);
    return codes;
}

}  // namespace

// Spaces become underscores and hyphens become the non-breaking hyphen U+2011, so "Guinea-Bissau"
// does not keep its ASCII hyphen. Other bytes pass through, which leaves UTF-8 names intact.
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

std::vector<DesktopCountryFlags::Entry> DesktopCountryFlags::List(const CountryFlagSources& sources) {
    const auto names = Names(sources.namesFile);
    std::vector<Entry> entries;
    for (const std::string& code : Codes(sources.listFile)) {
        if (code == kNoCountry) {
            entries.push_back({FlagPictureName("No country"), {}});
            continue;
        }
        // The code is used as written, both for this lookup and for the file name. The map's keys
        // are lower case, so "FR" in the list would find no name and show as "Flag_of_FR", with
        // the file FR.png.
        const auto named = names.find(code);
        entries.push_back(
            {FlagPictureName(named != names.end() ? named->second : code), sources.flagsFolder / (code + ".png")});
    }
    return entries;
}

// Always gives pixels at the list's size: an entry without a file is the no-country grey, and a
// picture that cannot be had is a darker grey with a warning. Only an exception leaves a flag
// without a result, and DecodeWanted catches that.
std::vector<uint8_t> DesktopCountryFlags::Picture(const Entry& entry) {
    if (entry.file.empty()) return PlainPixels(kNoCountryGrey);
    std::string error;
    const auto bytes = ReadFileText(entry.file, error);
    const DecodedPicture picture =
        bytes ? DecodePicture(*bytes, entry.pictureName, PictureLimits{}) : DecodedPicture{nullptr, "no such file"};
    if (picture.sprite) return Shrunk(*picture.sprite);
    Debug::LogWarning("flag " + entry.file.string() + " unavailable (" + picture.error + "); shown plain");
    return PlainPixels(kMissingGrey);
}

CountryFlagSources DesktopCountryFlags::DebianSources(const std::string& configDir) {
    return {std::filesystem::path(configDir) / "countries.txt", "/usr/share/iso-codes/json/iso_3166-1.json",
            "/usr/share/iso-flags-png-320x240"};
}

// Everything but `sources` and `work` belongs to the main thread. The flags' painters hold it
// weakly: a flag drawn after the service is gone keeps its stand-in.
struct DesktopCountryFlags::Shared {
    Shared(CountryFlagSources s, MainThreadQueue& queue) : sources(std::move(s)), work(queue) {}

    const CountryFlagSources sources;
    AsyncWork work;
    // Set when the listing starts and never cleared, so there is at most one listing in the life
    // of the service.
    bool listing = false;
    bool loaded = false;
    // Callbacks that came before the list was loaded; Listed answers them in order of arrival.
    std::vector<std::function<void(const std::vector<SpriteRef>&)>> waiting;
    // Runs parallel to flags: index i means the same country in both, and in wanted.
    std::vector<Entry> entries;
    std::vector<SpriteRef> flags;
    std::vector<size_t> wanted;  // drawn with their stand-in, not yet being decoded
    // True while a batch is out, so at most one batch runs at a time.
    bool decoding = false;

    void StartListing(const std::shared_ptr<Shared>& self);
    void Listed(const std::shared_ptr<Shared>& self, std::vector<Entry> list);
    void Want(const std::shared_ptr<Shared>& self, size_t index);
    void DecodeWanted(const std::shared_ptr<Shared>& self);
};

void DesktopCountryFlags::Shared::StartListing(const std::shared_ptr<Shared>& self) {
    listing = true;
    // The job gets its own copy of the sources and only a weak pointer, so it neither touches
    // Shared while working nor keeps it alive.
    work.Run([weak = std::weak_ptr<Shared>(self), sources = sources]() -> std::function<void()> {
        auto list = std::make_shared<std::vector<Entry>>();
        try {
            *list = List(sources);
        } catch (const std::exception& e) {
            // A list with just the no-country entry still reaches Listed, so those waiting get an
            // answer even after a failure.
            Debug::LogError(std::string("cannot load the country flags: ") + e.what());
            *list = {{FlagPictureName("No country"), {}}};
        }
        return [weak, list] {
            if (const auto shared = weak.lock()) shared->Listed(shared, std::move(*list));
        };
    });
}

// Each flag starts as a picture painted on first use: its first draw shows the stand-in and
// asks for the real picture.
void DesktopCountryFlags::Shared::Listed(const std::shared_ptr<Shared>& self, std::vector<Entry> list) {
    entries = std::move(list);
    flags.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = entries[i].pictureName;
        sprite->width = kWidth;
        sprite->height = kHeight;
        if (entries[i].file.empty()) {
            sprite->paint = [](std::vector<uint8_t>& rgba) { rgba = PlainPixels(kNoCountryGrey); };
        } else {
            // The painter holds an index, not a pointer: it stays valid because entries and flags
            // are filled once and never reordered.
            sprite->paint = [weak = std::weak_ptr<Shared>(self), i](std::vector<uint8_t>& rgba) {
                rgba = PlainPixels(kStandInGrey);
                if (const auto shared = weak.lock()) shared->Want(shared, i);
            };
        }
        flags.push_back(std::move(sprite));
    }
    loaded = true;
    // Loaded is already set and the callbacks are moved to a local, so one that calls WhenLoaded
    // again is posted and cannot grow the vector being looped over.
    auto ready = std::move(waiting);
    for (const auto& answer : ready) answer(flags);
}

// The first flag starts a batch at once and later ones gather. If 3, 4 and 5 are drawn in a row, 3
// goes alone, and 4 and 5 follow together when it is done.
void DesktopCountryFlags::Shared::Want(const std::shared_ptr<Shared>& self, size_t index) {
    wanted.push_back(index);
    if (!decoding) DecodeWanted(self);
}

// The flags drawn since the last batch go to the worker together; those drawn while it works
// make the next batch, so a screen of flags costs one short job, and flags never drawn cost none.
void DesktopCountryFlags::Shared::DecodeWanted(const std::shared_ptr<Shared>& self) {
    std::vector<std::pair<size_t, Entry>> batch;
    // Entries are copied along with their index, so the worker needs nothing from Shared.
    for (const size_t i : wanted) batch.emplace_back(i, entries[i]);
    wanted.clear();
    decoding = true;
    work.Run([weak = std::weak_ptr<Shared>(self), batch = std::move(batch)]() -> std::function<void()> {
        auto pictures = std::make_shared<std::vector<std::pair<size_t, std::vector<uint8_t>>>>();
        for (const auto& [index, entry] : batch) {
            try {
                pictures->emplace_back(index, Picture(entry));
            } catch (const std::exception& e) {
                Debug::LogError("cannot decode the flag " + entry.file.string() + ": " + e.what());
            }
        }
        return [weak, pictures] {
            const auto shared = weak.lock();
            if (!shared) return;
            // The sprite objects stay the same, so references already handed out by WhenLoaded are
            // the ones updated.
            for (auto& [index, pixels] : *pictures) shared->flags[index]->Replace(std::move(pixels));
            shared->decoding = false;
            if (!shared->wanted.empty()) shared->DecodeWanted(shared);
        };
    });
}

DesktopCountryFlags::DesktopCountryFlags(CountryFlagSources sources, MainThreadQueue& queue)
    : shared_(std::make_shared<Shared>(std::move(sources), queue)) {}

int DesktopCountryFlags::PendingRequests() const { return shared_->work.Pending(); }

// Before the list is loaded the callback waits for Listed, and the first call starts the listing.
// Afterwards it is posted with a weak pointer, so it is dropped if the service has gone by then.
void DesktopCountryFlags::WhenLoaded(std::function<void(const std::vector<SpriteRef>& flags)> ready) {
    if (!shared_->loaded) {
        shared_->waiting.push_back(std::move(ready));
        if (!shared_->listing) shared_->StartListing(shared_);
        return;
    }
    shared_->work.Post([weak = std::weak_ptr<Shared>(shared_), ready = std::move(ready)] {
        if (const auto shared = weak.lock()) ready(shared->flags);
    });
}

// Starts the listing ahead of need, with no callback. A WhenLoaded call that comes while it runs
// joins it, and repeated calls do nothing.
void DesktopCountryFlags::StartLoading() {
    if (!shared_->loaded && !shared_->listing) shared_->StartListing(shared_);
}

// Each flag has a grey of its own (235, 120, 60, 30), so they can be told apart by their pixels.
// The names cover a space and a hyphen, the characters FlagPictureName replaces.
FakeCountryFlags::FakeCountryFlags(MainThreadQueue& queue)
    : flags_{Plain(FlagPictureName("No country"), kNoCountryGrey), Plain(FlagPictureName("Elbonia"), 120),
             Plain(FlagPictureName("Guinea-Bissau"), 60), Plain(FlagPictureName("United States"), 30)},
      work_(queue) {}

void FakeCountryFlags::WhenLoaded(std::function<void(const std::vector<SpriteRef>& flags)> ready) {
    work_.Post([this, ready = std::move(ready)] { ready(flags_); });
}

}  // namespace wl
