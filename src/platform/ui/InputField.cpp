#include "platform/ui/InputField.h"

#include <unistr.h>

#include <algorithm>
#include <cstdint>

#include "platform/ui/Graphemes.h"
#include "platform/ui/Graphic.h"

namespace wl {

InputField::InputField() {
    RegisterMethod("ActivateInputField", [this] { ActivateInputField(); });
}

int InputField::characterCount() const { return Graphemes::Count(text_); }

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
    composition_.clear();
    anchor_ = caret_;
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Erase(size_t from, size_t to) {
    text_.erase(from, to - from);
    caret_ = anchor_ = from;
}

namespace {

// What of `utf8` can be typed: whole UTF-8 characters that are not control characters. A broken
// byte sequence (a browser hands SDL an emoji's first half alone as a character of its own) would
// make the stored name text that no other client can read.
std::string Typeable(std::string_view utf8) {
    std::string typed;
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    for (size_t at = 0; at < utf8.size();) {
        ucs4_t c = 0;
        const int length = u8_mbtoucr(&c, bytes + at, utf8.size() - at);
        if (length < 0) {
            ++at;
            continue;
        }
        if (c >= 0x20 && c != 0x7F) typed.append(utf8.substr(at, static_cast<size_t>(length)));
        at += static_cast<size_t>(length);
    }
    return typed;
}

}  // namespace

void InputField::Type(std::string_view utf8) {
    composition_.clear();
    std::string typed = Typeable(utf8);
    if (hasSelection()) Erase(std::min(caret_, anchor_), std::max(caret_, anchor_));
    typed.resize(RoomFor(typed));
    if (typed.empty()) return;
    text_.insert(caret_, typed);
    caret_ = anchor_ = caret_ + typed.size();
    Changed();
}

// How many bytes of `typed` go in at the caret: the longest start of it made of its whole
// characters that leaves the value within the limit. Counted on the joined value, so an accent or
// the second half of a flag that merges with the character before the caret adds no character.
size_t InputField::RoomFor(std::string_view typed) const {
    if (characterLimit <= 0) return typed.size();
    const auto fits = [&](size_t bytes) {
        const std::string joined = text_.substr(0, caret_) + std::string(typed.substr(0, bytes)) + text_.substr(caret_);
        return Graphemes::Count(joined) <= characterLimit;
    };
    // More typed characters never make fewer characters, so the longest fitting start is found
    // by halving.
    const std::vector<size_t> starts = Graphemes::Boundaries(typed);
    size_t low = 0, high = starts.size() - 1;
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (fits(starts[middle]))
            low = middle;
        else
            high = middle - 1;
    }
    return starts[low];
}

void InputField::SetComposition(std::string_view utf8, int cursor) {
    composition_ = std::string(utf8);
    compositionCursor_ = cursor;
    Update();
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
                Erase(Graphemes::Previous(text_, caret_), caret_);
            else
                return;
            Changed();
            return;
        case EditKey::Delete:
            if (hasSelection())
                Erase(std::min(caret_, anchor_), std::max(caret_, anchor_));
            else if (caret_ < text_.size())
                Erase(caret_, Graphemes::Next(text_, caret_));
            else
                return;
            Changed();
            return;
        case EditKey::Left:
            move(hasSelection() && !extendSelection ? std::min(caret_, anchor_) : Graphemes::Previous(text_, caret_));
            return;
        case EditKey::Right:
            move(hasSelection() && !extendSelection ? std::max(caret_, anchor_) : Graphemes::Next(text_, caret_));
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

std::string InputField::shownText() const {
    return composition_.empty() ? text_ : text_.substr(0, caret_) + composition_ + text_.substr(caret_);
}

void InputField::Update() {
    if (Text* shown = textComponent.get()) shown->text = shownText();
    if (Text* hint = placeholder.get()) hint->gameObject()->SetActive(text_.empty() && composition_.empty());
}

}  // namespace wl
