#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace wl {

class SheepController;
class Text;

/// The weight contest of one lane: sums the weights of each side's sheep that have come into
/// contact and, after every registration, sets every sheep in contact to push toward the lighter
/// side's end (or to stand still), marks the pushing side's last sheep and, once the pile is big,
/// shows both sums.
class BattleManager final : public Component {
    WL_COMPONENT(BattleManager)
public:
    /// Speed of a pile in contact, world units per second.
    static constexpr float kPushSpeed = 0.35f;
    /// Children in contact (and children at all) from which the sums are shown.
    static constexpr int kComparisonAt = 6;

    /// Weights registered in this bout by the player's and by the opponent's sheep.
    float whiteSheepWeight = 0;
    float blackSheepWeight = 0;
    /// The container's child 0 at a registration; parent of the comparison display.
    Ref<GameObject> firstObj;
    /// The display of both sums, a copy of "Comparison"; absent until the pile is big.
    Ref<GameObject> comparisonObject;
    /// The player's sum (child 1 of the display) and the opponent's (child 0).
    Ref<Text> pwText;
    Ref<Text> ewText;

    /// Registers a sheep's weight for "white" (player) or "black" (opponent) and re-decides the pile.
    void CheckForWeight(const std::string& sheepTag, float weight, SheepController* sc);
    /// Ends the bout: both sums back to 0, the display goes.
    void ResteWeight();

private:
    void DecidePile();
    void ShowComparison();
};

}  // namespace wl
