#include "battle/BattleManager.h"

#include "battle/Lanes.h"
#include "battle/SheepController.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {

SheepController* SheepAt(const GameObject& container, int index) {
    GameObject* child = container.GetChild(index);
    return child ? child->GetComponent<SheepController>() : nullptr;
}

// Every child before `index` loses its mark, whatever its side or contact.
void ClearMarksBefore(const GameObject& container, int index) {
    for (int i = 0; i < index; ++i)
        if (SheepController* sheep = SheepAt(container, i)) sheep->isLast = false;
}

// The container is child 1 of its lane object, which sits at the lane's horizontal position.
bool OnLeftmostLane(const GameObject& container) {
    const GameObject* lane = container.parent();
    return lane && LaneOfValue(lane->rectTransform().anchoredPosition.x) == 1;
}

}  // namespace

void BattleManager::CheckForWeight(const std::string& sheepTag, float weight, SheepController*) {
    if (!firstObj) firstObj = gameObject()->GetChild(0);
    if (sheepTag == "white") whiteSheepWeight += weight;
    if (sheepTag == "black") blackSheepWeight += weight;
    DecidePile();
    ShowComparison();
}

// Children run from the opponent's end to the player's end, so the last qualifying child is the
// newest player sheep in contact (player pushing) or the oldest opponent sheep (opponent pushing).
void BattleManager::DecidePile() {
    const GameObject& container = *gameObject();
    const bool whiteHeavier = whiteSheepWeight > blackSheepWeight;
    const bool blackHeavier = blackSheepWeight > whiteSheepWeight;
    const char* pusherTag = whiteHeavier ? "sPlayer" : "sEnemy";
    for (int i = 0; i < container.childCount(); ++i) {
        SheepController* sheep = SheepAt(container, i);
        if (!sheep || !sheep->isHited) continue;
        if (!whiteHeavier && !blackHeavier) {
            sheep->velocityValue = 0;
            continue;
        }
        sheep->velocityValue = whiteHeavier ? kPushSpeed : -kPushSpeed;
        if (i == 0) continue;
        if (sheep->CompareTag(pusherTag)) {
            ClearMarksBefore(container, i);
            sheep->isLast = true;
        } else {
            sheep->isLast = false;
        }
    }
}

void BattleManager::ShowComparison() {
    const GameObject& container = *gameObject();
    if (container.childCount() < kComparisonAt) return;
    int inContact = 0;
    for (int i = 0; i < container.childCount(); ++i)
        if (SheepController* sheep = SheepAt(container, i); sheep && sheep->isHited) ++inContact;
    if (inContact < kComparisonAt) return;
    if (!comparisonObject) {
        const Prefab* prefab = Resources::Load("Comparison");
        if (!prefab || !firstObj) return;
        GameObject* display = Instantiate(*prefab, firstObj.get());
        // Beside the front sheep, toward the field's middle on the leftmost lane: on its left it
        // would run off the canvas and under the pause button.
        display->rectTransform().anchoredPosition = {OnLeftmostLane(container) ? 55.0f : -55.0f, 0};
        display->rectTransform().localScale = {1, 1, 1};
        comparisonObject = display;
        pwText = display->GetChild(1)->GetComponent<Text>();
        ewText = display->GetChild(0)->GetComponent<Text>();
    }
    if (pwText) pwText->text = FloatToText(whiteSheepWeight);
    if (ewText) ewText->text = FloatToText(blackSheepWeight);
}

void BattleManager::ResteWeight() {
    whiteSheepWeight = 0;
    blackSheepWeight = 0;
    if (GameObject* display = comparisonObject.get()) Destroy(display);
    comparisonObject.reset();
}

}  // namespace wl
