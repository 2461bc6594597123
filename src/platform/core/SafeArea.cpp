#include "platform/core/SafeArea.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/ProcessState.h"

namespace wl::SafeArea {

namespace {

constexpr Vector2 kCanvas = GameObject::kCanvasSize;
// However tall the banners, the game keeps a sliver of the screen (never a zero scale).
constexpr float kLeastFreeHeight = 64;

struct State {
    std::vector<std::pair<std::string, Strip>> strips;  // in the order they were first taken
    std::vector<Ref<GameObject>> followers;
    View view;
    Rect free{-kCanvas.x / 2, -kCanvas.y / 2, kCanvas.x, kCanvas.y};
};

State& Shared() {
    static State state;
    return state;
}
[[maybe_unused]] const bool kTracked = ProcessState::Track(Shared());

float Taken(const State& state, Edge edge) {
    float height = 0;
    for (const auto& [owner, strip] : state.strips)
        if (strip.edge == edge) height = std::max(height, strip.height);
    return height;
}

void Measure(State& state) {
    const float top = Taken(state, Edge::Top);
    const float bottom = std::min(Taken(state, Edge::Bottom), kCanvas.y - kLeastFreeHeight - top);
    const float height = std::max(kCanvas.y - top - bottom, kLeastFreeHeight);
    state.free = {-kCanvas.x / 2, -kCanvas.y / 2 + bottom, kCanvas.x, height};
    // Scaled to fit the free height; the width then fits too, with even margins at the sides.
    state.view = state.strips.empty() ? View{} : View{height / kCanvas.y, {0, (bottom - top) / 2}};
}

// Full width, the strip's height, at its edge; at the top edge turned upside down, so that the
// side meant to face the game does.
void PlaceOnStrip(GameObject& object, const Strip& strip) {
    RectTransform& rect = object.rectTransform();
    const bool top = strip.edge == Edge::Top;
    rect.anchorMin = {0, top ? 1.f : 0.f};
    rect.anchorMax = {1, top ? 1.f : 0.f};
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {0, strip.height};
    rect.anchoredPosition = {0, top ? -strip.height / 2 : strip.height / 2};
    rect.localScale.y = top ? -1.f : 1.f;
}

void MoveFollowers(State& state) {
    std::erase_if(state.followers, [](const Ref<GameObject>& f) { return !f; });
    if (state.strips.empty()) return;
    for (const Ref<GameObject>& follower : state.followers) PlaceOnStrip(*follower, state.strips.back().second);
}

}  // namespace

void SetStrip(const std::string& owner, std::optional<Strip> strip) {
    State& state = Shared();
    auto it = std::ranges::find(state.strips, owner, &std::pair<std::string, Strip>::first);
    if (!strip) {
        if (it == state.strips.end()) return;
        state.strips.erase(it);
    } else if (it != state.strips.end()) {
        if (it->second == *strip) return;
        it->second = *strip;
    } else {
        state.strips.emplace_back(owner, *strip);
    }
    Measure(state);
    MoveFollowers(state);
}

Rect FreeRect() { return Shared().free; }

View Current() { return Shared().view; }

View ViewOf(const GameObject& object) {
    const View view = Current();
    if (view.identity()) return view;
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->onWholeCanvas) return View{};
    return view;
}

Vector2 OnScreen(const GameObject& object, Vector2 local) {
    return ViewOf(object).Apply(object.LocalToWorld().Apply(local));
}

Vector2 ScreenCentre(const GameObject& object) { return OnScreen(object, object.LocalRect().center()); }

void FollowBanner(GameObject* object) {
    if (!object) return;
    State& state = Shared();
    state.followers.emplace_back(object);
    if (!state.strips.empty()) PlaceOnStrip(*object, state.strips.back().second);
}

void ResetForTests() { Shared() = State{}; }

}  // namespace wl::SafeArea
