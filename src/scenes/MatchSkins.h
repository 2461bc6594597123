#pragma once

namespace wl {

/// Makes the stored skins usable for a match: the player's "selfAnimal" becomes "white" when it
/// is not one of the nine skins; the opponent's "enemyAnimal" is drawn anew among the other eight
/// when `newOpponent` is set or when it is unusable (not a skin, or the player's own).
void PrepareMatchSkins(bool newOpponent);

}  // namespace wl
