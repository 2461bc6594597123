#include "platform/ui/UIHit.h"

#include "platform/core/SafeArea.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"

namespace wl {

namespace {

bool HidesSubtree(const GameObject& object) {
    const auto* group = object.GetComponent<CanvasGroup>();
    return group && group->enabled() && !group->blocksRaycasts;
}

// A mask keeps the pointer from its children outside its rectangle.
bool MaskHidesChildren(const GameObject& object, Vector2 canvasPoint) {
    const auto* mask = object.GetComponent<RectMask2D>();
    return mask && mask->enabled() && !mask->CanvasRect().Contains(canvasPoint);
}

// Every pointer press searches the whole interface, so the graphics the game has (pictures and
// texts) are told by their type tag; any other component is asked with dynamic_cast.
const Graphic* AsGraphic(const Component& c) {
    const void* tag = c.TypeTag();
    if (tag == &Image::kTypeTag) return static_cast<const Image*>(&c);
    if (tag == &Text::kTypeTag) return static_cast<const Text*>(&c);
    return dynamic_cast<const Graphic*>(&c);
}

bool HasEnabledGraphic(const GameObject& object, bool raycastTargetOnly) {
    for (const auto& c : object.components())
        if (const Graphic* g = AsGraphic(*c); g && g->enabled() && (g->raycastTarget || !raycastTargetOnly))
            return true;
    return false;
}

// A button takes the pointer on its graphic even when that graphic is not a raycast target,
// so a plain image with a button is pressable, as the layout code expects.
bool CatchesPointer(const GameObject& object) {
    const auto* button = object.GetComponent<Button>();
    if (button && button->enabled() && HasEnabledGraphic(object, false)) return true;
    return HasEnabledGraphic(object, true);
}

// An object squashed to nothing (a popup scaled to 0 before it opens) covers no point; the
// inverse of its transform does not exist.
bool Inside(const GameObject& object, Vector2 canvasPoint) {
    const Affine2D toWorld = object.LocalToWorld();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
    return object.LocalRect().Contains(toWorld.Inverse().Apply(canvasPoint));
}

// The pointer on the screen and in the canvas of the subtree being searched: the layout canvas
// fitted into the banners' free part, or the whole canvas below an object marked for it.
struct Pointer {
    Vector2 screen;
    Vector2 here;
    bool fitted;
};

Pointer Below(const GameObject& object, Pointer p) {
    if (p.fitted && object.onWholeCanvas) return {p.screen, p.screen, false};
    return p;
}

GameObject* TopMostIn(const std::vector<std::unique_ptr<GameObject>>& list, Pointer pointer);

// The object itself or one of its subtree: its children first.
GameObject* TopMostAt(GameObject& object, Pointer pointer) {
    if (!object.activeInHierarchy() || HidesSubtree(object)) return nullptr;
    const Pointer p = Below(object, pointer);
    if (!MaskHidesChildren(object, p.here))
        if (GameObject* hit = TopMostIn(object.children(), p)) return hit;
    return CatchesPointer(object) && Inside(object, p.here) ? &object : nullptr;
}

// Reverse drawing order: later siblings first, and an object's children before the object.
GameObject* TopMostIn(const std::vector<std::unique_ptr<GameObject>>& list, Pointer pointer) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (GameObject* hit = TopMostAt(**it, pointer)) return hit;
    return nullptr;
}

}  // namespace

// What covers the screen owns the pointer: only the top cover's own objects take it.
GameObject* UIHit::TopMost(Vector2 canvasPoint) {
    const Engine& engine = Engine::Current();
    const SafeArea::View view = SafeArea::Current();
    if (const Covering* cover = engine.covers().Top()) {
        // The cover's own place: fitted like the game, or on the whole canvas below a marked parent.
        const SafeArea::View coverView = SafeArea::ViewOf(*cover->gameObject());
        return TopMostAt(*cover->gameObject(), {canvasPoint, coverView.Inverse(canvasPoint), !coverView.identity()});
    }
    const Pointer pointer{canvasPoint, view.Inverse(canvasPoint), !view.identity()};
    if (GameObject* hit = TopMostIn(engine.persistentScene()->roots(), pointer)) return hit;
    return TopMostIn(engine.activeScene()->roots(), pointer);
}

Button* UIHit::ButtonAt(Vector2 canvasPoint) {
    for (GameObject* o = TopMost(canvasPoint); o; o = o->parent())
        if (auto* button = o->GetComponent<Button>(); button && button->enabled())
            return button->IsInteractable() ? button : nullptr;
    return nullptr;
}

}  // namespace wl
