#include "ads/CustomInterController.h"

#include "ads/AdsManager.h"

namespace wl {

void CustomInterController::ShowCustomInter() {
    if (AdsManager::Instance) AdsManager::Instance->AfterInterAd();
}

}  // namespace wl
