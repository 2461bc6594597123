#pragma once
#include <string>

#include "ads/AdsManager.h"
#include "battle/ScreensFixture.h"
#include "frontend/HomeManager.h"
#include "frontend/Initiator.h"
#include "frontend/Loader.h"
#include "frontend/Utils_.h"

namespace wl::test {

/// The front end's scenes ("boot", "HomeScreen") in a headless game, as a fresh process sees
/// them: the first home visit still to come, sound on, the network up.
class HomeFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        HomeManager::BannerBool = false;
        HomeManager::iswaitprofile = false;
        Initiator::FirstBool = false;
        AdsManager::IsAdsRunning = false;
        infoGetter::isGuest = false;
    }

    /// Loads the home screen and runs its first frame.
    void StartHome(int logged = Utils_::NONE) {
        PlayerPrefs::SetInt(Utils_::LOGGED, logged);
        game_->StartScene("HomeScreen");
        Frames(1);
    }
    HomeManager& Home() { return *HomeManager::instance; }
    void SetNetwork(bool online) { Application::SetSimulatedOffline(!online); }
};

}  // namespace wl::test
