#pragma once
#include <SDL.h>

#include <vector>

#include "platform/render/Letterbox.h"

namespace wl {

/// One shape as the painter drew it, for benchmarks that draw the same shapes with SDL alone:
/// triangles, or (without vertices) a copy of the whole texture, or a filled rectangle without one.
struct PaintedShape {
    SDL_Texture* texture;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_FRect to;  // copies: where, in window pixels
    SDL_Color tint;
    SDL_RendererFlip flip;
};

/// Draws shapes given in an object's local space (or any space mapped onto the canvas) into the
/// window, through the letterbox. Every shape is a triangle fan, so turns, flips and squashes of
/// the layout transform come out right without special cases.
///
/// Shapes are gathered and handed to SDL in batches: one call for each run of shapes with the same
/// texture. Code that draws with SDL directly, or changes the renderer's state (clip rectangle,
/// draw colour, target), calls Flush() first, so that what was gathered lands underneath; a widget
/// that needs clipping uses SetClipRect, which does so.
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
    /// Hands the gathered shapes to the renderer.
    void Flush();
    /// Flushes, then clips what follows to `windowRect` (window pixels; null: no clipping).
    void SetClipRect(const SDL_Rect* windowRect);

    /// Benchmarks: every shape drawn from now on is also written into `shapes` (null: stop).
    void KeepShapes(std::vector<PaintedShape>* shapes) { kept_ = shapes; }

private:
    /// Starts a shape of `count` vertices on `texture`: flushes a batch of another texture first.
    /// Returns the index of the shape's first vertex.
    int Begin(SDL_Texture* texture, size_t count);
    void Keep(int first);
    /// An upright rectangle showing the whole texture (or filled with the tint without one).
    void Copy(const Affine2D& toCanvas, Rect local, SDL_Texture* texture, SDL_Color tint);
    void ReportFailure(int failed);

    SDL_Renderer* renderer_;
    Letterbox box_;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;  // the batch; kept between frames: no allocation per shape
    std::vector<int> indices_;
    std::vector<PaintedShape>* kept_ = nullptr;
    bool reportedFailure_ = false;
};

}  // namespace wl
