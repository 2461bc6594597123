#include "frontend/CommonButtonEnabler.h"

#include "frontend/HomeManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace wl {

void CommonButtonEnabler::FixedUpdate() {
    const HomeManager* home = HomeManager::instance.get();
    const GameObject* pole = home ? home->flagPole.get() : nullptr;
    const bool show = SceneManager::GetActiveScene().name == "HomeScreen" && pole && pole->activeInHierarchy();
    ShowWhole(*gameObject(), show);
    if (auto* button = GetComponent<Button>()) button->set_enabled(show);
}

// The button's own picture and everything drawn on it (its icon): a hidden button hides whole.
void CommonButtonEnabler::ShowWhole(GameObject& object, bool show) {
    for (const auto& component : object.components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) graphic->set_enabled(show);
    for (const auto& child : object.children()) ShowWhole(*child, show);
}

}  // namespace wl
