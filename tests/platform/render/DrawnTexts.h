#pragma once
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/ClipStack.h"
#include "platform/render/GraphicDrawing.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"

namespace wl::test {

/// Where the window draws the texts of a subtree, laid out exactly as it lays them out (the same
/// fonts, fitting and placement, on a software renderer at the reference canvas's size), as boxes
/// in canvas units cut to the masks they are drawn inside.
class DrawnTexts {
public:
    struct Box {
        const GameObject* object;
        std::string text;
        Rect area;   // the laid-out text
        Rect place;  // the text's own rectangle, where it is allowed to draw
    };

    DrawnTexts()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          painter_(renderer_),
          sprites_(renderer_),
          texts_(renderer_) {
        painter_.SetLetterbox(Letterbox::Fit(720, 1280));
    }
    ~DrawnTexts() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    DrawnTexts(const DrawnTexts&) = delete;
    DrawnTexts& operator=(const DrawnTexts&) = delete;

    std::vector<Box> Of(const GameObject& root) {
        std::vector<Box> boxes;
        Collect(root, {-1e6f, -1e6f, 2e6f, 2e6f}, boxes);
        return boxes;
    }

    /// Pairs of boxes that overlap by more than `slack` units each way, as "a" / "b" lines; an
    /// object's own children (a shadow copy under a name) may overlap it.
    static std::string Overlaps(const std::vector<Box>& boxes, float slack = 1) {
        std::string out;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &p = boxes[i], &q = boxes[j];
                if (Related(p.object, q.object)) continue;
                const Rect r = Intersection(p.area, q.area);
                if (r.width > slack && r.height > slack) out += "\"" + p.text + "\" / \"" + q.text + "\"\n";
            }
        return out;
    }

    /// Boxes that leave `area` by more than `slack` units.
    static std::string Outside(const std::vector<Box>& boxes, Rect area, float slack = 1) {
        std::string out;
        for (const Box& b : boxes) {
            const Rect r = Intersection(b.area, area);
            if (r.width < b.area.width - slack || r.height < b.area.height - slack) out += "\"" + b.text + "\"\n";
        }
        return out;
    }

    /// Whether one object is the other or lies below it.
    static bool Related(const GameObject* a, const GameObject* b) {
        for (const GameObject* o = a; o; o = o->parent())
            if (o == b) return true;
        for (const GameObject* o = b; o; o = o->parent())
            if (o == a) return true;
        return false;
    }

private:
    void Collect(const GameObject& object, Rect clip, std::vector<Box>& boxes) {
        if (!object.activeInHierarchy()) return;
        if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->alpha <= 0) return;
        if (const auto* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled())
            clip = Intersection(clip, mask->CanvasRect());
        const Text* text = object.GetComponent<Text>();
        if (text && text->enabled() && text->color.a > 0) Add(object, *text, clip, boxes);
        for (const auto& child : object.children()) Collect(*child, clip, boxes);
    }

    void Add(const GameObject& object, const Text& text, Rect clip, std::vector<Box>& boxes) {
        DrawContext ctx{painter_, sprites_, texts_, nullptr};
        const std::optional<PlacedText> placed = PlaceText(ctx, object, text);
        if (!placed) return;
        const Rect area = Intersection(BoundingBox(placed->toWorld, placed->box), clip);
        const Rect place = Intersection(BoundingBox(placed->toWorld, object.LocalRect()), clip);
        if (area.width > 0 && area.height > 0) boxes.push_back({&object, text.text, area, place});
    }

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    Painter painter_;
    SpriteTextures sprites_;
    TextTextures texts_;
};

}  // namespace wl::test
