/*
 * Builds the home screen in code: backdrop, title, a button into a guest match and one that opens
 * the sheep store. Buttons reach their targets by method name, so the components on the canvas
 * register those names in their constructors and are added before the buttons that bind to them.
 * The store is built last, since it needs the click sound and the opener.
 */
#include "scenes/HomeScene.h"

#include "art/Pictures.h"
#include "art/Sounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "scenes/GuestMatchStarter.h"
#include "scenes/home/StoreLayout.h"

namespace wl {

namespace {

// Opens and closes the sheep store until the home screen's controller takes these over.
class StoreOpener : public Component {
    WL_COMPONENT(StoreOpener)
public:
    // Empty until the store has been built; until then both operations do nothing.
    Ref<GameObject> storePop;
    StoreOpener() {
        RegisterMethod("onStoreBtn", [this] {
            if (storePop) storePop->SetActive(true);
        });
        RegisterMethod("onBackStore", [this] {
            if (storePop) storePop->SetActive(false);
        });
    }
};

// A wide captioned button whose click runs `method` of `target`.
void WideButton(GameObject* canvas, const std::string& name, float y, Color tint, const std::string& words,
                Component* target, const std::string& method) {
    // The button is 110 high, so the rows at -120 and -270 leave a gap of 40 units between them.
    GameObject* button = GameObject::Create(name, canvas);
    button->rectTransform().sizeDelta = {380, 110};
    button->rectTransform().anchoredPosition = {0, y};
    auto* face = button->AddComponent<Image>();
    face->sprite = art::ButtonBack();
    face->color = tint;
    // The face is what receives the pointer, over the full area of the button.
    face->raycastTarget = true;
    button->AddComponent<Button>()->Bind(target, method);
    // A child stretched over the button, so the caption follows if the button's size changes.
    GameObject* label = GameObject::Create("Text", button);
    label->rectTransform().StretchToParent();
    auto* caption = label->AddComponent<Text>();
    caption->text = words;
    caption->fontSize = 40;
    caption->bold = true;
}

}  // namespace

void BuildHomeScene() {
    GameObject* canvas = GameObject::Create("UICanvas");
    canvas->rectTransform().StretchToParent();
    GameObject* backdrop = GameObject::Create("Meadow", canvas);
    backdrop->rectTransform().StretchToParent();
    backdrop->AddComponent<Image>()->sprite = art::FieldBackground();

    GameObject* title = GameObject::Create("Title", canvas);
    title->rectTransform().sizeDelta = {640, 120};
    title->rectTransform().anchoredPosition = {0, 300};
    auto* text = title->AddComponent<Text>();
    text->text = "Woolly Lanes";
    text->fontSize = 72;
    text->bold = true;
    title->AddComponent<Outline>()->effectColor = {0.2f, 0.1f, 0.25f, 0.8f};

    auto* starter = canvas->AddComponent<GuestMatchStarter>();
    WideButton(canvas, "GuestButton", -120, Color::FromBytes(110, 190, 90), "Guest match", starter, "OnGuestMatch");
    auto* opener = canvas->AddComponent<StoreOpener>();
    auto* click = canvas->AddComponent<AudioSource>();
    click->clip = art::ClipClick();
    WideButton(canvas, "StoreButton", -270, Color::FromBytes(122, 92, 196), "Sheep store", opener, "onStoreBtn");
    // Closes the loop: the store gets the opener as the target of its back operation, and the
    // opener gets the store object to show and hide.
    opener->storePop = BuildStore(canvas, {click, opener, "onBackStore"});
}

}  // namespace wl
