/*
 * A choice list whose rows exist only while it is open: Show copies the template once per option,
 * and Hide destroys the copies. Each row's button is bound to SelectOption, which closes the list
 * and sets the value; a changed value refreshes the caption and then tells the listeners.
 * ClearOptions, AddOptions and SetValueWithoutNotify leave the caption as it was, so
 * RefreshShownValue has to follow them.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace wl {

// Registered by name because a button calls its target through a method name; the rows rely on
// "SelectOption" with their index as the argument.
Dropdown::Dropdown() {
    RegisterMethod("Show", [this] { Show(); });
    RegisterMethod("Hide", [this] { Hide(); });
    RegisterMethodInt("SelectOption", [this](int option) { SelectOption(option); });
}

void Dropdown::SetValueWithoutNotify(int value) {
    // With three options, 7 becomes 2 and -1 becomes 0. The empty list needs its own case, since
    // an upper bound of -1 would lie below the lower one, which std::clamp does not permit.
    value_ = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int value) {
    const int before = value_;
    SetValueWithoutNotify(value);
    // Compared after clamping: with three options and 2 chosen, SetValue(9) changes nothing and
    // notifies nobody.
    if (value_ == before) return;
    RefreshShownValue();
    const auto listeners = onValueChanged;  // a listener may add listeners
    for (const auto& listener : listeners) listener();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
}

void Dropdown::RefreshShownValue() {
    // With no options the value is 0 but there is nothing at that index, so the caption is emptied
    // and the picture disabled.
    const OptionData* shown =
        value_ < static_cast<int>(options.size()) ? &options[static_cast<size_t>(value_)] : nullptr;
    if (Text* caption = captionText.get()) caption->text = shown ? shown->text : "";
    if (Image* picture = captionImage.get()) {
        picture->sprite = shown ? shown->image : nullptr;
        picture->set_enabled(shown && shown->image);
    }
}

bool Dropdown::IsExpanded() const { return list && list->activeSelf(); }

GameObject* Dropdown::Content() const { return list ? list->FindDeep("Content") : nullptr; }

void Dropdown::Show() {
    if (!interactable || !list || IsExpanded()) return;
    list->SetActive(true);
    BuildRows();
    const auto listeners = onOpened;
    for (const auto& listener : listeners) listener();
}

void Dropdown::Hide() {
    if (!list) return;
    if (GameObject* content = Content())
        for (const auto& row : content->children()) Destroy(row.get());
    list->SetActive(false);
}

void Dropdown::SelectOption(int option) {
    if (option < 0 || option >= static_cast<int>(options.size())) return;
    // Closed before the value changes, so listeners find the list shut. Picking the current option
    // also closes it, though SetValue then stops early.
    Hide();
    SetValue(option);
}

// One row per option, top down, with the chosen one in view and standing out.
void Dropdown::BuildRows() {
    GameObject* content = Content();
    if (!content || !itemTemplate) return;
    float rowHeight = 0;
    const int count = static_cast<int>(options.size());
    for (int option = 0; option < count; ++option) {
        GameObject* row = Instantiate(*itemTemplate, content);
        rowHeight = row->rectTransform().sizeDelta.y;
        row->name = "Item " + std::to_string(option);
        RectTransform& rect = row->rectTransform();
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        rect.sizeDelta.x = 0;
        // Offsets run down from the top edge, with half a row added: at a height of 40, the first
        // three rows sit at -20, -60 and -100.
        rect.anchoredPosition = {0, -(static_cast<float>(option) + 0.5f) * rowHeight};
        const OptionData& data = options[static_cast<size_t>(option)];
        if (GameObject* label = row->Find("Item Label"))
            if (auto* text = label->GetComponent<Text>()) text->text = data.text;
        if (GameObject* picture = row->Find("Item Image"))
            if (auto* image = picture->GetComponent<Image>()) image->sprite = data.image;
        if (auto* back = row->GetComponent<Image>(); back && option == value_) back->color = {0.86f, 0.93f, 1, 1};
        if (auto* button = row->GetComponent<Button>()) {
            // Operations copied from the template are dropped, so this selection is the only one a
            // click runs.
            button->onClick.clear();
            button->Bind(this, "SelectOption", option);
        }
    }
    RectTransform& area = content->rectTransform();
    area.anchorMin = {0, 1};
    area.anchorMax = {1, 1};
    area.pivot = {0.5f, 1};
    area.sizeDelta = {0, rowHeight * static_cast<float>(count)};
    // The chosen row sits at the top of the view, as far as the list lets it.
    const float viewHeight = content->parent() ? content->parent()->RectSize().y : 0;
    // How far the content can scroll: ten rows of 40 in a view of 200 leave 200. Option 3 then
    // scrolls by 120, while option 8 would need 320 and stops at 200. A list shorter than its view
    // stays at 0.
    const float room = std::max(0.0f, area.sizeDelta.y - viewHeight);
    area.anchoredPosition = {0, std::min(room, rowHeight * static_cast<float>(value_))};
}

}  // namespace wl
