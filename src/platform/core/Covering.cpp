#include "platform/core/Covering.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace wl {

void Covering::OnEnable() { Engine::Current().covers().Raise(this); }

void Covering::OnDisable() { Engine::Current().covers().Lower(this); }

void CoverLayer::Raise(Covering* cover) {
    Lower(cover);
    covers_.emplace_back(cover);
}

void CoverLayer::Lower(const Covering* cover) {
    std::erase_if(covers_, [cover](const Ref<Covering>& c) { return !c || c.get() == cover; });
}

namespace {

// Where an object comes in the drawing: the persistent scene is drawn over the loaded one, and
// within a scene tree order holds (a child after its parent, later siblings on top).
std::vector<int> DrawPath(const GameObject* object) {
    std::vector<int> path;
    for (const GameObject* o = object; o; o = o->parent()) path.push_back(o->GetSiblingIndex());
    path.push_back(object->scene() == Engine::Current().persistentScene() ? 1 : 0);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

// The cover on top is the one drawn last, whichever opened first: what the player sees on top
// is what takes the back key and the presses.
Covering* CoverLayer::TopWhere(bool (*accepts)(const Covering&)) const {
    Covering* top = nullptr;
    std::vector<int> topPath;
    for (const Ref<Covering>& ref : covers_) {
        Covering* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || !accepts(*c)) continue;
        std::vector<int> path = DrawPath(c->gameObject());
        if (!top || topPath < path) {
            top = c;
            topPath = std::move(path);
        }
    }
    return top;
}

Covering* CoverLayer::Top() const {
    return TopWhere([](const Covering&) { return true; });
}

bool CoverLayer::HoldsGame() const {
    return std::ranges::any_of(covers_,
                               [](const Ref<Covering>& c) { return c && c->isActiveAndEnabled() && c->Holds(); });
}

const Covering* CoverLayer::TopFullScreenAd() const {
    return TopWhere([](const Covering& c) { return c.IsFullScreenAd(); });
}

bool CoverLayer::IsCoverObject(const GameObject* object) const {
    for (const GameObject* o = object; o; o = o->parent())
        if (std::ranges::any_of(covers_, [o](const Ref<Covering>& c) { return c && c->gameObject() == o; }))
            return true;
    return false;
}

bool CoverLayer::TakeBack() const {
    Covering* top = Top();
    if (!top) return false;
    if (top->onBack) {
        const auto back = top->onBack;  // the handler may close the cover, and the cover with it
        back();
    }
    return true;
}

}  // namespace wl
