/*
 * Runs a click in two stages: the named operations on components, then the plain listeners. Bind
 * appends to the operations, so a caller that wants a single one clears `onClick` first. Click
 * does not consult IsInteractable; that is left to its caller.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Graphic.h"

namespace wl {

std::string ButtonAction::Label() const { return hasArgument ? method + "(" + std::to_string(argument) + ")" : method; }

Button* Button::Bind(Component* target, const std::string& method) {
    onClick.push_back({Ref<Component>(target), method, 0, false});
    return this;
}

Button* Button::Bind(Component* target, const std::string& method, int argument) {
    onClick.push_back({Ref<Component>(target), method, argument, true});
    return this;
}

std::string Button::OperationLabel() const { return onClick.empty() ? std::string() : onClick.front().Label(); }

bool Button::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at the button's own object, and one enabled group that forbids interaction
    // is enough. Disabled groups are passed over.
    for (const GameObject* o = gameObject(); o; o = o->parent())
        if (const auto* group = o->GetComponent<CanvasGroup>(); group && group->enabled() && !group->interactable)
            return false;
    return true;
}

void Button::Click() {
    // Copies: a handler may rebind this button or replace its listeners while they run.
    const std::vector<ButtonAction> actions = onClick;
    const std::vector<std::function<void()>> extra = listeners;
    // Each target is resolved just before its call, and one that yields null is skipped.
    // Operations bound without an argument pass 0.
    for (const ButtonAction& action : actions)
        if (Component* target = action.target.get()) target->CallMethod(action.method, action.argument);
    for (const auto& listener : extra) listener();
}

}  // namespace wl
