#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Sprite.h"

// A small software rasteriser for the game's procedural pictures. Every shape is a signed
// distance field in canvas pixels (negative inside), which gives anti-aliased edges, outlines
// (grow a shape and fill it in ink first) and boolean combinations for free.
// Canvas coordinates: pixels, origin at the top-left corner, y down; angles in degrees,
// 0 pointing right and growing clockwise on screen.
namespace wl::art {

/// An axis-aligned rectangle in canvas pixels.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// A signed distance field: pixels from a point to the region's edge, negative inside.
class Field {
public:
    virtual ~Field() = default;
    /// The signed distance at `p`.
    virtual float Distance(Vector2 p) const = 0;
};

/// A region: its field widened by `grow` pixels, and a box that holds all of it.
struct Shape {
    std::shared_ptr<const Field> field;
    Box bounds;
    float grow = 0;

    /// The signed distance at `p`.
    float Distance(Vector2 p) const { return field->Distance(p) - grow; }
};

/// A colour for every canvas point, straight alpha: one colour or a gradient between two.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color from, to;
    Vector2 origin;   // gradient start or centre
    Vector2 axis;     // linear: direction divided by its squared length
    float reach = 1;  // radial: radius

    /// One colour; implicit, so a colour can be passed wherever a paint is asked for.
    Paint(Color colour) : from(colour), to(colour) {}
    /// A gradient; use Linear or Radial to make one.
    Paint(Kind k, Color a, Color b, Vector2 o, Vector2 ax, float r)
        : kind(k), from(a), to(b), origin(o), axis(ax), reach(r) {}
};

/// A disc.
Shape Circle(Vector2 centre, float radius);
/// An ellipse with the given half axes, turned by `degrees`.
Shape Ellipse(Vector2 centre, Vector2 radii, float degrees = 0);
/// A rectangle with rounded corners.
Shape RoundRect(Box box, float radius);
/// A closed polygon (either winding, even-odd inside test).
Shape Polygon(std::vector<Vector2> points);
/// A thick polyline with round caps and joins.
Shape Stroke(std::vector<Vector2> points, float width);
/// A thick circular arc from `fromDegrees` to `toDegrees` (clockwise on screen), round caps.
Shape Arc(Vector2 centre, float radius, float width, float fromDegrees, float toDegrees);
/// A circle outline of the given line width.
Shape Ring(Vector2 centre, float radius, float width);
/// A star with `points` tips between the two radii; the first tip points at `degrees`.
Shape Star(Vector2 centre, int points, float outer, float inner, float degrees = -90);
/// The shape widened by `by` pixels on every side (negative shrinks it).
Shape Grown(const Shape& shape, float by);
/// Points in either shape.
Shape Union(const Shape& a, const Shape& b);
/// Points in `a` but not in `b`.
Shape Subtract(const Shape& a, const Shape& b);
/// Points in both shapes.
Shape Intersect(const Shape& a, const Shape& b);

/// One colour everywhere.
Paint Solid(Color colour);
/// A linear gradient from `a` at `from` to `b` at `to`.
Paint Linear(Vector2 from, Color a, Vector2 to, Color b);
/// A radial gradient from `inner` at the centre to `outer` at `radius` and beyond.
Paint Radial(Vector2 centre, float radius, Color inner, Color outer);

/// A colour from 0xRRGGBB.
Color Hex(uint32_t rgb, float alpha = 1);
/// Straight blend of two colours, t in 0 … 1.
Color Mix(Color a, Color b, float t);
/// The colour with its rgb scaled by `factor` (below 1 darkens).
Color Shade(Color colour, float factor);
/// The colour with its alpha multiplied by `factor`.
Color Faded(Color colour, float factor);

/// A picture being painted. The canvas records what is painted on it; the pixels (premultiplied
/// floats, composited with "over") are worked out only when the finished picture is first shown,
/// so that art which a run never shows costs next to nothing.
class Canvas {
public:
    /// A transparent canvas.
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    /// Paints the shape, anti-aliased over one pixel, at the given opacity.
    void Fill(const Shape& shape, const Paint& paint, float opacity = 1);
    /// A soft halo: full colour inside the shape, fading to nothing `spread` pixels outside.
    void Glow(const Shape& shape, Color colour, float spread);
    /// Composites another canvas over this one, its top-left corner at (dx, dy).
    void Draw(const Canvas& top, int dx = 0, int dy = 0);
    /// Mirrors the picture top to bottom.
    void FlipVertical();
    /// The finished picture, bytes rounded from the float pixels; painted at its first Pixels().
    SpriteRef ToSprite(std::string name, std::string source = "") const;
    /// A picture of `width` × `height` that `record` paints only at its first Pixels(): for art
    /// made in bulk (portraits, every sheep size), of which a run shows few or none.
    static SpriteRef Recorded(std::string name, std::string source, int width, int height,
                              std::function<Canvas()> record);

    struct Step;

private:
    void PaintInto(std::vector<uint8_t>& out) const;
    int width_;
    int height_;
    std::vector<std::shared_ptr<const Step>> steps_;  // in the order they were painted
};

}  // namespace wl::art
