// The layout canvas fitted into what banners leave of the screen: the fit itself, the drawing
// through it, taps read back through it, and the objects that keep the whole canvas.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/SafeArea.h"
#include "platform/input/Input.h"
#include "platform/render/Letterbox.h"
#include "platform/ui/UIHit.h"
#include "platform/ui/UiFixture.h"

namespace wl::test {
namespace {

using SafeArea::Edge;
using SafeArea::Strip;

class SafeAreaTest : public ::testing::Test {
protected:
    void SetUp() override { SafeArea::ResetForTests(); }
    void TearDown() override { SafeArea::ResetForTests(); }
};

TEST_F(SafeAreaTest, TheLayoutFitsWhatTheStripsLeave) {
    const struct {
        const char* name;
        std::optional<Strip> a, b;
        float freeBottom, freeTop;
    } cases[] = {
        {"none", std::nullopt, std::nullopt, -640, 640},
        {"a bottom banner", Strip{Edge::Bottom, 100}, std::nullopt, -540, 640},
        {"an adaptive top banner", Strip{Edge::Top, 114}, std::nullopt, -640, 526},
        {"top and expanded bottom", Strip{Edge::Top, 100}, Strip{Edge::Bottom, 600}, -40, 540},
        {"two at the bottom: the taller counts", Strip{Edge::Bottom, 100}, Strip{Edge::Bottom, 156}, -484, 640},
        {"taller than the screen: a sliver stays", Strip{Edge::Top, 900}, Strip{Edge::Bottom, 900}, -324, -260},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SafeArea::ResetForTests();
        SafeArea::SetStrip("a", c.a);
        SafeArea::SetStrip("b", c.b);
        const Rect free = SafeArea::FreeRect();
        EXPECT_FLOAT_EQ(free.y, c.freeBottom);
        EXPECT_FLOAT_EQ(free.max().y, c.freeTop);
        // The layout canvas's top and bottom edges land on the free part's, its centre between.
        const SafeArea::View view = SafeArea::Current();
        EXPECT_NEAR(view.Apply({0, 640}).y, c.freeTop, 1e-3f);
        EXPECT_NEAR(view.Apply({-360, -640}).y, c.freeBottom, 1e-3f);
        EXPECT_NEAR(view.Apply({-360, 0}).x, -360 * view.scale, 1e-3f) << "even margins at the sides";
        const Vector2 p{123, -456};
        EXPECT_NEAR(view.Inverse(view.Apply(p)).x, p.x, 1e-3f);
        EXPECT_NEAR(view.Inverse(view.Apply(p)).y, p.y, 1e-3f);
        // The drawing of the fitted canvas lands where the view puts it, in any window.
        const Letterbox box = Letterbox::Fit(450, 900);
        const Letterbox fitted = box.Inset(view.scale, view.centre);
        EXPECT_NEAR(fitted.CanvasToWindow(p).x, box.CanvasToWindow(view.Apply(p)).x, 1e-3f);
        EXPECT_NEAR(fitted.CanvasToWindow(p).y, box.CanvasToWindow(view.Apply(p)).y, 1e-3f);
    }
    SafeArea::SetStrip("a", std::nullopt);
    SafeArea::SetStrip("b", std::nullopt);
    EXPECT_TRUE(SafeArea::Current().identity()) << "every strip freed: the whole canvas again";
}

// A button near the bottom edge of the layout and a banner over the bottom strip: the finger
// reaches the button where it is drawn, and the banner where it is.
TEST_F(SafeAreaTest, TapsFindTheGameWhereItIsDrawnAndTheBannerOnItsStrip) {
    Engine engine;
    GameObject* button = MakeButton("Button", {0, -590}, {200, 100});
    GameObject* banner = MakeImage("Banner", {0, -590}, {640, 100});
    banner->GetComponent<Image>()->raycastTarget = true;
    banner->onWholeCanvas = true;
    EXPECT_EQ(UIHit::TopMost({0, -590}), banner) << "without a strip the banner covers the button";

    SafeArea::SetStrip("banner", Strip{Edge::Bottom, 100});
    const Vector2 drawn = SafeArea::ScreenCentre(*button);
    EXPECT_GT(drawn.y, -540) << "above the strip";
    EXPECT_EQ(UIHit::TopMost(drawn), button);
    EXPECT_EQ(UIHit::TopMost({0, -590}), banner);
    EXPECT_EQ(SafeArea::ScreenCentre(*banner), (Vector2{0, -590})) << "the banner keeps the whole canvas";
    const Vector3 world = Camera::main()->ScreenToWorldPoint({360 + drawn.x, 640 + drawn.y, 0});
    EXPECT_NEAR(world.y, -5.9f, 1e-4f) << "the camera reads the point back in the layout";
}

TEST_F(SafeAreaTest, TheBannerBackgroundFollowsTheLatestStrip) {
    Engine engine;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->rectTransform().StretchToParent();
    GameObject* strip = MakeImage("Strip", {0, -600}, {720, 80}, canvas);
    SafeArea::FollowBanner(strip);
    EXPECT_EQ(strip->WorldPosition(), (Vector2{0, -600})) << "where the scene put it until a banner shows";

    SafeArea::SetStrip("admob", Strip{Edge::Top, 100});
    EXPECT_EQ(strip->WorldPosition(), (Vector2{0, 590}));
    EXPECT_EQ(strip->RectSize(), (Vector2{720, 100}));
    EXPECT_EQ(strip->rectTransform().localScale.y, -1) << "its inner side faces the game";
    SafeArea::SetStrip("zentra", Strip{Edge::Bottom, 100});
    EXPECT_EQ(strip->WorldPosition(), (Vector2{0, -590}));
    EXPECT_EQ(strip->rectTransform().localScale.y, 1);
}

}  // namespace
}  // namespace wl::test
