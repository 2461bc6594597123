#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace wl {

/// What a button's click runs: a named operation of a component (so scripts and dumps can see it).
struct ButtonAction {
    Ref<Component> target;
    std::string method;
    int argument = 0;
    bool hasArgument = false;
    /// "OnPauseClick" or "OnEmojiShow(2)".
    std::string Label() const;
};

/// A pressable widget. Needs a Graphic (usually an Image) on the same object for its hit area.
class Button final : public Component {
    WL_COMPONENT(Button)
public:
    bool interactable = true;
    /// The named operations that run on click, in order.
    std::vector<ButtonAction> onClick;
    /// Extra plain listeners (e.g. a click sound), run after the operations.
    std::vector<std::function<void()>> listeners;

    /// Binds the click to `method` of `target`.
    Button* Bind(Component* target, const std::string& method);
    Button* Bind(Component* target, const std::string& method, int argument);
    /// The label of the first operation ("" when none).
    std::string OperationLabel() const;
    /// True when interactable and no parent fadeable group forbids interaction.
    bool IsInteractable() const;
    /// Runs the click now.
    void Click();
};

}  // namespace wl
