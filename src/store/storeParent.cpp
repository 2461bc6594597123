/*
 * Collects the store's items, runs the rewarded ad for one of them and shows how many are
 * unlocked. A reward is counted in the preferences under the item's name, and the item's own
 * StoreManager then decides whether that is enough to unlock it. The total is recounted from
 * stored values, so it needs them written before CheckAvailable runs.
 */
#include "store/storeParent.h"

#include "ads/AdsManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Saturating.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "platform/ui/Graphic.h"
#include "store/StoreManager.h"

namespace wl {

storeParent::storeParent() {
    RegisterMethod("CheckAvailable", [this] { CheckAvailable(); });
}

// Looks exactly two levels down and passes over children without a StoreManager, such as
// decoration on a page.
std::vector<StoreManager*> storeParent::ItemsOf(const GameObject& pageParent) {
    std::vector<StoreManager*> items;
    for (const auto& page : pageParent.children())
        for (const auto& item : page->children())
            if (auto* manager = item->GetComponent<StoreManager>()) items.push_back(manager);
    return items;
}

// The count waits a moment so that every item has run its own start first.
void storeParent::Awake() {
    allsheep.clear();
    for (StoreManager* item : ItemsOf(*gameObject())) allsheep.emplace_back(item->gameObject());
    Invoke("CheckAvailable", 0.01f);
}

void storeParent::startRewardAd(GameObject* item) {
    if (!Application::IsNetworkReachable()) return;
    PlayIfSoundOn(clickSound.get());
    objToEnable = item;
    if (!AdsManager::Instance) {
        Debug::LogWarning("Store: no ad service object; the rewarded unlock cannot start");
        return;
    }
    // The reward may come after the store (or the scene) is gone: it is still counted, and the
    // item unlocks the next time the store opens.
    AdsManager::Instance->ShowRewardAd([self = Ref<storeParent>(this), name = item->name] {
        // The callback holds a weak view of this object and its own copy of the name, so it can
        // count the reward without touching a destroyed item.
        if (storeParent* parent = self.get(); parent && parent->objToEnable)
            parent->afterRewardAd();
        else
            CountReward(name);
    });
}

void storeParent::CountReward(const std::string& itemName) {
    const std::string key = itemName + "Reward";
    PlayerPrefs::SetInt(key, SaturatingAdd(PlayerPrefs::GetInt(key), 1));
}

void storeParent::afterRewardAd() {
    GameObject* item = objToEnable.get();
    if (!item) return;
    // Counted before checkForRequirement, which reads this number to decide on the unlock.
    CountReward(item->name);
    auto* manager = item->GetComponent<StoreManager>();
    if (!manager) return;
    const bool wasAvailable = manager->IsAvailable();
    manager->checkForRequirement();
    if (!wasAvailable && manager->IsAvailable()) CheckAvailable();
}

void storeParent::CheckAvailable() {
    totalAV = 0;
    // Items destroyed since Awake are skipped. The 9 below is fixed text and does not follow the
    // size of allsheep.
    for (const Ref<GameObject>& item : allsheep)
        if (item && PlayerPrefs::GetString(item->name) == StoreManager::kAvailable) ++totalAV;
    if (AVText) AVText->text = "(" + std::to_string(totalAV) + "/9)";
}

}  // namespace wl
