#include "frontend/CommonButtonEnabler.h"

#include "frontend/HomeManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace wl {

void CommonButtonEnabler::FixedUpdate() {
    const HomeManager* home = HomeManager::instance.get();
    const GameObject* pole = home ? home->flagPole.get() : nullptr;
    const bool show = SceneManager::GetActiveScene().name == "HomeScreen" && pole && pole->activeInHierarchy();
    if (auto* image = GetComponent<Image>()) image->set_enabled(show);
    if (auto* button = GetComponent<Button>()) button->set_enabled(show);
}

}  // namespace wl
