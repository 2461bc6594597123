/*
 * Drives an InputField through the input queue and the engine's frames, then checks the stored
 * value, the text shown, the caret and the placeholder. The scene's helpers queue an event and run
 * the frame that handles it, so a check can follow directly. A tap has to come first, since typing
 * goes nowhere until the field has focus. The limit and the editing keys work in characters as a
 * reader sees them, while the caret position is a byte offset.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Graphemes.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiFixture.h"

namespace wl::test {
namespace {

// A name field at the canvas centre, fed as the window feeds it: taps, typed text, editing keys.
struct FieldScene {
    // Members are initialised in this order and later ones use earlier ones: input is added to
    // engine, and field, shown and hint are made on or under box.
    Engine engine;
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    GameObject* box = MakeImage("Field", {0, 0}, {400, 80});
    InputField* field = box->AddComponent<InputField>();
    Text* shown = GameObject::Create("Text", box)->AddComponent<Text>();
    Text* hint = GameObject::Create("Placeholder", box)->AddComponent<Text>();

    explicit FieldScene(int limit) {
        box->GetComponent<Image>()->raycastTarget = true;
        // A tap gives focus by way of the button, whose click calls ActivateInputField on the
        // field.
        box->AddComponent<Button>()->Bind(field, "ActivateInputField");
        field->textComponent = shown;
        field->placeholder = hint;
        field->characterLimit = limit;
        Frame();
    }
    void Frame() { engine.Tick(1 / 60.f); }
    // Press and release go into separate frames, and the canvas point is converted because the
    // queue takes screen points.
    void Tap(Vector2 at) {
        input->QueuePointerDown(Camera::CanvasToScreen(at));
        Frame();
        input->QueuePointerUp(Camera::CanvasToScreen(at));
        Frame();
    }
    void Type(const std::string& text) {
        input->QueueText(text);
        Frame();
    }
    void Key(EditKey key, bool shift = false) {
        input->QueueEdit(key, shift);
        Frame();
    }
};

TEST(InputField, TakesTypingOnlyOnceTappedAndLetsGoOnATapElsewhere) {
    FieldScene s(16);
    s.Type("lost");
    EXPECT_EQ(s.field->text(), "") << "typing with no field focused goes nowhere";
    EXPECT_TRUE(s.hint->gameObject()->activeSelf()) << "the placeholder shows while the value is empty";
    s.Tap({0, 0});
    ASSERT_TRUE(s.field->isFocused());
    s.Type("Zoë");
    EXPECT_EQ(s.field->text(), "Zoë");
    EXPECT_EQ(s.shown->text, "Zoë");
    EXPECT_FALSE(s.hint->gameObject()->activeSelf());
    // The box is 80 high about y = 0, so it ends at y = 40 and this tap misses it.
    s.Tap({0, 400});
    EXPECT_FALSE(s.field->isFocused());
    s.Type("x");
    EXPECT_EQ(s.field->text(), "Zoë");
}

TEST(InputField, EditsWholeCharactersAndKeepsItsLimit) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, EditKey>> steps;  // text to type (or "" for the key)
        const char* value;
        int caretChars;
    } cases[] = {
        {"backspace takes a two-byte character whole", {{"Zoë", EditKey::Submit}, {"", EditKey::Backspace}}, "Zo", 2},
        {"backspace takes a four-byte character whole", {{"a🐑", EditKey::Submit}, {"", EditKey::Backspace}}, "a", 1},
        {"typing past the limit is dropped", {{"abcdef", EditKey::Submit}}, "abcd", 4},
        {"the limit counts characters, not bytes", {{"ëëëëë", EditKey::Submit}}, "ëëëë", 4},
        {"typing at the caret", {{"ac", EditKey::Submit}, {"", EditKey::Left}, {"b", EditKey::Submit}}, "abc", 2},
        {"delete after the caret",
         {{"aëc", EditKey::Submit}, {"", EditKey::Home}, {"", EditKey::Right}, {"", EditKey::Delete}},
         "ac",
         1},
        {"select all, then type over it",
         {{"old", EditKey::Submit}, {"", EditKey::SelectAll}, {"new", EditKey::Submit}},
         "new",
         3},
        {"the caret moves a character a key",
         {{"abcd", EditKey::Submit}, {"", EditKey::End}, {"", EditKey::Left}, {"", EditKey::Left}},
         "abcd",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldScene s(4);
        s.Tap({0, 0});
        for (const auto& [text, key] : c.steps) {
            // A step is either text or a key. When it has text its key is ignored, so the Submit
            // in those rows is a filler and is not sent.
            if (*text)
                s.Type(text);
            else
                s.Key(key);
        }
        EXPECT_EQ(s.field->text(), c.value);
        // Counting the characters in the bytes before the caret turns its byte offset into a
        // character position: after four two-byte ë the caret is at byte 8, character 4.
        EXPECT_EQ(Graphemes::Count(std::string_view(s.field->text()).substr(0, s.field->caretPosition())),
                  c.caretChars);
    }
    // Shift extends a selection, and backspace takes it whole.
    FieldScene s(0);
    s.Tap({0, 0});
    s.Type("Woolly Lanes");
    s.Key(EditKey::Left, true);
    s.Key(EditKey::Left, true);
    EXPECT_TRUE(s.field->hasSelection());
    s.Key(EditKey::Backspace);
    EXPECT_EQ(s.field->text(), "Woolly Lan");
    s.Type("\x01\n");
    EXPECT_EQ(s.field->text(), "Woolly Lan") << "control characters are not typed";
    // Broken UTF-8 (an emoji's first half alone, cut sequences, an overlong slash, a stray
    // continuation byte) is not typed either; the whole characters beside it are.
    s.Type("\xED\xA0\xBD!\xF0\x9F\xC0\xAF\x80\xC3\xA9");
    // Dropped are ED A0 BD, F0 9F, C0 AF and 80. What stays is the ! after the first three bytes
    // and the final C3 A9, which is é.
    EXPECT_EQ(s.field->text(), "Woolly Lan!\xC3\xA9");
}

// Each of these four strings is several code points that count as one character, so a limit
// counted in bytes or code points would cut them apart.
const std::string kFlag = "🇫🇷";
const std::string kFamily = "👨‍👩‍👧";
const std::string kAccented = "e\u0301";
const std::string kHangul = "\u1100\u1161\u11A8";
std::string As(int count) { return std::string(static_cast<size_t>(count), 'a'); }

TEST(InputField, TheLimitCountsWhatAPlayerSeesAsCharacters) {
    struct Case {
        const char* name;
        std::string typed;
        std::string stored;
    };
    const Case cases[] = {
        {"a flag as the sixteenth character", As(15) + kFlag, As(15) + kFlag},
        {"a flag as the seventeenth is left out whole", As(16) + kFlag, As(16)},
        {"a family as the fourteenth", As(13) + kFamily + "bc", As(13) + kFamily + "bc"},
        {"a family past the limit", As(15) + "b" + kFamily, As(15) + "b"},
        {"an accent on the sixteenth", As(15) + kAccented + "z", As(15) + kAccented},
        {"Hangul at the limit", As(15) + kHangul + kHangul, As(15) + kHangul},
    };
    // The family counts once however many bytes it has: 13 + 1 + 2 = 16, so "bc" still fits behind
    // it.
    for (const Case& c : cases) {
        FieldScene s(16);
        s.Tap({0, 0});
        s.Type(c.typed);
        EXPECT_EQ(s.field->text(), c.stored) << c.name;
    }
    // Typed one code point at a time, the flag's second half joins its first at the limit.
    FieldScene s(16);
    s.Tap({0, 0});
    s.Type(As(15));
    // The flag's halves are 4 bytes each. The first already makes sixteen characters and the
    // second leaves the count at sixteen, so the limit must be judged on the resulting text, not
    // on whether the field is already full.
    s.Type(kFlag.substr(0, 4));
    s.Type(kFlag.substr(4));
    EXPECT_EQ(s.field->text(), As(15) + kFlag);
    // Backspace takes the whole family.
    s.field->SetText(As(3) + kFamily);
    s.Key(EditKey::Backspace);
    EXPECT_EQ(s.field->text(), As(3));
}

TEST(InputField, AnInputMethodsCompositionShowsAtTheCaretUntilItIsCommitted) {
    FieldScene s(16);
    s.Tap({0, 0});
    s.input->QueueComposition("やま", 3);
    s.Frame();
    EXPECT_EQ(s.field->text(), "");  // not part of the value yet
    EXPECT_EQ(s.shown->text, "やま");
    EXPECT_FALSE(s.hint->gameObject()->activeSelf());
    // Typed text is the commit: it ends the composition and enters the value.
    s.Type("山");
    EXPECT_EQ(s.field->composition(), "");
    EXPECT_EQ(s.field->text(), "山");
    // Inside the value, the composition sits at the caret.
    s.Type("ab");
    s.Key(EditKey::Left);
    s.input->QueueComposition("た", 3);
    s.Frame();
    // The caret stands between a and b, so the text shown is the value up to the caret, the
    // composition, then the rest. The value itself stays 山ab, which shows again once the
    // composition is given up.
    EXPECT_EQ(s.shown->text, "山aたb");
    s.input->QueueComposition("", 0);  // given up
    s.Frame();
    EXPECT_EQ(s.shown->text, "山ab");
}

}  // namespace
}  // namespace wl::test
