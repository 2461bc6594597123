#pragma once
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace wl {

class Text;

/// One skin item of the sheep store: its locked, unlocked and selected looks, its unlock rule
/// (free, one rewarded ad, or spending wins) and its selection, all kept in stored preferences.
/// The item's children: 0 the locked look (0 → 0 → 0 of it is the requirement label), 1 the
/// unlocked look, 2 the selected look, 4 the alert of a win-based item that can be unlocked now.
class StoreManager : public Component {
    WL_COMPONENT(StoreManager)
public:
    /// The stored value of an unlocked item, of a shown alert, and the first, always free item.
    static constexpr const char* kAvailable = "isAvailable";
    static constexpr const char* kShowed = "isShowed";
    static constexpr const char* kFirstItem = "Sheep1";

    StoreManager();

    Ref<GameObject> lockedObj, unlockedObj, selectedObj;
    bool isRewardBasedSheep = false;
    bool isWinBasedSheep = false;
    /// The skin stored as "selfAnimal" when this item is selected.
    std::string crntStrngName;
    int requiredRewardVids = 1;
    int requiredWins = 0;
    /// The store popup's unlock sound and the home screen's click sound (set by the layout).
    Ref<AudioSource> unlockSound;
    Ref<AudioSource> clickSound;

    void Awake() override;
    void Start() override;

    void checkForRequirement();
    void checkForAvailable();
    void onSelfSelect();

    /// The item is unlocked ("isAvailable" under its name).
    bool IsAvailable() const;
    /// The requirement label of the locked look, if the layout has one.
    Text* RequirementLabel() const;
    /// Child 4, the alert of a win-based item.
    GameObject* Alert() const;

private:
    /// Shows exactly the looks asked for.
    void ShowLooks(bool locked, bool unlocked, bool selected) const;
    void Select();
    void UnlockWithWins();
    std::string ItemName() const { return gameObject()->name; }
};

/// Plays `source` when the game's sound is on.
void PlayIfSoundOn(AudioSource* source);

}  // namespace wl
