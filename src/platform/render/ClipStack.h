#pragma once
#include <SDL.h>

#include <vector>

#include "platform/render/Letterbox.h"
#include "platform/render/Painter.h"

namespace wl {

/// The nested clipping areas of the masks met while the tree is drawn. Each area is the overlap
/// of its mask's rectangle with the one outside it, and the innermost one is the renderer's clip.
/// The painter's gathered shapes are handed over before an area changes.
class ClipStack {
public:
    /// Starts a frame with the whole canvas area (window pixels) as the outermost clip.
    void Begin(Painter& painter, SDL_Rect canvasPixels);
    /// Clips to the overlap of `canvasRect` (canvas units, origin at the centre, y up, placed
    /// through the painter's letterbox) and the current area until the matching Pop.
    void Push(Rect canvasRect);
    /// Clips to `pixels` whatever the current area is, until the matching Pop: a subtree drawn
    /// on the whole canvas inside one drawn on the banners' free part.
    void PushArea(SDL_Rect pixels);
    void Pop();
    /// Nothing of the current area is left: drawing inside it can be skipped.
    bool empty() const { return stack_.empty() || stack_.back().w <= 0 || stack_.back().h <= 0; }

private:
    void Apply() const;
    Painter* painter_ = nullptr;
    std::vector<SDL_Rect> stack_;
};

}  // namespace wl
