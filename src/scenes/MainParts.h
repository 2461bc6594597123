#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Sprite.h"
#include "scenes/UiKit.h"

// The pieces the match scene is built from, shared by its builder files.
namespace wl {

class BattleSide;
class GameObject;
class Image;

namespace mainscene {

using kit::Box;
using kit::Picture;

/// The backdrop, the end zones and "BattleField" with the five lanes and the opponent's spawn
/// points; returns "BattleField".
GameObject* BuildField(GameObject* canvas);
/// "PlayerShineContainer" and "EnemyShineContainer" with their five lane markers.
void BuildLaneMarkers(GameObject* canvas);
/// The player's side: "PlayerSide" with its "bg" strip, life bar and three slots.
void BuildPlayerSide(GameObject* canvas, GameObject* battleField);
/// The opponent's side: "EnemySide" with its "bg" strip, life bar and slot.
void BuildEnemySide(GameObject* canvas);
/// The outage alert "noNetAlert" of `size` that slides in from the top to `shownY`.
void BuildNoNetAlert(GameObject* canvas, float shownY, Vector2 size = {460, 110});

}  // namespace mainscene
}  // namespace wl
