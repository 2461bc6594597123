#pragma once
#include <SDL.h>

#include <vector>

#include "platform/render/Letterbox.h"

namespace wl {

/// Draws shapes given in an object's local space (or any space mapped onto the canvas) into the
/// window, through the letterbox. Every shape is a triangle fan, so turns, flips and squashes of
/// the layout transform come out right without special cases.
class Painter {
public:
    explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}
    void SetLetterbox(const Letterbox& box) { box_ = box; }
    const Letterbox& letterbox() const { return box_; }
    SDL_Renderer* renderer() const { return renderer_; }

    /// Triangles (p0, pi, pi+1) with `toCanvas` applied; textured through `uvs` (0 … 1, v down)
    /// when `texture` is given, the texture tinted by `color`.
    void Fan(const Affine2D& toCanvas, const std::vector<Vector2>& points, SDL_Texture* texture,
             const std::vector<Vector2>& uvs, Color color);
    /// The rectangle `local`, showing the part `uv` of the texture (or a plain colour without one).
    void Quad(const Affine2D& toCanvas, Rect local, SDL_Texture* texture, Rect uv, Color color);

private:
    SDL_Renderer* renderer_;
    Letterbox box_;
    std::vector<SDL_Vertex> vertices_;  // kept between calls: no allocation per shape
    std::vector<int> indices_;
    bool reportedFailure_ = false;
};

}  // namespace wl
