#include "scenes/MatchOpponent.h"

#include "battle/CleverPolicy.h"
#include "battle/MirrorPolicy.h"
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

std::unique_ptr<OpponentPolicy> MakeMatchOpponent() {
    switch (MatchOpponentKind()) {
        case OpponentKind::Mirror: return std::make_unique<MirrorPolicy>();
        case OpponentKind::Clever:
        case OpponentKind::Ghost: break;
    }
    return std::make_unique<CleverPolicy>(std::to_array(tuning::kSheepWeight));
}

}  // namespace wl
