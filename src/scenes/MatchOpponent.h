#pragma once
#include <memory>

#include "battle/OpponentPolicy.h"

namespace wl {

/// The stored preference of the settings popup's opponent row: "mirror" (shown "Classic") or "clever".
inline constexpr const char* kOpponentPreference = "opponentPolicy";

/// The kind of opponent this match plays against: the settings file, the player's stored choice,
/// the remote value, in that order.
OpponentKind MatchOpponentKind();

/// A new policy of that kind for this match's opponent.
std::unique_ptr<OpponentPolicy> MakeMatchOpponent();

}  // namespace wl
