#include "art/HomeArt.h"
#include "leaderboard/DataSender.h"
#include "platform/system/Application.h"
#include "platform/ui/Button.h"
#include "remote/RemoteData.h"
#include "scenes/UiKit.h"
#include "scenes/home/HomeSlots.h"

namespace wl {

namespace {

// The home screen's leaderboard button. The screen itself lives for the whole run while the
// home screen is built anew on each visit, so each new button hands itself to the screen's
// controller and follows the same rule the first visit's set-up applies: shown while the
// leaderboard is switched on and the network is there.
class LeaderboardOpener : public Component {
    WL_COMPONENT(LeaderboardOpener)
public:
    LeaderboardOpener() {
        RegisterMethod("OpenLeaderboardEvent", [] {
            if (DataSender::Instance) DataSender::Instance->OpenLeaderboardEvent();
        });
    }
    void Awake() override {
        if (DataSender::Instance) DataSender::Instance->LeaderboardButton = gameObject();
        const bool on = RemoteData::instance && RemoteData::instance->ShowLeaderBoard;
        gameObject()->SetActive(on && Application::IsNetworkReachable());
    }
};

}  // namespace

namespace home {

void BuildLeaderboardSlot(GameObject*, GameObject* buttonRow, HomeManager*) {
    GameObject* button = kit::RoundButton(buttonRow, "LeaderboardButton", 96, {0, 0}, kit::kSun, art::IconLeaderboard(),
                                          nullptr, "OpenLeaderboardEvent", "Ranks");
    auto* opener = button->AddComponent<LeaderboardOpener>();
    button->GetComponent<Button>()->onClick.front().target = opener;
}

}  // namespace home
}  // namespace wl
