#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/ui/Graphic.h"

namespace wl {

namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

int Utf8::Count(std::string_view text) {
    return static_cast<int>(std::ranges::count_if(text, [](char c) { return !IsContinuation(c); }));
}

size_t Utf8::Previous(std::string_view text, size_t at) {
    if (at == 0) return 0;
    size_t i = std::min(at, text.size()) - 1;
    while (i > 0 && IsContinuation(text[i]) && at - i < 4) --i;
    return i;
}

size_t Utf8::Next(std::string_view text, size_t at) {
    if (at >= text.size()) return text.size();
    size_t i = at + 1;
    while (i < text.size() && IsContinuation(text[i]) && i - at < 4) ++i;
    return i;
}

InputField::InputField() {
    RegisterMethod("ActivateInputField", [this] { ActivateInputField(); });
}

int InputField::characterCount() const { return Utf8::Count(text_); }

void InputField::SetText(std::string value) {
    text_.clear();
    caret_ = anchor_ = 0;
    Type(value);  // the same limit and filtering as typing
    Update();
}

bool InputField::isFocused() const { return focused_.get() == this; }

InputField* InputField::focused() {
    InputField* field = focused_.get();
    return field && field->isActiveAndEnabled() ? field : nullptr;
}

void InputField::ActivateInputField() {
    if (!interactable) return;
    focused_ = this;
    anchor_ = 0;  // a tap selects the whole value, ready to be typed over
    caret_ = text_.size();
}

void InputField::DeactivateInputField() {
    if (isFocused()) focused_.reset();
    anchor_ = caret_;
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Erase(size_t from, size_t to) {
    text_.erase(from, to - from);
    caret_ = anchor_ = from;
}

void InputField::Type(std::string_view utf8) {
    std::string typed;
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) typed += c;
    if (hasSelection()) Erase(std::min(caret_, anchor_), std::max(caret_, anchor_));
    if (characterLimit > 0) {
        const int room = std::max(0, characterLimit - characterCount());
        size_t end = 0;
        for (int i = 0; i < room && end < typed.size(); ++i) end = Utf8::Next(typed, end);
        typed.resize(end);
    }
    if (typed.empty()) return;
    text_.insert(caret_, typed);
    caret_ = anchor_ = caret_ + typed.size();
    Changed();
}

void InputField::Edit(EditKey key, bool extendSelection) {
    const auto move = [&](size_t to) {
        caret_ = to;
        if (!extendSelection) anchor_ = to;
    };
    switch (key) {
        case EditKey::Backspace:
            if (hasSelection())
                Erase(std::min(caret_, anchor_), std::max(caret_, anchor_));
            else if (caret_ > 0)
                Erase(Utf8::Previous(text_, caret_), caret_);
            else
                return;
            Changed();
            return;
        case EditKey::Delete:
            if (hasSelection())
                Erase(std::min(caret_, anchor_), std::max(caret_, anchor_));
            else if (caret_ < text_.size())
                Erase(caret_, Utf8::Next(text_, caret_));
            else
                return;
            Changed();
            return;
        case EditKey::Left:
            move(hasSelection() && !extendSelection ? std::min(caret_, anchor_) : Utf8::Previous(text_, caret_));
            return;
        case EditKey::Right:
            move(hasSelection() && !extendSelection ? std::max(caret_, anchor_) : Utf8::Next(text_, caret_));
            return;
        case EditKey::Home: move(0); return;
        case EditKey::End: move(text_.size()); return;
        case EditKey::SelectAll:
            anchor_ = 0;
            caret_ = text_.size();
            return;
        case EditKey::Submit: DeactivateInputField(); return;
    }
}

void InputField::Changed() {
    Update();
    const std::string value = text_;  // a listener may change the field
    for (const auto& listener : onValueChanged) listener(value);
}

void InputField::Update() {
    if (Text* shown = textComponent.get()) shown->text = text_;
    if (Text* hint = placeholder.get()) hint->gameObject()->SetActive(text_.empty());
}

}  // namespace wl
