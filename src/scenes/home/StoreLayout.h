#pragma once
#include <string>
#include <vector>

namespace wl {

class AudioSource;
class Component;
class GameObject;

/// One skin item of the sheep store, as the designers set it up.
struct StoreItemSetup {
    const char* name;  // "Sheep1" … "Sheep9"
    const char* skin;  // the skin it selects ("selfAnimal")
    bool rewardBased;
    bool winBased;
    int requiredWins;
};

/// The nine items in store order: page "1" holds the first four, page "2" the next four,
/// page "3" the last.
const std::vector<StoreItemSetup>& StoreItems();

/// What the store's buttons are wired to outside the store itself.
struct StoreWiring {
    AudioSource* clickSound = nullptr;  // the home screen's click sound
    Component* closeTarget = nullptr;   // the close button runs `closeMethod` of it
    std::string closeMethod;
};

/// Builds the sheep store popup "Store" (inactive) under `parent`: "Store/pop/Panel/pageParent"
/// with pages "1" to "3" and items "Sheep1" to "Sheep9", the unlocked count, the page buttons and
/// page icons, and the close button. Returns "Store".
GameObject* BuildStore(GameObject* parent, const StoreWiring& wiring);

}  // namespace wl
