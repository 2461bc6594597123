#pragma once
#include <string>

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "app/ScriptTargets.h"
#include "frontend/Initiator.h"
#include "game/MatchFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Graphic.h"
#include "remote/RemoteData.h"
#include "store/ScrollSnapRect.h"
#include "store/StoreManager.h"
#include "store/storeParent.h"

namespace wl::test {

/// Stands in for the ad network: every rewarded ad shows at once and is watched to its end (or
/// skipped, when `completes` is off); with `waits` on it ends only at Finish().
class RewardingAdmob : public AdmobManager {
public:
    bool completes = true;
    bool waits = false;
    int shown = 0;
    void ShowRewardedVideoAd(const std::string&) override { Show(); }
    void ShowRewardedInterstitialAd(const std::string&) override { Show(); }
    void Finish() {
        AdsManager::StartSound();
        if (completes && AdsManager::Instance->RV_Method)
            AdsManager::RewardAfter_Method(AdsManager::Instance->RV_Method)();
    }

private:
    void Show() {
        ++shown;
        if (!waits) Finish();
    }
};

/// The home scene of a headless game with the rewarded ads served by RewardingAdmob, and the
/// sheep store reached through its button, its items, its paged view and the pointer.
class StoreFixture : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        Initiator::FirstBool = false;  // every test is a process of its own: the ad objects come anew
        AdsManager::IsAdsRunning = false;
        game_->StartScene("HomeScreen");
        Frames(2);
        ads = GameObject::Create("TestAds")->AddComponent<RewardingAdmob>();
        Engine::Current().DontDestroyOnLoad(ads->gameObject());
        RemoteData::instance->IsCheat = false;
        RemoteData::instance->_Can_ShowAds = true;
        AdsManager::Instance->RewardAd_Provider = "AdMob,None";
    }
    void TearDown() override {
        AdmobManager::Instance.reset();
        MatchFixture::TearDown();
    }

    /// Taps the home screen's store button and lets the store start and open.
    void OpenStore() {
        const std::optional<Vector2> button = ButtonPoint(engine(), "onStoreBtn");
        ASSERT_TRUE(button);
        Tap(*button);
        Seconds(0.3f);  // the popup has grown into place
        ASSERT_TRUE(Store()->activeInHierarchy());
    }
    GameObject* Store() {
        for (const auto& root : engine().activeScene()->roots())
            if (GameObject* store = root->name == "Store" ? root.get() : root->FindDeep("Store")) return store;
        return nullptr;
    }
    GameObject* Item(const std::string& name) { return Store()->FindDeep(name); }
    StoreManager& Manager(const std::string& name) { return *Item(name)->GetComponent<StoreManager>(); }
    ScrollSnapRect& Snap() { return *Store()->Find("pop/Panel")->GetComponent<ScrollSnapRect>(); }
    GameObject* Content() { return Store()->Find("pop/Panel/pageParent"); }
    Vector2 ContentAt() { return Content()->rectTransform().anchoredPosition; }
    std::string CountText() { return Content()->GetComponent<storeParent>()->AVText->text; }
    std::string Label(const std::string& name) { return Manager(name).RequirementLabel()->text; }
    bool AlertShown(const std::string& name) { return Item(name)->GetChild(4)->activeSelf(); }
    int UnlockSounds() { return Store()->GetComponent<AudioSource>()->playCount(); }
    /// Which of the item's looks show: "locked", "unlocked", "selected", joined by "+".
    std::string Looks(const std::string& name) {
        static const char* kLooks[] = {"locked", "unlocked", "selected"};
        std::string shown;
        for (int i = 0; i < 3; ++i)
            if (Item(name)->GetChild(i)->activeSelf()) shown += (shown.empty() ? "" : "+") + std::string(kLooks[i]);
        return shown;
    }
    /// A tap on the item's centre, where the player sees it.
    void TapItem(const std::string& name) { Tap(CanvasCentre(*Item(name))); }

    /// Presses at `from`, then moves one step a frame along the line to `to` for `frames` frames,
    /// and releases there in the next frame: the script's drag.
    void Drag(Vector2 from, Vector2 to, int frames) {
        Press(from);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            input().QueuePointerMove(Camera::CanvasToScreen(from + (to - from) * (static_cast<float>(i) / frames)));
            Frames(1);
        }
        Release(to);
        Frames(1);
    }
    /// Frames until the pages stop gliding; false when they never do.
    bool Settle() {
        return RunUntil([&] { return !Snap().gliding(); }, 5);
    }

    RewardingAdmob* ads = nullptr;
};

}  // namespace wl::test
