#pragma once
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Sprite.h"

// The widgets every screen of the game is built from, so the home screen, the store, the
// leaderboard and the prompts look like one game. Sizes and positions are canvas units (the
// canvas is 720 x 1280, origin at its centre, y up); positions are anchored to the parent's centre.
namespace wl {

class Covering;

class Animator;
class Button;
class Component;
class GameObject;
class Image;
class Text;

namespace kit {

// --- palette: dark plum ink on cream, one colour per kind of action ---------------------------

inline constexpr Color kInk{0.23f, 0.16f, 0.25f, 1};
inline constexpr Color kMutedInk{0.45f, 0.40f, 0.50f, 1};
inline constexpr Color kCream{1, 0.976f, 0.933f, 1};
inline constexpr Color kLilac{0.93f, 0.92f, 0.965f, 1};
inline constexpr Color kShade{0.08f, 0.05f, 0.12f, 0.72f};
inline constexpr Color kGo{0.35f, 0.77f, 0.40f, 1};       // play, confirm, watch
inline constexpr Color kCalm{0.29f, 0.56f, 0.89f, 1};     // sound, settings, navigation
inline constexpr Color kSun{0.98f, 0.70f, 0.22f, 1};      // store, rewards, rating
inline constexpr Color kBerry{0.78f, 0.38f, 0.75f, 1};    // social: login, share, profile
inline constexpr Color kDanger{0.91f, 0.36f, 0.36f, 1};   // leave, log out, errors
inline constexpr Color kNeutral{0.80f, 0.78f, 0.84f, 1};  // no thanks, close

// --- font sizes ---------------------------------------------------------------------------------

inline constexpr int kTitleFont = 60;    // a screen's or popup's title
inline constexpr int kHeadingFont = 38;  // a section inside a popup
inline constexpr int kButtonFont = 34;   // captions of wide buttons
inline constexpr int kBodyFont = 28;     // running text
inline constexpr int kSmallFont = 22;    // captions under round buttons, fine print

/// Seconds the "back" animation of a popup frame takes; well inside the 0.5 s its callers wait.
inline constexpr float kPopupCloseSeconds = 0.25f;

// --- building blocks ----------------------------------------------------------------------------

/// A plain object of `size` at `position`.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 size, Vector2 position = {0, 0});
/// An image widget on `object` showing `sprite`, stretched over its rectangle (a plain colour
/// rectangle when null).
Image* Picture(GameObject* object, const SpriteRef& sprite, Color color = Color::White());
/// A text widget on a new child `name`.
Text* Label(GameObject* parent, const std::string& name, const std::string& line, int fontSize, Vector2 size,
            Vector2 position, Color color = kInk, bool bold = false);
/// The label fits its box as a name (one line, shrunk, then cut with "…") / as a number (one
/// line, shrunk as far as it takes). Labels are titles and bodies otherwise (wrapped, shrunk when
/// too tall).
Text* AsName(Text* text);
Text* AsNumber(Text* text);
/// A big bold title with a soft outline, readable over the meadow and over panels alike.
Text* Title(GameObject* parent, const std::string& line, Vector2 position, int fontSize = kTitleFont,
            Color color = Color::White());
/// How much of the panel's and the button's pictures keeps its size when they are sliced.
inline constexpr float kPanelSlice = 30;
inline constexpr float kButtonSlice = 34;
/// `image` drawn sliced: its picture's outer `border` keeps its size, so round corners stay round.
Image* Sliced(Image* image, float border);
/// A rounded panel on `object`, tinted.
Image* Panel(GameObject* object, Color tint = kCream);
/// A full-screen dim layer that catches every press, so nothing below it reacts.
GameObject* Overlay(const std::string& name, GameObject* parent);
/// Puts `object` on the covering layer while it is active (see Covering): the back key presses
/// `close` when it may be pressed, as the player would (no `close`: back is swallowed); the game
/// under it stands still while `holds` says so (empty: never).
Covering* CoverWith(GameObject* object, GameObject* close, std::function<bool()> holds = {});

// --- buttons ------------------------------------------------------------------------------------

/// A wide button whose click runs `method` of `target`: a caption, and an icon at its left when
/// given. Child 0 is "Text" (the caption); with an icon, child 1 is "Icon".
GameObject* WideButton(GameObject* parent, const std::string& name, Vector2 size, Vector2 position, Color tint,
                       const std::string& caption, const SpriteRef& icon, Component* target, const std::string& method);
/// A round button with an icon (child 0 "Icon"), and a caption below it when `caption` is set.
/// A light button's caption in dark ink, without the dark outline that keeps white captions
/// readable (dark on dark smears). Returns the button.
GameObject* InkCaption(GameObject* button);
GameObject* RoundButton(GameObject* parent, const std::string& name, float side, Vector2 position, Color tint,
                        const SpriteRef& icon, Component* target, const std::string& method,
                        const std::string& caption = "");
/// A round close button with a cross, for a popup's panel corner.
GameObject* CloseButton(GameObject* panel, Component* target, const std::string& method);

// --- popups -------------------------------------------------------------------------------------

/// The parts of a popup: the root (a full-screen dim layer, what is opened and closed), its
/// child 0 "pop" (carries the frame's animator) and "pop"'s child 0 "Panel" (the visible card,
/// child 0 of which is the title).
struct PopupParts {
    GameObject* root = nullptr;
    GameObject* frame = nullptr;
    GameObject* panel = nullptr;
};

/// A popup, closed (inactive). Each time it opens its frame grows into place; the trigger "back"
/// on the frame's animator shrinks and fades it out within kPopupCloseSeconds, after which the
/// caller deactivates the root.
PopupParts Popup(const std::string& name, GameObject* parent, const std::string& title, Vector2 panelSize);
/// The animator of a popup frame ("back" shrinks and fades it out), added to `frame`.
Animator* AddPopupAnimator(GameObject* frame);
/// Lets buttons open and close a popup that no controller looks after: adds the operations
/// "Open" + its name and "Close" + its name (closing plays the frame's "back" animation first).
Component* PopupSwitch(const PopupParts& popup);

// --- rows and switches --------------------------------------------------------------------------

/// A list row: a light strip with `caption` at its left and `value` at its right (child 0 the
/// caption, child 1 the value), so a column of them reads like a table.
GameObject* ListRow(GameObject* parent, const std::string& name, Vector2 size, Vector2 position,
                    const std::string& caption, const std::string& value);
/// A toggle: a caption at the left and a switch at the right whose click runs `method` of
/// `target`. The knob follows `isOn` every frame, so it shows the truth whoever changes it.
GameObject* Toggle(GameObject* parent, const std::string& name, Vector2 size, Vector2 position,
                   const std::string& caption, std::function<bool()> isOn, Component* target,
                   const std::string& method);

/// Spreads the children of `row` evenly along x, `spacing` apart, centred on the row.
void SpreadRow(GameObject* row, float spacing);

/// A spinner: a ring that turns on its own (a Rotate component).
GameObject* Spinner(GameObject* parent, const std::string& name, float side, Vector2 position,
                    Color color = Color::White());

}  // namespace kit
}  // namespace wl
