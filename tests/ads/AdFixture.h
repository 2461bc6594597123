#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProcessState.h"
#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "ads/ZentraAds.h"
#include "platform/core/AppState.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SafeArea.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/services/ads/AdPresence.h"
#include "platform/services/ads/FakeAdmob.h"
#include "platform/services/ads/FakeZentra.h"
#include "platform/services/app/FakeAnalytics.h"
#include "platform/services/app/FakeReview.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsStore.h"
#include "platform/storage/ScratchDir.h"
#include "platform/system/Application.h"
#include "remote/RemoteData.h"

namespace wl::test {

/// The ad objects of the service template on the synchronous test doubles: remote values set
/// by the test (the remote settings themselves never fetch), one frame at a time.
class AdFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessWideState();
        PlayerPrefs::Bind(&store);
        ServiceLocator::Provide(&services);
        Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
        sink_ = Debug::SetSink([this](LogLevel, const std::string& line) { log.push_back(line); });
        host = GameObject::Create("AdObj");
        host->rectTransform().StretchToParent();
        remote = host->AddComponent<RemoteData>();
        remote->set_enabled(false);  // no fetch: the test owns the values
        remote->_Can_ShowAds = true;
        remote->Provider_AppOpen = "AdMob";
        remote->Provider_InterAd = remote->Provider_Banner = remote->Provider_RewardedAd = "AdMob,Zentra,None";
        remote->Provider_NativeAd = "AdMob";
        remote->Admob_RewardVideo_OR_RVInter = true;
        remote->AdMob_InterId = "inter";
        remote->AdMob_RewardedVideo_AdId = "video";
        remote->AdMob_RewardedInterId = "rvinter";
        remote->AdMob_AppOpenId = "appopen";
        remote->AdMob_BannerId = "banner";
        remote->AdMob_NativeId = "native";
        remote->Zentra_Game_ID = "game";
        remote->Zentra_Inter_ID = "z-inter";
        remote->Zentra_Reward_ID = "z-reward";
        remote->Zentra_Banner_ID = "z-banner";
        ads = host->AddComponent<AdsManager>();
        admobManager = host->AddComponent<AdmobManager>();
        zentraAds = host->AddComponent<ZentraAds>();
    }
    void TearDown() override {
        Debug::SetSink(sink_);
        ServiceLocator::Provide(nullptr);
        PlayerPrefs::Bind(nullptr);
        ResetProcessWideState();
    }

    /// Settles the remote values (the networks start) and runs the frames in which their answers
    /// come back: the start, the preloads and what a preload sets off.
    void Settle() {
        ads->SetInfos();
        Frames(3);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Tick(1.f / 60.f);
    }
    /// An interstitial request; `*after` counts its after-callbacks.
    void Inter(int* after) {
        ads->ShowInterAd([after] { ++*after; });
    }
    void Reward(int* granted) {
        ads->ShowRewardAd([granted] { ++*granted; });
    }
    bool Logged(const std::string& line) const {
        for (const std::string& l : log)
            if (l == line) return true;
        return false;
    }

    FakeAdmob& admob() { return static_cast<FakeAdmob&>(*services.admob); }
    FakeZentra& zentra() { return static_cast<FakeZentra&>(*services.zentra); }
    FakeReview& review() { return static_cast<FakeReview&>(*services.review); }
    FakeAnalytics& analytics() { return static_cast<FakeAnalytics&>(*services.analytics); }

    Engine engine;  // first: the services answer through its queue
    ScratchDir dir;
    PrefsStore store{dir / "prefs.json"};
    Services services = MakeFakeServices(engine.mainThread());
    std::vector<std::string> log;
    std::vector<std::string> opened;
    GameObject* host = nullptr;
    RemoteData* remote = nullptr;
    AdsManager* ads = nullptr;
    AdmobManager* admobManager = nullptr;
    ZentraAds* zentraAds = nullptr;

private:
    Debug::Sink sink_;
};

}  // namespace wl::test
