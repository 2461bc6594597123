/*
 * Checks the rectangle and fan arithmetic behind image drawing, without an engine or a window.
 * Fills work in a unit square whose y grows upwards, so their results are shares of the image;
 * aspect fitting and slicing return rectangles in the units of the box they get. The radial fan is
 * tested twice: by its properties over many origins, directions and amounts, then point by point
 * for three sweeps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/ImageGeometry.h"

namespace wl {
namespace {

constexpr float kEps = 1e-4f;

void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.width, expected.width, kEps);
    EXPECT_NEAR(actual.height, expected.height, kEps);
}

// Signed area of the fan: positive when it sweeps counter-clockwise, so it also checks the direction.
float FanArea(const std::vector<Vector2>& fan) {
    float area = 0;
    // Adds half the cross product of each triangle that shares point 0. For (0.5, 0.5), (0.5, 0),
    // (0, 0), (0, 0.5) the two triangles give -0.125 each, so -0.25: a clockwise quarter.
    // Comparing i + 1 with size() keeps an empty fan from wrapping size() - 1 round to a huge
    // number.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vector2 u = fan[i] - fan[0], v = fan[i + 1] - fan[0];
        area += (u.x * v.y - u.y * v.x) / 2;
    }
    return area;
}

// Lying on an edge's line is not enough: (0, 3) has x = 0 but is outside the square, so the range
// is tested too.
bool OnRim(Vector2 p) {
    const bool inside = p.x > -kEps && p.x < 1 + kEps && p.y > -kEps && p.y < 1 + kEps;
    const bool onEdge =
        std::abs(p.x) < kEps || std::abs(p.x - 1) < kEps || std::abs(p.y) < kEps || std::abs(p.y - 1) < kEps;
    return inside && onEdge;
}

TEST(ImageGeometry, LinearFillShowsTheShareFromItsOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Rect expected;
    } const cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {0, 0, 0.25f, 1}}, {FillMethod::Horizontal, 1, 0.25f, {0.75f, 0, 0.25f, 1}},
        {FillMethod::Vertical, 0, 0.4f, {0, 0, 1, 0.4f}},     {FillMethod::Vertical, 1, 0.4f, {0, 0.6f, 1, 0.4f}},
        {FillMethod::Horizontal, 0, 1.5f, {0, 0, 1, 1}},      {FillMethod::Vertical, 1, -1, {0, 1, 1, 0}},
    };
    // The last two rows go outside 0 to 1: 1.5 shows the full square, and -1 from the far end
    // leaves height 0 at y = 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "origin " << c.origin << " amount " << c.amount);
        ExpectRect(ImageGeometry::LinearFill(c.method, c.origin, c.amount), c.expected);
    }
}

// The fill is angular: the rim point that ends the fan lies at amount × 360° from the origin,
// and at every eighth of a turn (a corner or an edge midpoint) the fan covers exactly that share.
TEST(ImageGeometry, RadialFanSweepsTheAmountInItsDirection) {
    constexpr float kPi = 3.14159265f;
    EXPECT_TRUE(ImageGeometry::RadialFillFan(0, true, 0).empty());
    for (int origin = 0; origin < 4; ++origin)
        for (const bool clockwise : {true, false})
            for (const float amount : {0.1f, 0.125f, 0.25f, 0.375f, 0.5f, 0.6f, 0.875f, 1.f}) {
                SCOPED_TRACE(::testing::Message()
                             << "origin " << origin << " clockwise " << clockwise << " amount " << amount);
                const auto fan = ImageGeometry::RadialFillFan(origin, clockwise, amount);
                ASSERT_GE(fan.size(), 3u);
                for (size_t i = 1; i < fan.size(); ++i) EXPECT_TRUE(OnRim(fan[i])) << "point " << i;
                const float start = (origin == 0 ? -0.5f : origin == 1 ? 0.f : origin == 2 ? 0.5f : 1.f) * kPi;
                const float end = start + (clockwise ? -1.f : 1.f) * amount * 2 * kPi;
                const Vector2 last = fan.back() - fan.front();
                // atan2 stays between -π and π while end may not, so the gap is taken modulo a
                // full turn. Origin 3, counter-clockwise, amount 0.25: end is 1.5π, atan2 gives
                // -0.5π, and remainder turns -2π into 0.
                EXPECT_NEAR(std::remainder(std::atan2(last.y, last.x) - end, 2 * kPi), 0, 1e-3f);
                const float eighths = amount * 8;
                // Elsewhere angle and area part ways: amount 0.1 is 36°, a triangle of 0.125 × tan
                // 36°, about 0.091 of the square.
                if (std::abs(eighths - std::round(eighths)) < kEps) {
                    EXPECT_NEAR(FanArea(fan), clockwise ? -amount : amount, kEps);
                }
            }
}

TEST(ImageGeometry, RadialFanStartsAtItsOriginAndTurnsCorners) {
    struct Case {
        int origin;
        bool clockwise;
        float amount;
        std::vector<Vector2> expected;
    } const cases[] = {
        {0, true, 0.25f, {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}}},
        {0, false, 0.25f, {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 0.5f}}},
        {2, true, 0.5f, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
        {1, true, 1, {{0.5f, 0.5f}, {1, 0.5f}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "origin " << c.origin << " amount " << c.amount);
        const auto fan = ImageGeometry::RadialFillFan(c.origin, c.clockwise, c.amount);
        // The loop indexes both lists, so unequal sizes must end the test here. A full sweep
        // repeats its first rim point at the end, which closes the fan.
        ASSERT_EQ(fan.size(), c.expected.size());
        for (size_t i = 0; i < fan.size(); ++i) {
            EXPECT_NEAR(fan[i].x, c.expected[i].x, kEps) << "point " << i;
            EXPECT_NEAR(fan[i].y, c.expected[i].y, kEps) << "point " << i;
        }
    }
}

// The box shrinks to the given width over height, and the pivot shares out the space left over. A
// 100 × 300 box at aspect 2 gets height 50; with pivot y 1 its bottom lies at (300 - 50) × 1 =
// 250.
TEST(ImageGeometry, PreserveAspectFitsAgainstThePivot) {
    ExpectRect(ImageGeometry::PreserveAspect({-100, -50, 200, 100}, {0.5f, 0.5f}, 1), {-50, -50, 100, 100});
    ExpectRect(ImageGeometry::PreserveAspect({0, 0, 100, 300}, {0, 0}, 2), {0, 0, 100, 50});
    ExpectRect(ImageGeometry::PreserveAspect({0, 0, 100, 300}, {1, 1}, 2), {0, 250, 100, 50});
}

TEST(ImageGeometry, SlicedKeepsTheCornersAndStretchesTheRest) {
    // A 128-pixel panel with 32-pixel corners drawn 400 x 200.
    const auto parts = ImageGeometry::SlicedParts({-200, -100, 400, 200}, 32, {0.25f, 0.25f});
    // The border is passed twice, as 32 drawn units and as the texture share 32 / 128 = 0.25. The
    // middle gets what two borders leave: 400 - 64 = 336 by 200 - 64 = 136.
    ASSERT_EQ(parts.size(), 9u);
    ExpectRect(parts[0].shown, {-200, -100, 32, 32});   // bottom left corner
    ExpectRect(parts[0].uv, {0, 0.75f, 0.25f, 0.25f});  // the texture's bottom left (v down)
    ExpectRect(parts[4].shown, {-168, -68, 336, 136});  // the middle stretches
    ExpectRect(parts[4].uv, {0.25f, 0.25f, 0.5f, 0.5f});
    ExpectRect(parts[8].shown, {168, 68, 32, 32});  // top right corner
    ExpectRect(parts[8].uv, {0.75f, 0, 0.25f, 0.25f});
    // Too small for its border: the corners meet and the stretched parts vanish.
    const auto tight = ImageGeometry::SlicedParts({0, 0, 40, 40}, 32, {0.25f, 0.25f});
    // Two borders need 64 but the side has 40, so each gets 20. The vanished parts are left out of
    // the list, so the indices of the nine-part case no longer apply.
    ASSERT_EQ(tight.size(), 4u);
    ExpectRect(tight[0].shown, {0, 0, 20, 20});
}

}  // namespace
}  // namespace wl
