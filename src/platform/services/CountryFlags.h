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
    virtual int PendingRequests() const = 0;
};

/// Where the desktop list comes from.
struct CountryFlagSources {
    std::filesystem::path listFile;     // config/countries.txt: one code a line, "none" first
    std::filesystem::path namesFile;    // iso-codes' iso_3166-1.json
    std::filesystem::path flagsFolder;  // iso-flags-png: <code>.png
};

/// Loads the list on a worker at the first WhenLoaded (decoding some 250 pictures is work a game
/// that never opens the country list should not do): names from iso-codes, pictures from the PNG
/// set, scaled down to 80 × 60. A country without a picture gets a plain grey one, and one missing
/// from iso-codes is named by its code, so the indices never shift.
class DesktopCountryFlags final : public CountryFlags {
public:
    DesktopCountryFlags(CountryFlagSources sources, MainThreadQueue& queue);
    void WhenLoaded(std::function<void(const std::vector<SpriteRef>& flags)> ready) override;
    int PendingRequests() const override { return work_.Pending(); }

    /// The Debian locations of iso-codes and iso-flags-png-320x240, and `configDir`/countries.txt.
    static CountryFlagSources DebianSources(const std::string& configDir);
    /// Does the loading (blocking); what the worker runs.
    static std::vector<SpriteRef> Load(const CountryFlagSources& sources);

private:
    void StartLoading();
    struct Shared;
    std::shared_ptr<Shared> shared_;
    CountryFlagSources sources_;
    bool started_ = false;
    AsyncWork work_;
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
