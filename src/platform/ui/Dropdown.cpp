#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/ui/Graphic.h"

namespace wl {

Dropdown::Dropdown() {
    RegisterMethod("Show", [this] { Show(); });
    RegisterMethod("Hide", [this] { Hide(); });
    RegisterMethod("ScrollUp", [this] { ScrollRows(-RowCount()); });
    RegisterMethod("ScrollDown", [this] { ScrollRows(RowCount()); });
    RegisterMethodInt("SelectRow", [this](int row) { SelectRow(row); });
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int value) {
    const int before = value_;
    SetValueWithoutNotify(value);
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
    const OptionData* shown =
        value_ < static_cast<int>(options.size()) ? &options[static_cast<size_t>(value_)] : nullptr;
    if (Text* caption = captionText.get()) caption->text = shown ? shown->text : "";
    if (Image* picture = captionImage.get()) {
        picture->sprite = shown ? shown->image : nullptr;
        picture->set_enabled(shown && shown->image);
    }
}

int Dropdown::RowCount() const {
    GameObject* panel = list.get();
    if (!panel) return 0;
    int rows = 0;
    while (panel->Find("Item " + std::to_string(rows))) ++rows;
    return rows;
}

bool Dropdown::IsExpanded() const { return list && list->activeSelf(); }

void Dropdown::Show() {
    if (!interactable || !list) return;
    // Open on the page that holds the chosen option.
    const int rows = std::max(1, RowCount());
    first_ = value_ / rows * rows;
    list->SetActive(true);
    FillRows();
    const auto listeners = onOpened;
    for (const auto& listener : listeners) listener();
}

void Dropdown::Hide() {
    if (list) list->SetActive(false);
}

void Dropdown::ScrollRows(int rows) {
    const int count = static_cast<int>(options.size());
    const int page = std::max(1, RowCount());
    first_ = std::clamp(first_ + rows, 0, std::max(0, count - page));
    FillRows();
}

void Dropdown::SelectRow(int row) {
    const int option = first_ + row;
    if (option < 0 || option >= static_cast<int>(options.size())) return;
    Hide();
    SetValue(option);
}

void Dropdown::FillRows() {
    GameObject* panel = list.get();
    if (!panel) return;
    for (int row = 0;; ++row) {
        GameObject* slot = panel->Find("Item " + std::to_string(row));
        if (!slot) break;
        const int option = first_ + row;
        const bool used = option < static_cast<int>(options.size());
        slot->SetActive(used);
        if (!used) continue;
        const OptionData& data = options[static_cast<size_t>(option)];
        if (GameObject* label = slot->Find("Item Label"))
            if (auto* text = label->GetComponent<Text>()) text->text = data.text;
        if (GameObject* picture = slot->Find("Item Image"))
            if (auto* image = picture->GetComponent<Image>()) image->sprite = data.image;
        // The chosen option stands out.
        if (auto* back = slot->GetComponent<Image>())
            back->color = option == value_ ? Color{0.86f, 0.93f, 1, 1} : Color::White();
    }
}

}  // namespace wl
