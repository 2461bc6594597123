#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"

namespace wl {

class Dropdown;

/// Fills the name popup's country picker from the flag list and keeps the picker's position in
/// "SelectedCountryIndex".
class CountryDropdown : public Component {
    WL_COMPONENT(CountryDropdown)
public:
    struct Country {
        std::string countryName;
        SpriteRef flagSprite;
    };
    static constexpr const char* SelectedCountryKey = "SelectedCountryIndex";

    Ref<Dropdown> dropdown;
    /// The flag list; the same entries in the same order as the leaderboard screen's.
    std::vector<SpriteRef> flagSprites;
    std::vector<Country> countries;

    CountryDropdown();
    void Awake() override;

    /// Takes the flag list (it arrives once loaded) and fills the picker from it.
    void UseFlags(std::vector<SpriteRef> flags);

    void PopulateCountryList();
    void PopulateDropdown();
    void SaveSelectedIndex();
    void RefreshDropdown();
    void OnDropdownOpened();
};

/// The country name a flag picture's name gives: "Flag_of_United_States" → "United States",
/// "Flag_of_Congo-Brazzaville" → "Congo".
std::string CountryNameOfFlag(const std::string& pictureName);

}  // namespace wl
