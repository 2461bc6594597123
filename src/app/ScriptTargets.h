#pragma once
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace wl {

class Engine;
class GameObject;

/// The centre of an object's rectangle on the screen's canvas (canvas units, origin at the centre,
/// y up), where banners may have fitted the layout into the rest of the screen: where a finger taps.
Vector2 CanvasCentre(const GameObject& object);
/// Where `lane N` taps: the centre of the lane's floor (the descendant of "ShineN" tagged
/// "ground"), or of the lane object itself when it has no floor. None when there is no such lane.
std::optional<Vector2> LanePoint(const Engine& engine, long lane);
/// Where `click OPERATION` taps: the centre of the top-most (last drawn) active, interactable
/// button whose click runs `operation`. None when there is no such button.
std::optional<Vector2> ButtonPoint(const Engine& engine, const std::string& operation);
/// The points `lane N` and `click OPERATION` would tap now, for drivers outside the game (the
/// browser test): {"lanes": {"1": [x, y], ...}, "buttons": {"OPERATION": [x, y], ...}}.
std::string ScriptTargetsJson(const Engine& engine);

}  // namespace wl
