/*
 * Picks the opponent for a match and hands the caller a new policy that it owns. The kind is
 * resolved first, then mapped to a policy. A ghost match depends on what matchmaking left in the
 * store, and the clever policy fills in when nothing is there.
 */
#include "scenes/MatchOpponent.h"

#include "battle/CleverPolicy.h"
#include "battle/GhostPolicy.h"
#include "battle/MirrorPolicy.h"
#include "leaderboard/GhostStore.h"
#include "platform/core/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "remote/RemoteData.h"
#include "scenes/MatchTuning.h"
#include "scenes/Scenes.h"

namespace wl {

OpponentKind MatchOpponentKind() {
    const std::string remote = RemoteData::instance ? RemoteData::instance->Opponent_Policy : std::string();
    return ChooseOpponentKind(CurrentLaunchOptions().services.opponent, PlayerPrefs::GetString(kOpponentPreference),
                              remote);
}

namespace {

std::unique_ptr<OpponentPolicy> Clever() { return std::make_unique<CleverPolicy>(std::to_array(tuning::kSheepWeight)); }

// The ghost the matchmaking found, played once; without one the clever opponent plays.
std::unique_ptr<OpponentPolicy> Ghost() {
    // Taking the ghost out leaves the store empty, so calling this again before another ghost is
    // stored gives the clever opponent.
    std::optional<GhostOwner> found = std::exchange(GhostStore::Found(), std::nullopt);
    if (!found) {
        Debug::Log("No ghost of another player to play: the clever opponent plays");
        return Clever();
    }
    return std::make_unique<GhostPolicy>(std::move(found->ghost), Clever());
}

}  // namespace

std::unique_ptr<OpponentPolicy> MakeMatchOpponent() {
    switch (MatchOpponentKind()) {
        case OpponentKind::Mirror: return std::make_unique<MirrorPolicy>();
        case OpponentKind::Ghost: return Ghost();
        // Leaves the switch for the shared return below, which also covers any value without a
        // case.
        case OpponentKind::Clever: break;
    }
    return Clever();
}

}  // namespace wl
