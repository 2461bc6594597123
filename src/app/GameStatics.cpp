/*
 * Hands the components' static fields to ProcessState::Track while this file's static objects are
 * initialized, so that a replay watched in the same process does not leave its values in the game.
 * The calls form one && chain, evaluated left to right: a false result stops it, the entries after
 * it are not handed over, and kTracked becomes false. The last three entries are function calls,
 * so those functions already run during static initialization.
 */
#include "app/GameStatics.h"

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "ads/CustomAppOpenAd.h"
#include "ads/CustomInterController.h"
#include "ads/GoogleGDPR.h"
#include "ads/NativeAsBanner.h"
#include "ads/ZentraAds.h"
#include "battle/GameManager.h"
#include "battle/GlobalValue.h"
#include "battle/PlayerManager.h"
#include "battle/UIManager.h"
#include "frontend/HomeManager.h"
#include "frontend/Initiator.h"
#include "frontend/Loader.h"
#include "frontend/PushNotif.h"
#include "frontend/SigninSampleScript.h"
#include "frontend/infoGetter.h"
#include "frontend/prepareMAnager.h"
#include "leaderboard/DataSender.h"
#include "leaderboard/FetchDatabase.h"
#include "leaderboard/FileSharer.h"
#include "leaderboard/GhostStore.h"
#include "leaderboard/ScoreMotivate.h"
#include "platform/core/ProcessState.h"
#include "prompts/RatingManager.h"
#include "prompts/StoreRating.h"
#include "prompts/UpdateController.h"
#include "remote/RemoteData.h"
#include "scenes/GhostIdentity.h"
#include "scenes/Scenes.h"

namespace wl {

namespace {

using ProcessState::Track;

// The components' static fields, as they are before any scene is built. A component that gains
// one adds it here, else a replay watched from a result screen would leave its own value behind.
const bool kTracked =
    Track(PushNotif::instance) && Track(prepareMAnager::sDp) && Track(prepareMAnager::current) &&
    Track(HomeManager::instance) && Track(HomeManager::BannerBool) && Track(HomeManager::iswaitprofile) &&
    Track(Initiator::FirstBool) && Track(infoGetter::isGuest) && Track(infoGetter::enemyName) &&
    Track(infoGetter::StaticEnemySprite) && Track(Loader::Instance) && Track(SigninSampleScript::signedInPicture) &&
    Track(StoreRating::Instance) && Track(RatingManager::Instance) && Track(UpdateController::Instance) &&
    Track(RemoteData::instance) && Track(UIManager::instance) && Track(UIManager::winInt) &&
    Track(UIManager::looseInt) && Track(PlayerManager::instance) && Track(GlobalValue::isSound) &&
    Track(GameManager::mystate) && Track(DataSender::Instance) && Track(ScoreMotivate::instance) &&
    Track(FetchDatabase::Instance) && Track(FileSharer::Instance) && Track(CustomAppOpenAd::Instance) &&
    Track(ZentraAds::Instance) && Track(ZentraAds::OnBannerAdsLoaded) && Track(AdmobManager::Instance) &&
    Track(AdmobManager::OnBannerAdsLoaded) && Track(NativeAsBanner::Instance) &&
    Track(CustomInterController::Instance) && Track(GoogleGDPR::instance) && Track(AdsManager::Instance) &&
    Track(AdsManager::IsAdsRunning) && Track(AdsManager::CustInterInt) && Track(AdsManager::AdMob_RVAlter) &&
    Track(GhostStore::Found()) && Track(GhostIdentity::Shown()) && Track(CurrentLaunchOptions());

}  // namespace

// Only reports the outcome of the chain; the tracking itself is done by the initializer of
// kTracked. When this code sits in a static library, the linker takes in its object file only if
// something refers to it, and this function gives callers that reference. Called from another
// file's static initializer it could still return false, because the order between files is not
// fixed.
bool GameStaticsTracked() { return kTracked; }

}  // namespace wl
