/*
 * Builds the shared widgets by composition: Box makes a placed object, Picture and Label put an
 * image or text on it, and the buttons, popups, rows and switches combine these. Clicks are bound
 * by method name to a target component. Three private components add behaviour over time: one
 * replays a popup's opening, one opens and closes it, one mirrors a switch's value. Closing fires
 * the frame's "back" trigger, waits for the animation and then deactivates the root; the next
 * activation resets the frame.
 */
#include "scenes/UiKit.h"

#include "art/HomeArt.h"
#include "art/Pictures.h"
#include "frontend/Rotate.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/core/Covering.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace wl::kit {

namespace {

// Grows a popup's frame into place each time the popup opens, and undoes what a "back"
// animation left behind (shrunk and faded out).
class PopupFrame : public Component {
    WL_COMPONENT(PopupFrame)
public:
    void OnEnable() override {
        // A scale tween still running on the frame would fight the opening one, so it is dropped
        // before the start values are set.
        Tweens::Kill(gameObject());
        if (auto* group = GetComponent<CanvasGroup>()) group->alpha = 1;
        rectTransform().localScale = {0.85f, 0.85f, 1};
        // OutBack overshoots full size a little before settling on it.
        Tweens::Scale(gameObject(), {1, 1, 1}, 0.22f)->SetEase(Ease::OutBack)->SetUpdate(true);
    }
};

// Keeps a switch's knob and colour in step with the value it shows.
class ToggleLook : public Component {
    WL_COMPONENT(ToggleLook)
public:
    std::function<bool()> isOn;
    Ref<Image> track;
    Ref<GameObject> knob;
    // Distance of the knob from the track's centre, to the right when on and to the left when off.
    float travel = 0;

    void Update() override {
        // An empty `isOn` reads as off.
        const bool on = isOn && isOn();
        if (Image* image = track.get()) image->color = on ? kGo : kNeutral;
        if (GameObject* k = knob.get()) k->rectTransform().anchoredPosition.x = on ? travel : -travel;
    }
};

// Opens and closes a popup from its buttons.
class PopupToggle : public Component {
    WL_COMPONENT(PopupToggle)
public:
    // The method names come from the popup's name: "Rules" gives "OpenRules" and "CloseRules".
    // Registering them in the constructor makes them available while the popup is still inactive.
    explicit PopupToggle(const std::string& popupName) {
        RegisterMethod("Open" + popupName, [this] { gameObject()->SetActive(true); });
        RegisterMethod("Close" + popupName, [this] { StartCoroutine(Close()); });
    }

private:
    Routine Close() {
        // Relies on the frame being the root's first child, as Popup builds it. Without a frame or
        // an animator the popup still closes, only without the animation.
        if (GameObject* frame = gameObject()->GetChild(0))
            if (auto* animator = frame->GetComponent<Animator>()) animator->SetTrigger("back");
        // The wait equals the length of the "back" tweens; deactivating the root at once would
        // hide the popup before they could be seen.
        co_await WaitSeconds{kPopupCloseSeconds};
        gameObject()->SetActive(false);
    }
};

Text* OutlinedLabel(GameObject* parent, const std::string& name, const std::string& line, int fontSize, Vector2 size,
                    Vector2 position) {
    Text* text = Label(parent, name, line, fontSize, size, position, Color::White(), true);
    text->gameObject()->AddComponent<Outline>()->effectColor = {0.1f, 0.05f, 0.15f, 0.45f};
    return text;
}

}  // namespace

Image* Sliced(Image* image, float border) {
    image->type = Image::Type::Sliced;
    image->sliceBorder = border;
    return image;
}

GameObject* Box(const std::string& name, GameObject* parent, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::Create(name, parent);
    object->rectTransform().sizeDelta = size;
    object->rectTransform().anchoredPosition = position;
    return object;
}

// raycastTarget is left at its default here; callers whose picture must catch presses set it
// themselves.
Image* Picture(GameObject* object, const SpriteRef& sprite, Color color) {
    auto* image = object->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

Text* AsName(Text* text) {
    text->fit = TextFit::Line;
    return text;
}

Text* AsNumber(Text* text) {
    text->fit = TextFit::Number;
    return text;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& line, int fontSize, Vector2 size,
            Vector2 position, Color color, bool bold) {
    auto* text = Box(name, parent, size, position)->AddComponent<Text>();
    text->text = line;
    text->fontSize = fontSize;
    text->color = color;
    text->bold = bold;
    return text;
}

Text* Title(GameObject* parent, const std::string& line, Vector2 position, int fontSize, Color color) {
    Text* text = Label(parent, "Title", line, fontSize, {640, fontSize * 1.5f}, position, color, true);
    auto* outline = text->gameObject()->AddComponent<Outline>();
    // Only exact white gets the strong outline (alpha 0.85); any other colour gets a faint one
    // (0.2).
    outline->effectColor = {0.2f, 0.1f, 0.25f, color == Color::White() ? 0.85f : 0.2f};
    outline->effectDistance = {3, -3};
    return text;
}

// Sliced, so their round corners stay round at any size.
Image* Panel(GameObject* object, Color tint) { return Sliced(Picture(object, art::PanelBack(), tint), kPanelSlice); }

Covering* CoverWith(GameObject* object, GameObject* close, std::function<bool()> holds) {
    auto* cover = object->AddComponent<Covering>();
    cover->holdsGame = std::move(holds);
    if (!close) return cover;
    // Held as a Ref, since the button may be gone by the time back is pressed. In that case, or if
    // `close` has no Button, back does nothing.
    Ref<Button> button(close->GetComponent<Button>());
    cover->onBack = [button] {
        if (Button* b = button.get(); b && b->isActiveAndEnabled() && b->IsInteractable()) b->Click();
    };
    return cover;
}

GameObject* Overlay(const std::string& name, GameObject* parent) {
    GameObject* overlay = GameObject::Create(name, parent);
    overlay->rectTransform().StretchToParent();
    Picture(overlay, art::SolidWhite(), kShade)->raycastTarget = true;
    return overlay;
}

GameObject* WideButton(GameObject* parent, const std::string& name, Vector2 size, Vector2 position, Color tint,
                       const std::string& caption, const SpriteRef& icon, Component* target,
                       const std::string& method) {
    GameObject* button = Box(name, parent, size, position);
    Sliced(Picture(button, art::ButtonBack(), tint), kButtonSlice)->raycastTarget = true;
    button->AddComponent<Button>()->Bind(target, method);
    // The icon's centre is 0.95 icon sides from the left edge, so its right side is at 1.45, where
    // the caption's inset begins. A 400 x 100 button has a 55 icon ending at -120.25 and a caption
    // from -104.25 to 184; without an icon the caption runs from -184 to 184.
    const float iconSide = size.y * 0.55f;
    constexpr float kInset = 16;  // between the button's edge, the icon and the caption
    // The caption has the room right of the icon (all of the button without one), on one line.
    const float captionLeft = icon ? -size.x / 2 + iconSide * 1.45f + kInset : -size.x / 2 + kInset;
    const float captionRight = size.x / 2 - kInset;
    // Created before the icon, so the caption is child 0 with or without one. The font size is cut
    // to a whole number: a height of 80 gives 28.
    AsName(OutlinedLabel(button, "Text", caption, static_cast<int>(size.y * 0.36f),
                         {captionRight - captionLeft, size.y}, {(captionLeft + captionRight) / 2, 4}));
    if (icon) Picture(Box("Icon", button, {iconSide, iconSide}, {-size.x / 2 + iconSide * 0.95f, 4}), icon);
    return button;
}

GameObject* InkCaption(GameObject* button) {
    // Expects a button from WideButton, whose caption is named "Text" and has an Outline;
    // RoundButton names its caption "Caption".
    GameObject* caption = button->Find("Text");
    caption->GetComponent<Text>()->color = kInk;
    caption->GetComponent<Outline>()->set_enabled(false);
    return button;
}

GameObject* RoundButton(GameObject* parent, const std::string& name, float side, Vector2 position, Color tint,
                        const SpriteRef& icon, Component* target, const std::string& method,
                        const std::string& caption) {
    GameObject* button = Box(name, parent, {side, side}, position);
    Picture(button, art::RoundButton(), tint)->raycastTarget = true;
    button->AddComponent<Button>()->Bind(target, method);
    Picture(Box("Icon", button, {side * 0.52f, side * 0.52f}, {0, side * 0.04f}), icon);
    // The caption box is 30 wider than the button on either side and starts 5 below its edge: for
    // a side of 100 it spans y -55 to -89.
    if (!caption.empty()) OutlinedLabel(button, "Caption", caption, kSmallFont, {side + 60, 34}, {0, -side / 2 - 22});
    return button;
}

GameObject* CloseButton(GameObject* panel, Component* target, const std::string& method) {
    // Reads the panel's size now, so the panel must have its final size before this call. On a 600
    // x 800 panel the button's centre is at (278, 378) and it sticks out 14 past both edges of the
    // corner.
    const Vector2 size = panel->rectTransform().sizeDelta;
    return RoundButton(panel, "Close", 72, {size.x / 2 - 22, size.y / 2 - 22}, kDanger, art::IconClose(), target,
                       method);
}

Animator* AddPopupAnimator(GameObject* frame) {
    // An existing group is reused, so the closing fade and PopupFrame's reset act on the same
    // alpha.
    auto* group = frame->GetComponent<CanvasGroup>();
    if (!group) group = frame->AddComponent<CanvasGroup>();
    frame->AddComponent<PopupFrame>();
    auto* animator = frame->AddComponent<Animator>();
    animator->OnTrigger("back", [group = Ref<CanvasGroup>(group)](Animator& self) {
        GameObject* object = self.gameObject();
        // Closing during the opening animation must stop that tween first, or both would drive the
        // frame's scale.
        Tweens::Kill(object);
        Tweens::Scale(object, {0.8f, 0.8f, 1}, kPopupCloseSeconds)->SetEase(Ease::InQuad)->SetUpdate(true);
        if (group) Tweens::Fade(group.get(), 0, kPopupCloseSeconds)->SetEase(Ease::InQuad)->SetUpdate(true);
    });
    return animator;
}

PopupParts Popup(const std::string& name, GameObject* parent, const std::string& title, Vector2 panelSize) {
    PopupParts parts;
    parts.root = Overlay(name, parent);
    parts.frame = GameObject::Create("pop", parts.root);
    parts.frame->rectTransform().StretchToParent();
    AddPopupAnimator(parts.frame);
    parts.panel = Box("Panel", parts.frame, panelSize, {0, 0});
    Panel(parts.panel, kCream);
    // The 150 taken off the width leaves room for a corner CloseButton: on a 600 wide panel the
    // title ends at 225 and the button starts at 242. The font size is 60 * 3 / 4 = 45.
    Label(parts.panel, "Title", title, kTitleFont * 3 / 4, {panelSize.x - 150, 80}, {0, panelSize.y / 2 - 70}, kInk,
          true);
    // Popups start closed, so each activation of the root runs PopupFrame::OnEnable and plays the
    // opening.
    parts.root->SetActive(false);
    return parts;
}

// The returned component is the `target` to give the buttons that open or close this popup.
Component* PopupSwitch(const PopupParts& popup) { return popup.root->AddComponent<PopupToggle>(popup.root->name); }

GameObject* ListRow(GameObject* parent, const std::string& name, Vector2 size, Vector2 position,
                    const std::string& caption, const std::string& value) {
    GameObject* row = Box(name, parent, size, position);
    Panel(row, kLilac);
    const float half = size.x / 2;
    // The caption from the row's left inset to just short of the middle, the value from just past
    // it to the right inset: the same inset on both sides.
    constexpr float kInset = 24;
    // In a 600 wide row the caption spans -276 to -12, which is 24 from the left edge and 12 short
    // of the middle.
    Text* left = Label(row, "Caption", caption, kBodyFont, {half - kInset - 12, size.y},
                       {-half / 2 + (kInset - 12) / 2, 0}, kMutedInk, true);
    left->alignment = TextAnchor::MiddleLeft;
    // In the same row the value spans 16 to 276, so it cannot overlap the caption and also ends 24
    // from the edge.
    Text* right = Label(row, "Value", value, kBodyFont + 4, {half - 40, size.y}, {half / 2 - 4, 0}, kInk, true);
    right->alignment = TextAnchor::MiddleRight;
    return row;
}

GameObject* Toggle(GameObject* parent, const std::string& name, Vector2 size, Vector2 position,
                   const std::string& caption, std::function<bool()> isOn, Component* target,
                   const std::string& method) {
    GameObject* row = Box(name, parent, size, position);
    Panel(row, kLilac);
    // In a 500 wide row the caption spans -235 to 115 and the switch 132 to 228, which leaves a
    // gap of 17.
    Text* text = Label(row, "Caption", caption, kBodyFont, {size.x - 150, size.y}, {-60, 0}, kInk, true);
    text->alignment = TextAnchor::MiddleLeft;
    GameObject* track = Box("Switch", row, {96, 52}, {size.x / 2 - 70, 0});
    // A slice border of 26 is half the track's height of 52, which keeps its ends fully round.
    Image* trackImage = Sliced(Picture(track, art::ButtonBack(), kGo), 26);
    trackImage->raycastTarget = true;
    // The click only runs `method`; no on/off state is kept here, so the method has to change what
    // `isOn` reads for the switch to move.
    track->AddComponent<Button>()->Bind(target, method);
    GameObject* knob = Box("Knob", track, {44, 44}, {0, 0});
    Picture(knob, art::RoundButton());
    auto* look = row->AddComponent<ToggleLook>();
    look->isOn = std::move(isOn);
    look->track = trackImage;
    look->knob = knob;
    // The knob has (96 - 44) / 2 = 26 of room on each side; 22 leaves a margin of 4 at the track's
    // end.
    look->travel = 22;
    // Applied once right away, so the switch doesn't first appear with the green track and centred
    // knob it was built with.
    look->Update();
    return row;
}

// Call it after the children are added, as it places those present now and changes only their x.
// With a spacing of 100, three children land at -100, 0, 100 and four at -150, -50, 50, 150; an
// empty row is left alone.
void SpreadRow(GameObject* row, float spacing) {
    const int n = row->childCount();
    for (int i = 0; i < n; ++i)
        row->GetChild(i)->rectTransform().anchoredPosition.x = spacing * (static_cast<float>(i) - (n - 1) * 0.5f);
}

GameObject* Spinner(GameObject* parent, const std::string& name, float side, Vector2 position, Color color) {
    GameObject* spinner = Box(name, parent, {side, side}, position);
    Picture(spinner, art::SpinnerRing(), color);
    spinner->AddComponent<Rotate>()->rotateSpeed = -360;
    return spinner;
}

}  // namespace wl::kit
