#include "app/ScriptTargets.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace wl {

namespace {

const GameObject* FindFloor(const GameObject& object) {
    for (const auto& child : object.children()) {
        if (child->tag == "ground") return child.get();
        if (const GameObject* below = FindFloor(*child)) return below;
    }
    return nullptr;
}

}  // namespace

Vector2 CanvasCentre(const GameObject& object) { return object.LocalToWorld().Apply(object.LocalRect().center()); }

std::optional<Vector2> LanePoint(const Engine& engine, long lane) {
    const GameObject* shine = engine.Find("Shine" + std::to_string(lane));
    if (!shine) return std::nullopt;
    const GameObject* floor = FindFloor(*shine);
    return CanvasCentre(floor ? *floor : *shine);
}

std::optional<Vector2> ButtonPoint(const Engine& engine, const std::string& operation) {
    std::optional<Vector2> point;
    engine.ForEachObject(
        [&](GameObject& object) {
            const Button* button = object.GetComponent<Button>();
            if (button && button->enabled() && button->IsInteractable() && button->OperationLabel() == operation)
                point = CanvasCentre(object);  // later in tree order is drawn on top
        },
        false);
    return point;
}

}  // namespace wl
