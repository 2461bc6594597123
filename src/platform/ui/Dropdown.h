#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"

namespace wl {

class Image;
class Text;

/// A button that shows the chosen option (text and picture) and, when tapped, a scrolling list
/// of all options to choose from: a tap on a row chooses it, a tap outside the list closes it.
class Dropdown : public Component {
    WL_COMPONENT(Dropdown)
public:
    struct OptionData {
        std::string text;
        SpriteRef image;
    };

    Dropdown();

    std::vector<OptionData> options;
    /// The chosen option's text and picture on the closed dropdown.
    Ref<Text> captionText;
    Ref<Image> captionImage;
    /// The open list: shown while open; the first object named "Content" below it (a scroll
    /// view's content, its parent the viewport) gets one row per option meanwhile.
    Ref<GameObject> list;
    /// One row: a button with "Item Label" (text) and "Item Image" (image); its height is the
    /// row height.
    const Prefab* itemTemplate = nullptr;
    /// Runs after the value changed, in order.
    std::vector<std::function<void()>> onValueChanged;
    /// Runs when the list opens.
    std::vector<std::function<void()>> onOpened;
    bool interactable = true;

    int value() const { return value_; }
    /// Chooses an option (clamped to the options); runs onValueChanged when it changed.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void ClearOptions();
    void AddOptions(const std::vector<OptionData>& more);
    /// Shows the chosen option on the closed dropdown.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const;

private:
    GameObject* Content() const;
    void BuildRows();
    void SelectOption(int option);

    int value_ = 0;
};

}  // namespace wl
