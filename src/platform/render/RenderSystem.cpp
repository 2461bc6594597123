/*
 * Paints a frame in a fixed order: bars, canvas background, the two scene trees, then the toast.
 * One DrawContext carries the painter, the texture caches and the clip stack down the recursion,
 * while alpha is passed by value and so ends with its subtree. The painter's letterbox and the
 * clip stack are shared state: code that changes either for a subtree puts it back before its
 * siblings are drawn. Textures are pruned last, once the painter has handed over the shapes that
 * use them.
 */
#include "platform/render/RenderSystem.h"

#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SafeArea.h"
#include "platform/render/ClipStack.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/GraphicDrawing.h"
#include "platform/render/ToastOverlay.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"

namespace wl {

namespace {

constexpr SDL_Color kBars{14, 14, 18, 255};
constexpr SDL_Color kCanvasBackground{0, 0, 0, 255};
constexpr Rect kWholeLayoutCanvas{-GameObject::kCanvasSize.x / 2, -GameObject::kCanvasSize.y / 2,
                                  GameObject::kCanvasSize.x, GameObject::kCanvasSize.y};

// The first matching type decides how a component is drawn; one of another type draws nothing
// here.
void DrawComponent(DrawContext& ctx, const GameObject& object, const Component& component, float alpha) {
    if (!component.enabled()) return;
    if (const auto* image = dynamic_cast<const Image*>(&component))
        DrawImage(ctx, object, *image, alpha);
    else if (const auto* text = dynamic_cast<const Text*>(&component))
        DrawText(ctx, object, *text, alpha);
    else if (const auto* effect = dynamic_cast<const ParticleEffect*>(&component))
        DrawParticles(ctx, object, *effect, alpha);
    else if (const auto* field = dynamic_cast<const InputField*>(&component))
        DrawInputField(ctx, *field, alpha);
}

// Where the tree lands while banners take strips of the canvas: the game's layout canvas fitted
// into the free part, the banners' own subtrees on the whole canvas.
struct Spaces {
    Letterbox whole, fitted;
    SDL_Rect wholePixels;
};

// Objects already marked for destruction are gone by the time the frame is seen, so they are
// not drawn; a group's alpha multiplies down the subtree.
void DrawObject(DrawContext& ctx, const GameObject& object, float alpha, const Spaces* spaces);

// A subtree drawn on the whole canvas inside the fitted one, clipped to the canvas alone.
void DrawOnWholeCanvas(DrawContext& ctx, const GameObject& object, float alpha, const Spaces& spaces) {
    // No flush is needed around the switch: the painter turns points into window pixels as it
    // gathers them, so shapes already in the batch keep the old letterbox.
    ctx.painter.SetLetterbox(spaces.whole);
    if (ctx.clips) ctx.clips->PushArea(spaces.wholePixels);
    // Null spaces stop a marked object further down from switching again, and stop this call from
    // coming straight back here.
    DrawObject(ctx, object, alpha, nullptr);
    if (ctx.clips) ctx.clips->Pop();
    ctx.painter.SetLetterbox(spaces.fitted);
}

void DrawObject(DrawContext& ctx, const GameObject& object, float alpha, const Spaces* spaces) {
    if (!object.activeSelf() || object.isDestroyPending()) return;
    // This comes before the group's alpha is applied, because the detour enters DrawObject again
    // for the same object; the other order would multiply that alpha in twice.
    if (spaces && object.onWholeCanvas) {
        DrawOnWholeCanvas(ctx, object, alpha, *spaces);
        return;
    }
    // Nested groups at 0.5 and 0.5 leave 0.25. The clamp means no child can become more opaque
    // than its parent, so the whole subtree can be skipped at 0.
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled())
        alpha *= Mathf::Clamp01(group->alpha);
    if (alpha <= 0) return;
    // The object's own components are drawn before its mask is pushed, so the mask clips the
    // children only.
    for (const auto& component : object.components()) DrawComponent(ctx, object, *component, alpha);
    const auto* mask = object.GetComponent<RectMask2D>();
    const bool clipped = mask && mask->enabled() && ctx.clips;
    if (clipped) ctx.clips->Push(mask->CanvasRect());
    // Children are skipped when the clip is empty, but the Pop below still has to match the Push.
    if (!clipped || !ctx.clips->empty())
        for (const auto& child : object.children()) DrawObject(ctx, *child, alpha, spaces);
    if (clipped) ctx.clips->Pop();
}

SDL_Rect PixelRect(Rect r) {
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
            static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
}

}  // namespace

struct RenderSystem::Resources {
    explicit Resources(SDL_Renderer* renderer) : painter(renderer), sprites(renderer), texts(renderer) {}
    Painter painter;
    SpriteTextures sprites;
    TextTextures texts;
    ToastOverlay toast;
    ClipStack clips;
};

RenderSystem::RenderSystem(DesktopWindow& window)
    : window_(window), resources_(std::make_unique<Resources>(window.renderer())) {}

// Defined here because unique_ptr needs the complete Resources type to delete it.
RenderSystem::~RenderSystem() = default;

void RenderSystem::Draw() {
    if (!drawing_) return;
    Render(Engine::Current());
    SDL_RenderPresent(window_.renderer());
}

void RenderSystem::Render(const Engine& engine) {
    SDL_Renderer* renderer = window_.renderer();
    const Letterbox box = window_.letterbox();
    const SDL_Rect canvas = PixelRect(box.area());
    resources_->painter.SetLetterbox(box);
    SDL_SetRenderDrawColor(renderer, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, kCanvasBackground.r, kCanvasBackground.g, kCanvasBackground.b,
                           kCanvasBackground.a);
    SDL_RenderFillRect(renderer, &canvas);
    Painter& painter = resources_->painter;
    resources_->clips.Begin(painter, canvas);  // nothing spills onto the bars
    DrawContext ctx{painter, resources_->sprites, resources_->texts, &resources_->clips};
    const SafeArea::View view = SafeArea::Current();
    const Spaces spaces{box, box.Inset(view.scale, view.centre), canvas};
    // Null when the view is the identity; objects marked onWholeCanvas then need no detour, as
    // everything already uses the whole canvas.
    const Spaces* fitted = view.identity() ? nullptr : &spaces;
    if (fitted) {
        painter.SetLetterbox(spaces.fitted);
        resources_->clips.Push(kWholeLayoutCanvas);  // what lies beyond it stays off the banners
    }
    for (const auto& root : engine.activeScene()->roots()) DrawObject(ctx, *root, 1, fitted);
    for (const auto& root : engine.persistentScene()->roots()) DrawObject(ctx, *root, 1, fitted);
    if (fitted) {
        resources_->clips.Pop();
        painter.SetLetterbox(box);
    }
    // The context is new for each frame, so this box comes from what was just drawn; without one
    // the window's typing box is not moved.
    if (ctx.typingBox) window_.PlaceTypingBox(*ctx.typingBox);
    resources_->toast.Draw(ctx, engine.time().realtimeSinceStartup);
    // Lifts the clip and also flushes the last batch. It must come before Prune, since the batch
    // holds bare texture pointers, and before the frame is presented or read back.
    painter.SetClipRect(nullptr);
    resources_->texts.EndFrame();
    resources_->sprites.Prune();
}

void RenderSystem::ShowToast(const std::string& text) { resources_->toast.Show(text); }

void RenderSystem::KeepShapes(std::vector<PaintedShape>* shapes) { resources_->painter.KeepShapes(shapes); }

bool RenderSystem::Screenshot(const std::string& path) {
    // The frame is drawn anew, even while drawing is off, because the back buffer's content is not
    // defined after a present. For the same reason the pixels are read before the present below.
    Render(Engine::Current());
    SDL_Renderer* renderer = window_.renderer();
    const SDL_Rect canvas = PixelRect(window_.letterbox().area());
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, canvas.w, canvas.h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The chain stops at the first step that fails, so the error logged next is that step's.
    const bool saved =
        shot && SDL_RenderReadPixels(renderer, &canvas, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
        SDL_SaveBMP(shot, path.c_str()) == 0;
    if (!saved) Debug::LogError("cannot save the screenshot " + path + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    SDL_RenderPresent(renderer);
    return saved;
}

}  // namespace wl
