#pragma once
#include <optional>
#include <string>

namespace wl {

class Image;

/// The real player whose ghost the next online-presented match plays, as the matchmaking screen
/// showed them: the match's header shows the same name, flag and record.
struct GhostIdentity {
    std::string name;
    int country = 0;  // the flag list's index, 0 none
    long long score = 0;

    /// The identity shown last; none outside ghost matchmaking.
    static std::optional<GhostIdentity>& Shown();
};

/// Puts country `country`'s flag into `flag` once the flag list is there (at once when it is),
/// and shows it; a country outside the list, or none, leaves it hidden.
void ShowCountryFlag(Image* flag, int country);

}  // namespace wl
