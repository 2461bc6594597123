/*
 * Checks the conversions between window pixels, the 720 × 1280 screen, the canvas and world units.
 * Screen points count from the bottom left, canvas points from the centre, and window points from
 * the top left with y downwards. The tests therefore use corners and off-centre points, where a
 * wrong shift or flip shows, and also convert back.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/Letterbox.h"

namespace wl {
namespace {

constexpr float kEps = 1e-3f;

TEST(ScreenMapping, CameraTurnsScreenPixelsIntoWorldUnits) {
    const struct {
        Vector3 screen, world;
    } cases[] = {{{360, 640, 0}, {0, 0, 0}},
                 {{0, 0, 0}, {-3.6f, -6.4f, 0}},
                 {{720, 1280, 0}, {3.6f, 6.4f, 0}},
                 {{410, 590, 0}, {0.5f, -0.5f, 0}}};
    // A world unit is 100 screen pixels, counted from the centre (360, 640): (410, 590) gives (50
    // / 100, -50 / 100) = (0.5, -0.5).
    for (const auto& c : cases) {
        const Vector3 world = Camera::main()->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(world.x, c.world.x, kEps);
        EXPECT_NEAR(world.y, c.world.y, kEps);
        const Vector3 back = Camera::main()->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, c.screen.x, kEps);
        EXPECT_NEAR(back.y, c.screen.y, kEps);
    }
    EXPECT_EQ(Camera::ScreenToCanvas({0, 1280}), (Vector2{-360, 640}));
}

// The window maps its pixels back onto the reference canvas, whatever its shape.
TEST(ScreenMapping, LetterboxUndoesTheBars) {
    const struct {
        int width, height;
        Vector2 window, screen;
        bool inside;
    } cases[] = {
        {450, 800, {0, 800}, {0, 0}, true},          {450, 800, {225, 400}, {360, 640}, true},
        {1000, 800, {275, 0}, {0, 1280}, true},                                                 // bars left and right
        {1000, 800, {100, 400}, {-280, 640}, false}, {720, 2000, {720, 1640}, {720, 0}, true},  // bars above and below
        {720, 2000, {360, 100}, {360, 1540}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " at " << c.window.x << "," << c.window.y);
        // In a 1000 × 800 window the scale is 800 / 1280 = 0.625, so the picture is 450 wide
        // between bars of 275. Window x 100 lies in the left bar and maps to (100 - 275) / 0.625 =
        // -280: the result is not clamped, and Contains is what reports the miss.
        const Letterbox box = Letterbox::Fit(c.width, c.height);
        const Vector2 screen = box.WindowToScreen(c.window);
        EXPECT_NEAR(screen.x, c.screen.x, kEps);
        EXPECT_NEAR(screen.y, c.screen.y, kEps);
        EXPECT_EQ(box.Contains(c.window), c.inside);
        const Vector2 again = Camera::CanvasToScreen(Camera::ScreenToCanvas(screen));
        // The way back through the window must hold for points in the bars as well.
        const Vector2 round = box.WindowToScreen(box.CanvasToWindow(Camera::ScreenToCanvas(screen)));
        EXPECT_NEAR(round.x, again.x, kEps);
        EXPECT_NEAR(round.y, again.y, kEps);
    }
}

}  // namespace
}  // namespace wl
