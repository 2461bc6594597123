/*
 * Builds a small scene from plain helpers that create an object, place it and give it an image or
 * a text. The button's click goes by method name to a ClickCounter on the same object, which
 * writes to the child label. The ball falls under gravity through a trigger pad, whose TriggerTint
 * reacts, and is stopped by the solid floor.
 */
#include "scenes/sample/SampleScene.h"

#include "art/Pictures.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "scenes/sample/ClickCounter.h"
#include "scenes/sample/TriggerTint.h"

namespace wl {

namespace {

GameObject* Place(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name, parent);
    object->rectTransform().anchoredPosition = position;
    object->rectTransform().sizeDelta = size;
    return object;
}

Image* AddImage(GameObject* object, SpriteRef sprite, Color color) {
    auto* image = object->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    return image;
}

Text* AddText(GameObject* object, const std::string& text, int fontSize) {
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
}

void BuildCounterButton(GameObject* canvas) {
    GameObject* button = Place("CountButton", canvas, {0, 200}, {360, 110});
    AddImage(button, art::ButtonBack(), Color::FromBytes(0x42, 0x85, 0xf4))->raycastTarget = true;
    auto* counter = button->AddComponent<ClickCounter>();
    button->AddComponent<Button>()->Bind(counter, "OnCountClick");
    GameObject* label = Place("Label", button, {0, 0}, {340, 90});
    counter->label = AddText(label, "", 40);
}

void BuildFallingBody(GameObject* canvas) {
    GameObject* floor = Place("Floor", canvas, {0, -420}, {600, 40});
    AddImage(floor, art::PanelBack(), Color::FromBytes(0x6d, 0x4c, 0x41));
    floor->AddComponent<BoxCollider2D>();

    GameObject* pad = Place("Pad", canvas, {0, -350}, {300, 100});
    AddImage(pad, art::PanelBack(), Color::FromBytes(0xff, 0xc1, 0x07));
    // A trigger reports the contact without blocking, so the ball passes into the pad and lands on
    // the floor. The pad's lower edge and the floor's top meet at -400.
    pad->AddComponent<BoxCollider2D>()->isTrigger = true;
    pad->AddComponent<TriggerTint>();

    // Drops from a seeded random spot, so two runs agree only when their seeds do.
    GameObject* ball = Place("Ball", canvas, {Random::Range(-120.f, 120.f), 0}, {80, 80});
    AddImage(ball, art::RoundButton(), Color::White());
    ball->AddComponent<CircleCollider2D>();
    // Only the ball gets a rigid body, so the floor and the pad stay where they are placed. Its
    // start within 120 of the middle keeps its centre above the pad, which reaches 150 each way.
    ball->AddComponent<Rigidbody2D>()->gravityScale = 1;
}

}  // namespace

void BuildSampleScene() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->rectTransform().StretchToParent();
    AddImage(canvas, nullptr, Color::FromBytes(0x2e, 0x5e, 0x3a));

    AddText(Place("Title", canvas, {0, 480}, {640, 120}), "Woolly Lanes", 72)->bold = true;
    BuildCounterButton(canvas);
    BuildFallingBody(canvas);
}

}  // namespace wl
