#pragma once
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace wl {

class StoreManager;
class Text;

/// The store's page container ("pageParent"): counts the unlocked items and runs the rewarded
/// unlock of an item.
class storeParent : public Component {
    WL_COMPONENT(storeParent)
public:
    storeParent();

    Ref<Text> AVText;
    int totalAV = 0;
    /// Every item of every page, pages in order, items in order; filled at first activation.
    std::vector<Ref<GameObject>> allsheep;
    /// The item whose rewarded ad is running.
    Ref<GameObject> objToEnable;
    /// The home screen's click sound (set by the layout).
    Ref<AudioSource> clickSound;

    void Awake() override;

    void startRewardAd(GameObject* item);
    void afterRewardAd();
    void CheckAvailable();

    /// Counts one completed rewarded ad for the item named `itemName`.
    static void CountReward(const std::string& itemName);
    /// The items of every page of `pageParent`, pages in order, items in order.
    static std::vector<StoreManager*> ItemsOf(const GameObject& pageParent);
};

}  // namespace wl
