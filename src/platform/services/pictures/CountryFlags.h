#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Sprite.h"
#include "platform/services/AsyncWork.h"

namespace wl {

/// The leaderboard's flag list, index = country number, 0 = no country. Each picture is named
/// "Flag_of_" + the country's name with "_" for spaces (a hyphen in a name is the non-breaking
/// hyphen U+2011, so the name survives the cut at "-" that readers of picture names make).
class CountryFlags {
public:
    virtual ~CountryFlags() = default;
    /// Runs `ready` on the main thread with the list once it is loaded (at once, through the
    /// queue, when it already is). The list never changes afterwards.
    virtual void WhenLoaded(std::function<void(const std::vector<SpriteRef>& flags)> ready) = 0;
    /// Starts loading the list now, for a start that is sure to ask for it: the loading then runs
    /// beside the scenes' building instead of after it. Asks afterwards wait for that same load.
    virtual void StartLoading() {}
    virtual int PendingRequests() const = 0;
};

/// Where the desktop list comes from.
struct CountryFlagSources {
    std::filesystem::path listFile;     // config/countries.txt: one code a line, "none" first
    std::filesystem::path namesFile;    // iso-codes' iso_3166-1.json
    std::filesystem::path flagsFolder;  // iso-flags-png: <code>.png
};

/// Loads the list on a worker at the first WhenLoaded: names from iso-codes, one entry per line
/// of the list file. The pictures (from the PNG set, scaled down to 80 × 60) are decoded only
/// when a flag is first drawn: until then it shows a plain stand-in, and the decoded picture
/// replaces it on a later frame, a few at a time on a worker. A game that never draws a flag
/// (every headless run) decodes none. A country without a picture gets a plain grey one, and one
/// missing from iso-codes is named by its code, so the indices never shift.
class DesktopCountryFlags final : public CountryFlags {
public:
    DesktopCountryFlags(CountryFlagSources sources, MainThreadQueue& queue);
    void WhenLoaded(std::function<void(const std::vector<SpriteRef>& flags)> ready) override;
    void StartLoading() override;
    int PendingRequests() const override;

    /// The Debian locations of iso-codes and iso-flags-png-320x240, and `configDir`/countries.txt.
    static CountryFlagSources DebianSources(const std::string& configDir);

    /// One entry of the list: its picture's name and file (empty for "no country").
    struct Entry {
        std::string pictureName;
        std::filesystem::path file;
    };
    /// Reads the list and the names (blocking); what the first worker runs.
    static std::vector<Entry> List(const CountryFlagSources& sources);
    /// Decodes one entry's picture at the list's size, plain grey when it cannot be read (blocking).
    static std::vector<uint8_t> Picture(const Entry& entry);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

/// Test double: a few small flags, ready at once.
class FakeCountryFlags final : public CountryFlags {
public:
    explicit FakeCountryFlags(MainThreadQueue& queue);
    void WhenLoaded(std::function<void(const std::vector<SpriteRef>& flags)> ready) override;
    int PendingRequests() const override { return work_.Pending(); }
    /// The list handed out.
    const std::vector<SpriteRef>& flags() const { return flags_; }

private:
    std::vector<SpriteRef> flags_;
    AsyncWork work_;
};

/// A flag picture's name for a country name ("United States" → "Flag_of_United_States").
std::string FlagPictureName(const std::string& countryName);

}  // namespace wl
