/*
 * Draws pictures in memory from signed distance fields. A Shape joins a Field, a box around it and
 * an amount of growth; Circle, Polygon, Union and the like build shapes, while Linear and Radial
 * describe how colour changes across them. Canvas touches no pixels: Fill, Glow, Draw and
 * FlipVertical append steps, and ToSprite stores a copy of the canvas in the sprite's paint
 * function. When paint is called, PaintInto replays the steps in order on a Raster of
 * premultiplied floats and turns the result into straight-alpha bytes. Steps are shared and const,
 * so copying a canvas copies only pointers to them.
 */
#include "art/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <variant>

namespace wl::art {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.f;

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

Box Inflated(Box b, float by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }
Box Merged(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
Box Overlap(Box a, Box b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
// Needs at least one point; the first one is read before the loop.
Box BoundsOf(const std::vector<Vector2>& points) {
    Box b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Vector2 p : points) b = Merged(b, {p.x, p.y, p.x, p.y});
    return b;
}

// The fields below are written as plain float arithmetic: the art is painted at start-up in
// unoptimised builds too, where every small helper call costs.

// Squared distance from p to the segment a-b.
float SegmentDistance2(float px, float py, Vector2 a, Vector2 b) {
    const float abx = b.x - a.x, aby = b.y - a.y;
    const float apx = px - a.x, apy = py - a.y;
    const float len2 = abx * abx + aby * aby;
    // t is where p projects onto the segment, then clamped to its ends; a segment of zero length
    // gives t 0 and so the distance to a. For a (0, 0), b (10, 0) and p (13, 4), t goes from 1.3
    // to 1 and the result is 9 + 16 = 25.
    float t = len2 > 0 ? (apx * abx + apy * aby) / len2 : 0.f;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const float dx = apx - abx * t, dy = apy - aby * t;
    return dx * dx + dy * dy;
}

// The fields share one convention: negative inside, zero on the edge, positive outside, in pixels.
// With radius 5 the centre of a circle gives -5.
class CircleField final : public Field {
public:
    CircleField(Vector2 c, float r) : c_(c), r_(r) {}
    float Distance(Vector2 p) const override {
        const float dx = p.x - c_.x, dy = p.y - c_.y;
        return std::sqrt(dx * dx + dy * dy) - r_;
    }

private:
    Vector2 c_;
    float r_;
};

// The usual ellipse distance estimate: exact on the rim, close enough a few pixels away.
class EllipseField final : public Field {
public:
    EllipseField(Vector2 c, Vector2 r, float degrees)
        : c_(c), r_(r), cos_(std::cos(degrees * kDegrees)), sin_(std::sin(degrees * kDegrees)) {}
    float Distance(Vector2 p) const override {
        const float dx = p.x - c_.x, dy = p.y - c_.y;
        const float qx = dx * cos_ + dy * sin_, qy = -dx * sin_ + dy * cos_;
        const float ax = qx / r_.x, ay = qy / r_.y;
        const float bx = ax / r_.x, by = ay / r_.y;
        // k0 is 1 on the rim, and dividing by k1 turns the excess back into pixels: radii (10, 5)
        // and a point 20 along the first axis give k0 2, k1 0.2 and a distance of 2 * 1 / 0.2 =
        // 10. Both radii must be above zero. At the centre k1 is 0, hence the separate result
        // below.
        const float k0 = std::sqrt(ax * ax + ay * ay), k1 = std::sqrt(bx * bx + by * by);
        return k1 > 0 ? k0 * (k0 - 1.f) / k1 : -std::min(r_.x, r_.y);
    }

private:
    Vector2 c_, r_;
    float cos_, sin_;
};

class RoundRectField final : public Field {
public:
    // half_ is half the box less the radius, and Distance rounds it out again. The radius must not
    // exceed half the shorter side. {5, 5, 251, 35} with radius 15 leaves half_ (108, 0), a line
    // that becomes a capsule.
    RoundRectField(Box b, float radius)
        : c_{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2},
          half_{(b.x1 - b.x0) / 2 - radius, (b.y1 - b.y0) / 2 - radius},
          radius_(radius) {}
    float Distance(Vector2 p) const override {
        const float qx = std::abs(p.x - c_.x) - half_.x, qy = std::abs(p.y - c_.y) - half_.y;
        const float ox = qx > 0 ? qx : 0, oy = qy > 0 ? qy : 0;
        // Inside the inner box ox and oy are both 0, so the larger of the negative values gives
        // the depth: box 0 to 10 with radius 0 and p (5, 3) has qx -5 and qy -3, hence -3.
        const float in = qx > qy ? qx : qy;
        return std::sqrt(ox * ox + oy * oy) + (in < 0 ? in : 0) - radius_;
    }

private:
    Vector2 c_, half_;
    float radius_;
};

class PolygonField final : public Field {
public:
    explicit PolygonField(std::vector<Vector2> points) : pts_(std::move(points)) {}
    float Distance(Vector2 p) const override {
        float nearest = 1e30f;
        bool inside = false;
        for (size_t i = 0, j = pts_.size() - 1; i < pts_.size(); j = i++) {
            const Vector2 a = pts_[i], b = pts_[j];
            const float d = SegmentDistance2(p.x, p.y, b, a);
            if (d < nearest) nearest = d;
            // Counts the edges crossed to the right of p; an odd count means inside. Using > for
            // both ends counts a shared corner once and drops level edges, so b.y - a.y is never
            // zero in the division.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return (inside ? -1.f : 1.f) * std::sqrt(nearest);
    }

private:
    std::vector<Vector2> pts_;
};

class StrokeField final : public Field {
public:
    StrokeField(std::vector<Vector2> points, float width) : pts_(std::move(points)), half_(width / 2) {}
    float Distance(Vector2 p) const override {
        // Starting with the first point lets a stroke of one point draw a dot; the list must not
        // be empty. Measuring to the line itself is what makes ends and joints round.
        const float dx = p.x - pts_[0].x, dy = p.y - pts_[0].y;
        float nearest = dx * dx + dy * dy;
        for (size_t i = 1; i < pts_.size(); ++i) {
            const float d = SegmentDistance2(p.x, p.y, pts_[i - 1], pts_[i]);
            if (d < nearest) nearest = d;
        }
        return std::sqrt(nearest) - half_;
    }

private:
    std::vector<Vector2> pts_;
    float half_;
};

class RingField final : public Field {
public:
    RingField(Vector2 c, float r, float width) : c_(c), r_(r), half_(width / 2) {}
    float Distance(Vector2 p) const override {
        const float dx = p.x - c_.x, dy = p.y - c_.y;
        return std::abs(std::sqrt(dx * dx + dy * dy) - r_) - half_;
    }

private:
    Vector2 c_;
    float r_, half_;
};

// Within the sweep the distance is to the circle; outside it, to the nearer end cap.
class ArcField final : public Field {
public:
    // Members are initialised in the order they are declared: a_ needs from_, and b_ needs from_
    // and sweep_, so those two must stay declared ahead of them. The angles are put in order, so
    // swapping them draws the same arc.
    ArcField(Vector2 c, float r, float width, float fromDegrees, float toDegrees)
        : c_(c),
          r_(r),
          half_(width / 2),
          from_(std::min(fromDegrees, toDegrees) * kDegrees),
          sweep_(std::abs(toDegrees - fromDegrees) * kDegrees),
          a_{c.x + r * std::cos(from_), c.y + r * std::sin(from_)},
          b_{c.x + r * std::cos(from_ + sweep_), c.y + r * std::sin(from_ + sweep_)} {}
    float Distance(Vector2 p) const override {
        const float dx = p.x - c_.x, dy = p.y - c_.y;
        float turn = std::atan2(dy, dx) - from_;
        // Wraps the turn into one full circle, since atan2 jumps at 180 degrees and from_ may be
        // negative or large. With -90 to 90, a point at 180 gives 270, which is past the sweep of
        // 180, so it is measured to the end caps.
        turn -= kTurn * std::floor(turn / kTurn);
        if (turn <= sweep_) return std::abs(std::sqrt(dx * dx + dy * dy) - r_) - half_;
        const float ax = p.x - a_.x, ay = p.y - a_.y, bx = p.x - b_.x, by = p.y - b_.y;
        return std::sqrt(std::min(ax * ax + ay * ay, bx * bx + by * by)) - half_;
    }

private:
    static constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    Vector2 c_;
    float r_, half_, from_, sweep_;
    Vector2 a_, b_;
};

enum class Combine { Union, Subtract, Intersect };

class CombinedField final : public Field {
public:
    CombinedField(Shape a, Shape b, Combine how) : a_(std::move(a)), b_(std::move(b)), how_(how) {}
    float Distance(Vector2 p) const override {
        // Min and max can give less than the true distance: a point 3 and 4 pixels beyond two
        // perpendicular edges gets 4, not 5. Fill's block test can bear this, as it only leads to
        // more pixels being measured, but a corner made by Intersect or Subtract stays sharp when
        // grown, where a polygon's turns round.
        const float da = a_.Distance(p), db = b_.Distance(p);
        switch (how_) {
            case Combine::Union: return std::min(da, db);
            case Combine::Subtract: return std::max(da, -db);
            case Combine::Intersect: break;
        }
        return std::max(da, db);
    }

private:
    Shape a_, b_;
    Combine how_;
};

}  // namespace

// The box has to enclose the whole shape, because Fill and Glow look only in and just around it; a
// larger box costs time but changes nothing.
Shape Circle(Vector2 centre, float radius) {
    return {std::make_shared<CircleField>(centre, radius),
            {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}};
}

Shape Ellipse(Vector2 centre, Vector2 radii, float degrees) {
    // The larger radius is used both ways so that the box holds at any angle.
    const float reach = std::max(radii.x, radii.y);
    return {std::make_shared<EllipseField>(centre, radii, degrees),
            {centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach}};
}

Shape RoundRect(Box box, float radius) { return {std::make_shared<RoundRectField>(box, radius), box}; }

Shape Polygon(std::vector<Vector2> points) {
    // Taken before the points are moved into the field.
    const Box bounds = BoundsOf(points);
    return {std::make_shared<PolygonField>(std::move(points)), bounds};
}

Shape Stroke(std::vector<Vector2> points, float width) {
    const Box bounds = Inflated(BoundsOf(points), width / 2);
    return {std::make_shared<StrokeField>(std::move(points), width), bounds};
}

Shape Arc(Vector2 centre, float radius, float width, float fromDegrees, float toDegrees) {
    const float reach = radius + width / 2;
    return {std::make_shared<ArcField>(centre, radius, width, fromDegrees, toDegrees),
            {centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach}};
}

Shape Ring(Vector2 centre, float radius, float width) {
    const float reach = radius + width / 2;
    return {std::make_shared<RingField>(centre, radius, width),
            {centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach}};
}

Shape Star(Vector2 centre, int points, float outer, float inner, float degrees) {
    std::vector<Vector2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between outer and inner radius: 5 points make 10 corners, 36 degrees
        // apart. The first tip lies at degrees, and -90 puts it at the top.
        const float a = (degrees + 180.f * float(i) / float(points)) * kDegrees;
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return Polygon(std::move(corners));
}

Shape Grown(const Shape& shape, float by) {
    // The field is shared and only grow changes, so growth adds up over calls. A negative amount
    // shrinks the shape but keeps the box, which still encloses it.
    return {shape.field, Inflated(shape.bounds, std::max(by, 0.f)), shape.grow + by};
}

Shape Union(const Shape& a, const Shape& b) {
    return {std::make_shared<CombinedField>(a, b, Combine::Union), Merged(a.bounds, b.bounds)};
}

Shape Subtract(const Shape& a, const Shape& b) {
    return {std::make_shared<CombinedField>(a, b, Combine::Subtract), a.bounds};
}

Shape Intersect(const Shape& a, const Shape& b) {
    return {std::make_shared<CombinedField>(a, b, Combine::Intersect), Overlap(a.bounds, b.bounds)};
}

Paint Solid(Color colour) { return Paint(colour); }

Paint Linear(Vector2 from, Color a, Vector2 to, Color b) {
    const Vector2 axis = to - from;
    const float len2 = std::max(Dot(axis, axis), 1e-6f);
    // Dividing by the squared length lets Fill get t from one dot product, 0 at from and 1 at to:
    // between y 5 and 35 the axis is 30 / 900, so y 20 gives 15 / 30 = 0.5. Equal ends give a zero
    // axis and colour a throughout.
    return Paint(Paint::Kind::Linear, a, b, from, {axis.x / len2, axis.y / len2}, 1);
}

Paint Radial(Vector2 centre, float radius, Color inner, Color outer) {
    return Paint(Paint::Kind::Radial, inner, outer, centre, {}, std::max(radius, 1e-6f));
}

Color Hex(uint32_t rgb, float alpha) {
    return {float((rgb >> 16) & 0xFF) / 255.f, float((rgb >> 8) & 0xFF) / 255.f, float(rgb & 0xFF) / 255.f, alpha};
}

Color Mix(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Shade(Color colour, float factor) {
    return {Mathf::Clamp01(colour.r * factor), Mathf::Clamp01(colour.g * factor), Mathf::Clamp01(colour.b * factor),
            colour.a};
}

Color Faded(Color colour, float factor) { return {colour.r, colour.g, colour.b, colour.a * factor}; }

namespace {

// The pixels of a canvas: premultiplied and trivially copyable, so whole rasters copy as one block.
class Raster {
public:
    Raster(int width, int height)
        : width_(width), height_(height), pixels_(size_t(width) * size_t(height), Texel{0, 0, 0, 0}) {}
    void Fill(const Shape& shape, const Paint& paint, float opacity);
    void Glow(const Shape& shape, Color colour, float spread);
    void Draw(const Raster& top, int dx, int dy);
    void FlipVertical();
    /// Straight-alpha bytes rounded from the float pixels.
    void ToBytes(std::vector<uint8_t>& out) const;

private:
    struct Texel {
        float r, g, b, a;
    };
    int width_;
    int height_;
    std::vector<Texel> pixels_;
};

void Raster::Fill(const Shape& shape, const Paint& paint, float opacity) {
    // One pixel is added because edge softening reaches half a pixel past the shape; clamping cuts
    // off what lies outside the raster.
    const int x0 = std::max(0, int(std::floor(shape.bounds.x0 - 1)));
    const int y0 = std::max(0, int(std::floor(shape.bounds.y0 - 1)));
    const int x1 = std::min(width_, int(std::ceil(shape.bounds.x1 + 1)));
    const int y1 = std::min(height_, int(std::ceil(shape.bounds.y1 + 1)));
    // The field is sampled once per block first: a block whose centre lies far enough from the
    // edge is wholly outside (skipped) or wholly inside (no per-pixel distance), so only the
    // blocks along the edge pay for the distance function. The margin leaves room for the
    // ellipse estimate being a little off away from its rim. The inner loop is plain arithmetic
    // because the art is painted at start-up in unoptimised builds too.
    constexpr int kBlock = 4;
    // 0.71 of the side is the distance from a block's centre to its corner, 2.84 pixels; with a
    // quarter more and one pixel for the soft edge the margin is 4.55.
    const float margin = float(kBlock) * 0.71f * 1.25f + 1.f;
    const Field& field = *shape.field;
    const float grow = shape.grow;
    const Paint::Kind kind = paint.kind;
    const Color from = paint.from, to = paint.to;
    for (int by = y0; by < y1; by += kBlock) {
        for (int bx = x0; bx < x1; bx += kBlock) {
            const int ex = std::min(bx + kBlock, x1), ey = std::min(by + kBlock, y1);
            const float centre = field.Distance({float(bx + ex) / 2, float(by + ey) / 2}) - grow;
            if (centre > margin) continue;
            const bool inside = centre < -margin;
            for (int y = by; y < ey; ++y) {
                Texel* row = &pixels_[size_t(y) * size_t(width_)];
                for (int x = bx; x < ex; ++x) {
                    const Vector2 p{float(x) + 0.5f, float(y) + 0.5f};
                    float coverage = opacity;
                    if (!inside) {
                        // Coverage is half when the pixel's centre lies on the edge, full half a
                        // pixel inside and none half a pixel outside.
                        const float c = 0.5f + grow - field.Distance(p);
                        if (c <= 0) continue;
                        if (c < 1) coverage *= c;
                    }
                    Color s = from;
                    if (kind != Paint::Kind::Solid) {
                        float t;
                        if (kind == Paint::Kind::Linear) {
                            t = (p.x - paint.origin.x) * paint.axis.x + (p.y - paint.origin.y) * paint.axis.y;
                        } else {
                            const float dx = p.x - paint.origin.x, dy = p.y - paint.origin.y;
                            t = std::sqrt(dx * dx + dy * dy) / paint.reach;
                        }
                        t = t < 0 ? 0 : (t > 1 ? 1 : t);
                        s = {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                             from.a + (to.a - from.a) * t};
                    }
                    // Source-over blending in premultiplied form: white at 0.5 over an empty pixel
                    // stores 0.5 in all four channels.
                    const float a = s.a * coverage;
                    Texel& d = row[x];
                    const float k = 1 - a;
                    d.r = s.r * a + d.r * k;
                    d.g = s.g * a + d.g * k;
                    d.b = s.b * a + d.b * k;
                    d.a = a + d.a * k;
                }
            }
        }
    }
}

void Raster::Glow(const Shape& shape, Color colour, float spread) {
    const Shape halo = Grown(shape, spread);
    const int x0 = std::max(0, int(std::floor(halo.bounds.x0)));
    const int y0 = std::max(0, int(std::floor(halo.bounds.y0)));
    const int x1 = std::min(width_, int(std::ceil(halo.bounds.x1)));
    const int y1 = std::min(height_, int(std::ceil(halo.bounds.y1)));
    // Blocks as in Fill: far outside the halo is skipped, deep inside the shape is full colour.
    constexpr int kBlock = 4;
    const float margin = float(kBlock) * 0.71f * 1.25f + 1.f;
    for (int by = y0; by < y1; by += kBlock) {
        for (int bx = x0; bx < x1; bx += kBlock) {
            const int ex = std::min(bx + kBlock, x1), ey = std::min(by + kBlock, y1);
            const float centre = shape.Distance({float(bx + ex) / 2, float(by + ey) / 2});
            if (centre > spread + margin) continue;
            const bool inside = centre < -margin;
            for (int y = by; y < ey; ++y) {
                for (int x = bx; x < ex; ++x) {
                    const float d = inside ? 0.f : shape.Distance({float(x) + 0.5f, float(y) + 0.5f});
                    if (d >= spread) continue;
                    // Full strength up to the edge, then falling with the square: for spread 18, a
                    // point 9 pixels out has t 0.5 and a quarter of the alpha. With spread 0 only
                    // points with d below 0 get here, so nothing is divided by zero.
                    const float t = d <= 0 ? 1.f : 1.f - d / spread;
                    const float a = colour.a * t * t;
                    Texel& p = pixels_[size_t(y) * size_t(width_) + size_t(x)];
                    p = {colour.r * a + p.r * (1 - a), colour.g * a + p.g * (1 - a), colour.b * a + p.b * (1 - a),
                         a + p.a * (1 - a)};
                }
            }
        }
    }
}

void Raster::Draw(const Raster& top, int dx, int dy) {
    // dx and dy may be negative; the parts of top that fall outside are cut.
    for (int y = std::max(0, dy); y < std::min(height_, dy + top.height_); ++y) {
        for (int x = std::max(0, dx); x < std::min(width_, dx + top.width_); ++x) {
            const Texel s = top.pixels_[size_t(y - dy) * size_t(top.width_) + size_t(x - dx)];
            Texel& d = pixels_[size_t(y) * size_t(width_) + size_t(x)];
            const float k = 1 - s.a;
            d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
        }
    }
}

void Raster::FlipVertical() {
    std::vector<Texel> row(static_cast<size_t>(width_));
    const size_t bytes = row.size() * sizeof(Texel);
    for (int y = 0; y < height_ / 2; ++y) {
        Texel* top = &pixels_[size_t(y) * size_t(width_)];
        Texel* bottom = &pixels_[size_t(height_ - 1 - y) * size_t(width_)];
        std::memcpy(row.data(), top, bytes);
        std::memcpy(top, bottom, bytes);
        std::memcpy(bottom, row.data(), bytes);
    }
}

void Raster::ToBytes(std::vector<uint8_t>& bytes) const {
    bytes.assign(pixels_.size() * 4, 0);
    uint8_t* out = bytes.data();
    const Texel* in = pixels_.data();
    for (const Texel* end = in + pixels_.size(); in < end; ++in, out += 4) {
        const float a = in->a > 1 ? 1 : in->a;
        // Empty pixels keep the zeros from assign, and the division below never sees a zero alpha.
        if (a <= 0) continue;
        // Back to straight alpha.
        const float k = 255.f / a;
        const float r = in->r * k, g = in->g * k, b = in->b * k;
        // Limited to 255 before 0.5 is added: the cast drops the fraction, so 255.5 still fits the
        // byte as 255.
        out[0] = uint8_t((r > 255 ? 255 : r) + 0.5f);
        out[1] = uint8_t((g > 255 ? 255 : g) + 0.5f);
        out[2] = uint8_t((b > 255 ? 255 : b) + 0.5f);
        out[3] = uint8_t(a * 255.f + 0.5f);
    }
}

}  // namespace

// One thing painted on a canvas, kept until the picture is first shown.
struct Canvas::Step {
    struct FillStep {
        Shape shape;
        Paint paint;
        float opacity;
    };
    struct GlowStep {
        Shape shape;
        Color colour;
        float spread;
    };
    struct DrawStep {
        // A copy of the canvas as it was when drawn; steps added to the original later do not
        // reach it.
        Canvas top;
        int dx, dy;
    };
    struct FlipStep {};
    // Replay treats whatever is not one of the first three as a flip, so a new kind of step needs
    // its own branch there.
    std::variant<FillStep, GlowStep, DrawStep, FlipStep> what;

    /// Paints the canvas `steps` on `raster`, in order.
    static void Replay(const std::vector<std::shared_ptr<const Step>>& steps, Raster& raster) {
        for (const auto& step : steps) {
            if (const auto* fill = std::get_if<FillStep>(&step->what)) {
                raster.Fill(fill->shape, fill->paint, fill->opacity);
            } else if (const auto* glow = std::get_if<GlowStep>(&step->what)) {
                raster.Glow(glow->shape, glow->colour, glow->spread);
            } else if (const auto* draw = std::get_if<DrawStep>(&step->what)) {
                // The nested canvas gets an empty raster of its own, so a flip inside it turns
                // only its own pixels.
                Raster top(draw->top.width_, draw->top.height_);
                Replay(draw->top.steps_, top);
                raster.Draw(top, draw->dx, draw->dy);
            } else {
                raster.FlipVertical();
            }
        }
    }
};

Canvas::Canvas(int width, int height) : width_(width), height_(height) {}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity) {
    steps_.push_back(std::make_shared<const Step>(Step{Step::FillStep{shape, paint, opacity}}));
}

void Canvas::Glow(const Shape& shape, Color colour, float spread) {
    steps_.push_back(std::make_shared<const Step>(Step{Step::GlowStep{shape, colour, spread}}));
}

void Canvas::Draw(const Canvas& top, int dx, int dy) {
    steps_.push_back(std::make_shared<const Step>(Step{Step::DrawStep{top, dx, dy}}));
}

// Turns over only what was recorded before it; later steps land unflipped.
void Canvas::FlipVertical() { steps_.push_back(std::make_shared<const Step>(Step{Step::FlipStep{}})); }

SpriteRef Canvas::ToSprite(std::string name, std::string source) const {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->source = std::move(source);
    sprite->width = width_;
    sprite->height = height_;
    // The copy lets the sprite outlive this canvas, and steps added to the canvas afterwards do
    // not show in it.
    sprite->paint = [canvas = *this](std::vector<uint8_t>& out) { canvas.PaintInto(out); };
    return sprite;
}

// Puts off the recording itself until paint is called, and repeats it on every call. The size is
// given up front because no canvas exists yet; it must match the canvas that record returns, whose
// own size decides how many bytes come out. Anything record refers to must still exist by then.
SpriteRef Canvas::Recorded(std::string name, std::string source, int width, int height,
                           std::function<Canvas()> record) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->source = std::move(source);
    sprite->width = width;
    sprite->height = height;
    sprite->paint = [record = std::move(record)](std::vector<uint8_t>& out) { record().PaintInto(out); };
    return sprite;
}

void Canvas::PaintInto(std::vector<uint8_t>& out) const {
    Raster raster(width_, height_);
    Step::Replay(steps_, raster);
    raster.ToBytes(out);
}

}  // namespace wl::art
