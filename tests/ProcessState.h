#pragma once
// Everything the game keeps for the whole process (static fields of its components, the
// platform's process-wide switches), put back as a process starts with it. Every fixture that
// runs the game's components calls it before and after each test, so that a test binary gives
// the same verdicts run whole, shuffled or one test at a time.
#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "ads/PictureRequest.h"
#include "ads/ZentraAds.h"
#include "battle/GameManager.h"
#include "battle/GlobalValue.h"
#include "battle/UIManager.h"
#include "frontend/HomeManager.h"
#include "frontend/Initiator.h"
#include "frontend/SigninSampleScript.h"
#include "frontend/infoGetter.h"
#include "frontend/prepareMAnager.h"
#include "platform/core/AppState.h"
#include "platform/core/SafeArea.h"
#include "platform/services/ads/AdPresence.h"
#include "platform/services/http/HttpGet.h"
#include "platform/services/pictures/PictureDecode.h"
#include "platform/system/Application.h"
#include "platform/system/ShareSheet.h"
#include "platform/system/Toast.h"
#include "platform/system/WallClock.h"

namespace wl::test {

inline void ResetProcessWideState() {
    Application::ResetForTests();
    AppStateEvents::ResetForTests();
    AdPresence::ResetForTests();
    SafeArea::ResetForTests();
    ShareSheet::ResetForTests();
    Toast::ClearRecent();
    WallClock::SetSource(nullptr);
    SetPictureSourceForTests(nullptr);
    AllowHttpTransfers();  // a quit in an earlier test stopped them for the whole process
    AllowPictureDecodes();
    GlobalValue::isSound = true;
    GameManager::mystate = GameManager::State::NotStarted;
    UIManager::winInt = 0;
    UIManager::looseInt = 0;
    infoGetter::isGuest = false;
    infoGetter::enemyName.clear();
    infoGetter::StaticEnemySprite.reset();
    prepareMAnager::sDp.reset();
    SigninSampleScript::signedInPicture.reset();
    HomeManager::BannerBool = false;
    HomeManager::iswaitprofile = false;
    Initiator::FirstBool = false;  // the service objects are made anew by the next game
    AdsManager::IsAdsRunning = false;
    AdsManager::CustInterInt = -1;
    AdsManager::AdMob_RVAlter = false;
    AdmobManager::OnBannerAdsLoaded = false;
    ZentraAds::OnBannerAdsLoaded = false;
}

}  // namespace wl::test
