/*
 * Keeps one store item in step with the stored preferences: whether it is unlocked, which of its
 * looks shows and what a tap on it does. Awake takes the looks from the children by index, and
 * Start applies the unlock rule before it picks the look. A tap selects an unlocked item, asks
 * storeParent for an ad, or spends wins. The object's name is the preference key, and "Reward" and
 * "alert" keys are built from it, so renaming an object loses its progress. Selecting and spending
 * wins also refresh the sibling items, because both change what those should show.
 */
#include "store/StoreManager.h"

#include "battle/GlobalValue.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "store/storeParent.h"

namespace wl {

namespace {
constexpr Vector2 kRewardLabelPosition{90.6f, 0};
constexpr float kRewardLabelScale = 0.77019f;
}  // namespace

void PlayIfSoundOn(AudioSource* source) {
    if (source && GlobalValue::isSound) source->Play();
}

StoreManager::StoreManager() {
    RegisterMethod("onSelfSelect", [this] { onSelfSelect(); });
}

void StoreManager::Awake() {
    lockedObj = gameObject()->GetChild(0);
    unlockedObj = gameObject()->GetChild(1);
    selectedObj = gameObject()->GetChild(2);
}

// The order matters: a selection must be stored before checkForAvailable compares against it, and
// checkForRequirement may unlock the item and show it as merely unlocked. checkForAvailable runs
// last and so settles whether the selected look replaces that.
void StoreManager::Start() {
    requiredRewardVids = 1;
    if (auto* button = GetComponent<Button>()) button->Bind(this, "onSelfSelect");
    if (PlayerPrefs::GetString("currentSheep").empty()) PlayerPrefs::SetString("currentSheep", kFirstItem);
    PlayerPrefs::SetString(kFirstItem, kAvailable);
    checkForRequirement();
    checkForAvailable();
}

bool StoreManager::IsAvailable() const { return PlayerPrefs::GetString(ItemName()) == kAvailable; }

Text* StoreManager::RequirementLabel() const {
    // Goes three first children down and stops at the first null, so a shallower layout gives no
    // label.
    const GameObject* locked = lockedObj.get();
    for (int depth = 0; locked && depth < 3; ++depth) locked = locked->GetChild(0);
    return locked ? locked->GetComponent<Text>() : nullptr;
}

GameObject* StoreManager::Alert() const { return gameObject()->GetChild(4); }

void StoreManager::ShowLooks(bool locked, bool unlocked, bool selected) const {
    if (lockedObj) lockedObj->SetActive(locked);
    if (unlockedObj) unlockedObj->SetActive(unlocked);
    if (selectedObj) selectedObj->SetActive(selected);
}

void StoreManager::checkForRequirement() {
    Text* label = RequirementLabel();
    if (isRewardBasedSheep && !isWinBasedSheep) {
        if (label) {
            label->text = "WATCH AD";
            label->rectTransform().anchoredPosition = kRewardLabelPosition;
            label->rectTransform().localScale = {kRewardLabelScale, kRewardLabelScale, kRewardLabelScale};
        }
        // At least, not exactly: an ad reported twice must not lock the item for good.
        if (PlayerPrefs::GetInt(ItemName() + "Reward") >= requiredRewardVids) {
            // The sound depends on the state before the write below, so later starts with the ad
            // already counted stay quiet.
            if (!IsAvailable()) PlayIfSoundOn(unlockSound.get());
            PlayerPrefs::SetString(ItemName(), kAvailable);
            ShowLooks(false, true, false);
        }
    } else if (isWinBasedSheep && !isRewardBasedSheep) {
        GameObject* alert = Alert();
        // Hidden first and raised again below if still earned, so a repeated call also takes the
        // alert away once wins were spent. With 3 wins of 5 the label reads "(3/5) Winnings" and
        // the alert stays off.
        if (alert) alert->SetActive(false);
        const int wins = PlayerPrefs::GetInt("tmpWin");
        if (label) label->text = "(" + std::to_string(wins) + "/" + std::to_string(requiredWins) + ") Winnings";
        if (alert && wins >= requiredWins && PlayerPrefs::GetString("alert" + ItemName()) != kShowed)
            alert->SetActive(true);
    } else if (label) {
        label->text.clear();  // free (or inconsistently flagged): nothing to ask for
    }
}

void StoreManager::checkForAvailable() {
    if (IsAvailable()) {
        const bool current = PlayerPrefs::GetString("currentSheep") == ItemName();
        ShowLooks(false, !current, current);
    } else {
        ShowLooks(true, false, false);
    }
}

void StoreManager::onSelfSelect() {
    GameObject* alert = Alert();
    if (IsAvailable()) {
        Select();
    } else if (isRewardBasedSheep) {
        // A locked reward item changes nothing here; the unlock comes later through the ad's
        // callback.
        if (auto* parent = FindObjectOfType<storeParent>()) parent->startRewardAd(gameObject());
    } else if (isWinBasedSheep && alert && alert->activeSelf() &&
               PlayerPrefs::GetString("alert" + ItemName()) != kShowed) {
        UnlockWithWins();
    }
}

// The page container is the item's grandparent: pageParent → page → item.
static const GameObject* PageParentOf(const GameObject& item) {
    return item.parent() ? item.parent()->parent() : nullptr;
}

void StoreManager::Select() {
    ShowLooks(false, false, true);
    PlayerPrefs::SetString("currentSheep", ItemName());
    PlayIfSoundOn(clickSound.get());
    PlayerPrefs::SetString("selfAnimal", crntStrngName);
    if (const GameObject* pages = PageParentOf(*gameObject()))
        for (StoreManager* item : storeParent::ItemsOf(*pages)) {
            // The previously selected item is not remembered: each other item gets its look from
            // its own stored state.
            if (item == this) continue;
            const bool available = item->IsAvailable();
            item->ShowLooks(!available, available, false);
        }
}

// Relies on onSelfSelect having seen the active alert, which checkForRequirement raises when the
// wins suffice; the subtraction itself does not compare.
void StoreManager::UnlockWithWins() {
    PlayerPrefs::SetInt("tmpWin", PlayerPrefs::GetInt("tmpWin") - requiredWins);
    if (lockedObj) lockedObj->SetActive(false);
    if (unlockedObj) unlockedObj->SetActive(true);
    if (GameObject* alert = Alert()) alert->SetActive(false);
    // Stored before the refresh below, which includes this item: with 12 wins and a price of 5,
    // the 7 left would raise its alert again.
    PlayerPrefs::SetString("alert" + ItemName(), kShowed);
    if (const GameObject* pages = PageParentOf(*gameObject()))
        for (StoreManager* item : storeParent::ItemsOf(*pages))
            if (item->isWinBasedSheep) item->checkForRequirement();  // the wins left change every label
    // Must precede CheckAvailable, which counts the stored values.
    PlayerPrefs::SetString(ItemName(), kAvailable);
    PlayIfSoundOn(unlockSound.get());
    if (auto* parent = FindObjectOfType<storeParent>()) parent->CheckAvailable();
}

}  // namespace wl
