#pragma once
#include <functional>
#include <string>

#include "art/Cache.h"
#include "art/Raster.h"

// Helpers shared by the picture painters.
namespace wl::art {

/// The picture cached under `key`, painted by `paint` on first use.
inline SpriteRef Picture(const std::string& key, const std::function<SpriteRef()>& paint) {
    return Cached<Sprite>("picture/" + key, paint);
}

/// The dark plum used for outlines everywhere, so all pictures share one line colour.
inline Color Ink(float alpha = 1) { return Hex(0x3A2A3F, alpha); }

/// Fills a shape with a rim of `rim` pixels of `line` colour around it.
inline void Outlined(Canvas& canvas, const Shape& shape, const Paint& paint, Color line, float rim) {
    canvas.Fill(Grown(shape, rim), line);
    canvas.Fill(shape, paint);
}

/// A soft highlight gradient: lighter toward the upper left of the box, for a rounded look.
inline Paint Gloss(Vector2 centre, float radius, Color base) {
    return Radial({centre.x - radius * 0.35f, centre.y - radius * 0.4f}, radius * 1.45f,
                  Mix(base, Color::White(), 0.35f), Shade(base, 0.86f));
}

/// A heart of the given width, its centre at `centre`.
inline Shape Heart(Vector2 centre, float width) {
    const float r = width * 0.27f;
    const Vector2 left{centre.x - r * 0.95f, centre.y - r * 0.55f}, right{centre.x + r * 0.95f, centre.y - r * 0.55f};
    const Shape lobes = Union(Circle(left, r), Circle(right, r));
    const Shape point = Polygon({{centre.x - r * 1.83f, centre.y - r * 0.25f},
                                 {centre.x + r * 1.83f, centre.y - r * 0.25f},
                                 {centre.x, centre.y + r * 1.85f}});
    return Union(lobes, point);
}

}  // namespace wl::art
