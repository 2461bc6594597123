/*
 * Repairs the stored skin choices before a match, settling the player's first because the
 * opponent's must differ from it.
 */
#include "scenes/MatchSkins.h"

#include <algorithm>
#include <string>

#include "art/Pictures.h"
#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"

namespace wl {

namespace {
bool IsSkin(const std::string& name) {
    const auto& skins = art::SheepSkins();
    return std::find(skins.begin(), skins.end(), name) != skins.end();
}
}  // namespace

void PrepareMatchSkins(bool newOpponent) {
    const auto& skins = art::SheepSkins();
    std::string self = PlayerPrefs::GetString("selfAnimal");
    if (!IsSkin(self)) {
        self = "white";
        PlayerPrefs::SetString("selfAnimal", self);
    }
    const std::string enemy = PlayerPrefs::GetString("enemyAnimal");
    // A valid opponent skin is kept, so it stays the same across matches with the same opponent.
    if (!newOpponent && IsSkin(enemy) && enemy != self) return;
    // Any skin but the player's, each equally likely.
    const int selfIndex = static_cast<int>(std::find(skins.begin(), skins.end(), self) - skins.begin());
    int pick = Random::Range(0, static_cast<int>(skins.size()) - 1);
    // Steps over the player's skin: with nine skins and selfIndex 3, draws 0..7 become 0..2 and
    // 4..8. This relies on Range excluding its upper bound.
    if (pick >= selfIndex) ++pick;
    PlayerPrefs::SetString("enemyAnimal", skins[static_cast<size_t>(pick)]);
}

}  // namespace wl
