#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "remote/RemoteData.h"
#include "scenes/home/HomeSlots.h"

namespace wl::home {

namespace {

// Each visit of the home screen is a rating occasion while the remote settings ask for ratings;
// the ad orchestration counts them and opens the rating prompt when their number is reached.
// The prompts themselves live with the ad objects, which outlast every scene.
class RatingOccasion : public Component {
    WL_COMPONENT(RatingOccasion)
public:
    void Start() override {
        const RemoteData* remote = RemoteData::instance.get();
        if (remote && remote->_Ask_For_Rating && AdsManager::Instance) AdsManager::Instance->ReviewCountDown();
    }
};

}  // namespace

void BuildPromptSlot(GameObject* canvas, HomeManager*) {
    GameObject::Create("RatingOccasion", canvas)->AddComponent<RatingOccasion>();
}

}  // namespace wl::home
