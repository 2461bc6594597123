#include "frontend/HomeManager.h"
#include "scenes/UiKit.h"
#include "scenes/home/HomeSlots.h"

namespace wl::home {

void BuildStorePopup(GameObject* storePop, HomeManager* home) {
    GameObject* panel = storePop->GetChild(0)->GetChild(0);
    kit::CloseButton(panel, home, "onBackStore");
}

}  // namespace wl::home
