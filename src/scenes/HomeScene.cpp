#include "scenes/HomeScene.h"

#include "art/Pictures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "scenes/GuestMatchStarter.h"

namespace wl {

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
    GameObject* button = GameObject::Create("GuestButton", canvas);
    button->rectTransform().sizeDelta = {380, 110};
    button->rectTransform().anchoredPosition = {0, -120};
    auto* face = button->AddComponent<Image>();
    face->sprite = art::ButtonBack();
    face->color = Color::FromBytes(110, 190, 90);
    face->raycastTarget = true;
    button->AddComponent<Button>()->Bind(starter, "OnGuestMatch");
    GameObject* label = GameObject::Create("Text", button);
    label->rectTransform().StretchToParent();
    auto* caption = label->AddComponent<Text>();
    caption->text = "Guest match";
    caption->fontSize = 40;
    caption->bold = true;
}

}  // namespace wl
