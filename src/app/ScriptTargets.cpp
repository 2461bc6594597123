/*
 * Finds where a scripted tap should land by searching the scene as it stands at the call. Lanes
 * are found by object name and tag, buttons by their operation label, and both give their point
 * through CanvasCentre, so the results share one coordinate space. Nothing is cached, so a point
 * holds only until the layout changes.
 */
#include "app/ScriptTargets.h"

#include <nlohmann/json.hpp>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/SafeArea.h"
#include "platform/ui/Button.h"

namespace wl {

namespace {

// Searches depth first: a child's whole subtree comes before its next sibling, and the first match
// wins. The starting object's own tag is not tested.
const GameObject* FindFloor(const GameObject& object) {
    for (const auto& child : object.children()) {
        if (child->tag == "ground") return child.get();
        if (const GameObject* below = FindFloor(*child)) return below;
    }
    return nullptr;
}

// Every active, interactable button with its operation, in tree order.
void ForEachClickable(const Engine& engine, const std::function<void(const std::string&, const GameObject&)>& visit) {
    engine.ForEachObject(
        [&](GameObject& object) {
            const Button* button = object.GetComponent<Button>();
            if (button && button->enabled() && button->IsInteractable()) visit(button->OperationLabel(), object);
        },
        false);
}

}  // namespace

Vector2 CanvasCentre(const GameObject& object) { return SafeArea::ScreenCentre(object); }

std::optional<Vector2> LanePoint(const Engine& engine, long lane) {
    const GameObject* shine = engine.Find("Shine" + std::to_string(lane));
    if (!shine) return std::nullopt;
    const GameObject* floor = FindFloor(*shine);
    return CanvasCentre(floor ? *floor : *shine);
}

std::optional<Vector2> ButtonPoint(const Engine& engine, const std::string& operation) {
    std::optional<Vector2> point;
    ForEachClickable(engine, [&](const std::string& label, const GameObject& object) {
        if (label == operation) point = CanvasCentre(object);  // later in tree order is drawn on top
    });
    return point;
}

std::string ScriptTargetsJson(const Engine& engine) {
    nlohmann::json lanes = nlohmann::json::object(), buttons = nlohmann::json::object();
    const auto json = [](Vector2 at) { return nlohmann::json::array({at.x, at.y}); };
    // Lanes that do not exist are left out, so a scene without any gives an empty "lanes" object.
    for (long lane = 1; lane <= 5; ++lane)
        if (const auto at = LanePoint(engine, lane)) lanes[std::to_string(lane)] = json(*at);
    ForEachClickable(engine, [&](const std::string& label, const GameObject& object) {
        // A label used twice keeps the later button, the same one ButtonPoint picks.
        if (!label.empty()) buttons[label] = json(CanvasCentre(object));
    });
    return nlohmann::json{{"lanes", lanes}, {"buttons", buttons}}.dump();
}

}  // namespace wl
