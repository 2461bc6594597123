/*
 * Turns the live scenes, global values, ad state and recent toasts into one JSON tree and that
 * tree into text. DumpScene collects the top level, and DumpObject calls itself down each object's
 * children. The JSON type keeps keys in insertion order, and EndDigest hashes the resulting text,
 * so adding, renaming or reordering a key changes the end digest that replays are checked against.
 */
#include "app/SceneDump.h"

#include "platform/system/Toast.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Globals.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/ads/AdPresence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {

using Json = nlohmann::ordered_json;

// Rounded so that float noise below the fourth decimal, and the sign of zero, never show.
double Rounded(double v) {
    // 1.23456 becomes 12345.6, rounds to 12346 and gives 1.2346.
    const double r = std::round(v * 10000.0) / 10000.0;
    // -0.00001 rounds to -0.0, which equals 0 and so returns as plain 0.0; otherwise the text
    // would show "-0.0".
    return r == 0 ? 0.0 : r;
}

Json Pair(float x, float y) { return Json::array({Rounded(x), Rounded(y)}); }

std::string HexColor(const Color& c) {
    // Clamping first keeps each channel within 0 to 255, thus two hex digits: 0.5 gives 127.5,
    // which rounds to 128 and prints as 80.
    const auto byte = [](float v) { return static_cast<unsigned>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    // Holds '#', eight hex digits and the terminating null exactly.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

Json GlobalJson(const GlobalValue_t& value) {
    return std::visit(
        [](const auto& v) -> Json {
            // The branches are chosen at compile time for each type the variant can hold. Only
            // floats are rounded, and a value that holds nothing becomes null; the rest convert to
            // JSON as they are.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
                return Rounded(v);
            else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                return nullptr;
            else
                return v;
        },
        value);
}

// Which full-screen ad covers the game, and the banners: null when there is none.
void AddAdsShowing(Json& globals) {
    const auto shown = AdPresence::CurrentFullScreen();
    globals["ads.showing"] = shown ? Json{{"network", shown->network}, {"format", shown->format}} : Json(nullptr);
    Json banner = nullptr;
    // There is no break, so a visible banner replaces an earlier pick. With hidden A, visible B
    // and hidden C, A is taken because nothing was chosen yet, B replaces it and C is passed over.
    // If several are visible, the last one wins.
    for (const AdPresence::Banner& b : AdPresence::Banners())
        if (banner.is_null() || b.visible)  // the visible one, else the first
            banner = {
                {"network", b.network},   {"position", b.position},       {"size", Json::array({b.width, b.height})},
                {"adaptive", b.adaptive}, {"collapsible", b.collapsible}, {"expanded", b.expanded},
                {"visible", b.visible}};
    globals["ads.banner"] = std::move(banner);
}

Json GlobalsJson() {
    Json globals = Json::object();
    for (const auto& [name, value] : Globals::ReadAll()) globals[name] = GlobalJson(value);
    // Added after the stored globals, so "ads.showing" and "ads.banner" overwrite any global of
    // the same name.
    AddAdsShowing(globals);
    return globals;
}

Json ComponentNames(const GameObject& object) {
    Json names = Json::array();
    for (const auto& c : object.components()) names.push_back(c->TypeName());
    return names;
}

// Each key appears only when the object has that component, so a missing key means no such
// component rather than an empty value.
void AddParts(const GameObject& object, Json& out) {
    if (const auto* text = object.GetComponent<Text>()) out["text"] = text->text;
    if (const auto* image = object.GetComponent<Image>()) {
        out["image"] = {{"sprite", image->sprite ? Json(image->sprite->name) : Json(nullptr)},
                        {"enabled", image->enabled()},
                        {"fill", Rounded(image->fillAmount)},
                        {"color", HexColor(image->color)}};
        // Added only when there is a source to name, so "source" is absent, not null, for other
        // images.
        if (image->sprite && !image->sprite->source.empty()) out["image"]["source"] = image->sprite->source;
    }
    if (const auto* button = object.GetComponent<Button>())
        out["button"] = {{"interactable", button->interactable}, {"onClick", button->OperationLabel()}};
    if (const auto* group = object.GetComponent<CanvasGroup>()) out["group"] = {{"alpha", Rounded(group->alpha)}};
    if (const auto* body = object.GetComponent<Rigidbody2D>()) {
        const Vector2 v = body->velocity();
        out["body"] = {{"velocity", Pair(v.x, v.y)}, {"mass", Rounded(body->mass())}};
    }
}

Json Roots(const Scene* scene) {
    // Starts as an array so that a missing scene dumps as [] rather than null.
    Json roots = Json::array();
    if (scene)
        for (const auto& root : scene->roots()) roots.push_back(DumpObject(*root));
    return roots;
}

}  // namespace

Json DumpObject(const GameObject& object) {
    const RectTransform& rect = object.rectTransform();
    const Vector2 size = object.RectSize();
    Json out = {{"name", object.name},
                {"tag", object.tag},
                {"active", object.activeSelf()},
                {"components", ComponentNames(object)},
                {"position", Pair(rect.anchoredPosition.x, rect.anchoredPosition.y)},
                {"size", Pair(size.x, size.y)},
                {"scale", Pair(rect.localScale.x, rect.localScale.y)}};
    AddParts(object, out);
    Json children = Json::array();
    for (const auto& child : object.children()) children.push_back(DumpObject(*child));
    // Set last so that an object's own values come before its subtree in the text; a leaf still
    // gets an empty array.
    out["children"] = std::move(children);
    return out;
}

// The toasts asked for recently: headless there is no window to show them, so the dump does.
static Json ToastsJson() {
    Json toasts = Json::array();
    for (const ToastRecord& toast : Toast::Recent())
        toasts.push_back({{"text", toast.text}, {"time", Rounded(toast.time)}});
    return toasts;
}

Json DumpScene(const Engine& engine) {
    const Scene* active = engine.activeScene();
    // With no active scene the name is "" and "objects" is empty, while the other keys are filled
    // as usual.
    return {{"scene", active ? active->name : std::string()},
            {"frame", engine.frameCount()},
            {"time", Rounded(engine.time().time)},
            {"globals", GlobalsJson()},
            {"objects", Roots(active)},
            {"persistent", Roots(engine.persistentScene())},
            {"toasts", ToastsJson()}};
}

// Text that is not UTF-8 shows as U+FFFD rather than stopping the dump.
std::string SceneDumpText(const Engine& engine) { return SceneDumpText(DumpScene(engine)); }

std::string SceneDumpText(const Json& dump) { return dump.dump(2, ' ', false, Json::error_handler_t::replace); }

}  // namespace wl
