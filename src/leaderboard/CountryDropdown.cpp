/*
 * Turns the flag list into the country picker's entries and keeps the chosen position across runs.
 * UseFlags or Awake rebuilds countries from flagSprites, then the picker's options from countries,
 * so one index means the same country in all three. A change of value is saved first and then read
 * back by RefreshDropdown, which also runs when the picker opens.
 */
#include "leaderboard/CountryDropdown.h"
#include "leaderboard/LeaderboardShared.h"

#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Dropdown.h"

namespace wl {

using namespace leaderboard;

std::string CountryNameOfFlag(const std::string& pictureName) {
    // The prefixes go before underscores become spaces, or they would no longer match.
    std::string name = ReplaceAll(ReplaceAll(pictureName, "Flag_of_", ""), "Alag_of_", "");
    const size_t dash = name.find('-');
    // A dash in first place is kept, since cutting there would leave an empty name.
    if (dash != std::string::npos && dash != 0) name = name.substr(0, dash);
    return ReplaceAll(name, "_", " ");
}

CountryDropdown::CountryDropdown() {
    RegisterMethod("OnDropdownOpened", [this] { OnDropdownOpened(); });
}

void CountryDropdown::Awake() {
    if (flagSprites.empty()) return;  // filled when the list arrives
    PopulateCountryList();
    PopulateDropdown();
    RefreshDropdown();
}

void CountryDropdown::UseFlags(std::vector<SpriteRef> flags) {
    const bool first = flagSprites.empty();
    flagSprites = std::move(flags);
    PopulateCountryList();
    // A refill replaces the options only; PopulateDropdown would add both listeners a second time.
    if (first) {
        PopulateDropdown();
    } else if (Dropdown* picker = dropdown.get()) {
        picker->ClearOptions();
        for (const Country& country : countries) picker->options.push_back({country.countryName, country.flagSprite});
    }
    RefreshDropdown();
}

void CountryDropdown::PopulateCountryList() {
    countries.clear();
    // A null flag still gets an entry, with an empty name, so later positions don't shift.
    for (const SpriteRef& flag : flagSprites) countries.push_back({CountryNameOfFlag(flag ? flag->name : ""), flag});
}

void CountryDropdown::PopulateDropdown() {
    Dropdown* picker = dropdown.get();
    if (!picker) return;
    picker->ClearOptions();
    std::vector<Dropdown::OptionData> options;
    for (const Country& country : countries) options.push_back({country.countryName, country.flagSprite});
    picker->AddOptions(options);
    Ref<CountryDropdown> self = this;
    // Saving is added ahead of refreshing: the refresh reads the stored index, so in the other
    // order it would put the picker back on the old country.
    picker->onValueChanged.push_back([self] {
        if (self) self->SaveSelectedIndex();
    });
    picker->onValueChanged.push_back([self] {
        if (self) self->RefreshDropdown();
    });
    picker->RefreshShownValue();
}

void CountryDropdown::SaveSelectedIndex() {
    if (!dropdown) return;
    PlayerPrefs::SetInt(SelectedCountryKey, dropdown->value());
    PlayerPrefs::Save();
}

void CountryDropdown::RefreshDropdown() {
    if (!dropdown) return;
    dropdown->SetValue(PlayerPrefs::GetInt(SelectedCountryKey, 0));
    dropdown->RefreshShownValue();
}

void CountryDropdown::OnDropdownOpened() { RefreshDropdown(); }

}  // namespace wl
