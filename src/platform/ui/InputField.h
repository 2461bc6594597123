#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace wl {

class Text;

/// Keys that edit the focused input field.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, SelectAll, Submit };

/// A one-line text input: a value in UTF-8, a caret and a selection, a length limit and a
/// placeholder shown while the value is empty. A tap on it focuses it (its Button runs
/// "ActivateInputField"); a press anywhere else lets it go. Typing reaches the focused field.
class InputField : public Component {
    WL_COMPONENT(InputField)
public:
    InputField();

    /// Shows the value (`text`, kept in step by the field).
    Ref<Text> textComponent;
    /// Shown while the value is empty.
    Ref<Text> placeholder;
    /// Longest value in characters; 0 means no limit.
    int characterLimit = 0;
    bool interactable = true;
    /// Runs with the new value after every change made by typing.
    std::vector<std::function<void(const std::string&)>> onValueChanged;

    const std::string& text() const { return text_; }
    /// Sets the value (cut to the limit), puts the caret at its end and clears the selection.
    void SetText(std::string value);
    /// Characters of the value as a reader counts them (grapheme clusters, not bytes).
    int characterCount() const;
    /// Text an input method is composing at the caret (not yet part of the value) and the
    /// cursor inside it in bytes; empty text ends the composition.
    void SetComposition(std::string_view utf8, int cursor);
    const std::string& composition() const { return composition_; }
    int compositionCursor() const { return compositionCursor_; }
    /// What the field shows: the value with the composition at the caret.
    std::string shownText() const;

    /// Caret and selection anchor as byte offsets into the value (always where characters start).
    size_t caretPosition() const { return caret_; }
    size_t selectionAnchor() const { return anchor_; }
    bool hasSelection() const { return caret_ != anchor_; }

    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();
    /// The field that takes typing now, or nullptr.
    static InputField* focused();

    /// Typed text (UTF-8) at the caret, replacing the selection; whole characters that pass the
    /// limit are dropped. Control characters are not typed. Ends a composition.
    void Type(std::string_view utf8);
    /// One editing key.
    void Edit(EditKey key, bool extendSelection = false);

    void Update() override;
    void OnDisable() override;

private:
    void Changed();
    void Erase(size_t from, size_t to);
    size_t RoomFor(std::string_view typed) const;

    std::string text_;
    size_t caret_ = 0;
    size_t anchor_ = 0;
    std::string composition_;
    int compositionCursor_ = 0;
    static inline Ref<InputField> focused_;
};

}  // namespace wl
