#include "battle/GameGlobals.h"

#include "ads/AdsManager.h"
#include "battle/GameManager.h"
#include "battle/GlobalValue.h"
#include "battle/UIManager.h"
#include "frontend/infoGetter.h"
#include "platform/core/Globals.h"

namespace wl {

void RegisterGameGlobals() {
    Globals::Register("GameManager.mystate",
                      [] { return GlobalValue_t(std::string(GameManager::StateName(GameManager::mystate))); });
    Globals::Register("GlobalValue.isSound", [] { return GlobalValue_t(GlobalValue::isSound); });
    Globals::Register("infoGetter.isGuest", [] { return GlobalValue_t(infoGetter::isGuest); });
    Globals::Register("infoGetter.enemyName", [] { return GlobalValue_t(infoGetter::enemyName); });
    Globals::Register("UIManager.winInt", [] { return GlobalValue_t(UIManager::winInt); });
    Globals::Register("UIManager.looseInt", [] { return GlobalValue_t(UIManager::looseInt); });
    Globals::Register("AdsManager.IsAdsRunning", [] { return GlobalValue_t(AdsManager::IsAdsRunning); });
    Globals::Register("AdsManager.CustInterInt", [] { return GlobalValue_t(AdsManager::CustInterInt); });
}

}  // namespace wl
