/*
 * Reads the sheep of a lane container into plain values for judging the field.
 */
#include "battle/LaneSheep.h"

#include "battle/SheepController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"

namespace wl {

void ForEachLaneSheep(const GameObject& container, const std::function<void(const LaneSheep&)>& visit) {
    for (const auto& child : container.children()) {
        const auto* sheep = child->GetComponent<SheepController>();
        const auto* body = child->GetComponent<Rigidbody2D>();
        if (!sheep || !body) continue;
        // Either tag marks the opponent's sheep; one with any other tag counts as the player's.
        const bool opponent = child->tag == "sEnemy" || child->tag == "SheepEnemy";
        visit({opponent, body->mass(), child->rectTransform().anchoredPosition.y, sheep->isHited});
    }
}

// Height −530 gives 1.5 and 490 gives 0.5; heights beyond these are not clamped.
float ClosenessToPlayerEnd(float y) { return 1.5f - (y + 530) / 1020; }

}  // namespace wl
