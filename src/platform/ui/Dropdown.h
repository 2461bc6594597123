#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"

namespace wl {

class Image;
class Text;

/// A button that shows the chosen option (text and picture) and, when tapped, a list of all
/// options to choose from. The list shows as many options as it has row slots and pages through
/// the rest with its arrow buttons ("ScrollUp", "ScrollDown"); a tap on a row chooses it, a tap
/// outside the list closes it.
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
    /// The open list: a panel whose row slots ("Item 0" …) each have "Item Label" (text),
    /// "Item Image" (image) and a button; "Blocker" covers the rest of the screen.
    Ref<GameObject> list;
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
    /// The first option in the list's top row while open.
    int firstVisibleOption() const { return first_; }
    /// Scrolls the open list by whole rows (positive: further down the options).
    void ScrollRows(int rows);

private:
    void FillRows();
    void SelectRow(int row);
    int RowCount() const;

    int value_ = 0;
    int first_ = 0;
};

}  // namespace wl
