#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFixture.h"

namespace wl::test {
namespace {

// A 400 × 400 view at the canvas centre with a 1200 × 1200 content: the content's x and y can
// each go from −400 (its right / top edge on the view's) to 400 (its left / bottom edge on the view's).
struct ScrollScene {
    Engine engine;
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    GameObject* view = MakeImage("View", {0, 0}, {400, 400});
    GameObject* content = MakeImage("Content", {0, 0}, {1200, 1200}, view);
    ScrollRect* scroll = view->AddComponent<ScrollRect>();

    explicit ScrollScene(ScrollRect::MovementType type, bool horizontal = true, bool vertical = false) {
        view->GetComponent<Image>()->raycastTarget = true;
        view->AddComponent<RectMask2D>();
        scroll->content = content;
        scroll->movementType = type;
        scroll->horizontal = horizontal;
        scroll->vertical = vertical;
        Frame();
    }
    Vector2 at() const { return content->rectTransform().anchoredPosition; }
    void Frame() { engine.Tick(1 / 60.f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Presses at `from`, moves to `from` + (20, 0) to begin the drag, then on to `to` in `steps`
    /// frames, and releases there when `release`.
    void Drag(Vector2 from, Vector2 to, int steps, bool release = true) {
        input->QueuePointerDown(Camera::CanvasToScreen(from));
        Frame();
        const Vector2 begin = from + Vector2{to.x > from.x ? 20.f : -20.f, 0};
        input->QueuePointerMove(Camera::CanvasToScreen(begin));
        Frame();
        for (int i = 1; i <= steps; ++i) {
            input->QueuePointerMove(Camera::CanvasToScreen(begin + (to - begin) * (static_cast<float>(i) / steps)));
            Frame();
        }
        if (release) {
            input->QueuePointerUp(Camera::CanvasToScreen(to));
            Frame();
        }
    }
};

using Type = ScrollRect::MovementType;

TEST(ScrollRect, TheContentFollowsThePointerFromTheDragsBeginOnTheEnabledAxes) {
    ScrollScene s(Type::Clamped);
    s.scroll->inertia = false;
    s.Drag({0, 0}, {-120, 60}, 4);  // begins at x −20; y is not a scrolling axis
    EXPECT_FLOAT_EQ(s.at().x, -100);
    EXPECT_FLOAT_EQ(s.at().y, 0);
    s.Frames(30);
    EXPECT_FLOAT_EQ(s.at().x, -100);  // without inertia it stays where it was let go
}

TEST(ScrollRect, ClampedContentStopsAtItsEdge) {
    ScrollScene s(Type::Clamped);
    s.Drag({0, 0}, {500, 0}, 4);  // 480 to the right, 80 more than the content has
    EXPECT_FLOAT_EQ(s.at().x, 400);
    s.Frames(60);
    EXPECT_FLOAT_EQ(s.at().x, 400);
}

TEST(ScrollRect, ElasticContentGivesLessThanThePullAndSpringsBack) {
    ScrollScene s(Type::Elastic);
    s.Drag({0, 0}, {520, 0}, 4, false);  // 500 from the begin: 100 past the edge
    // Past the edge the content follows with a rubber band: 400 · (1 − 1 / (100 · 0.55 / 400 + 1)).
    EXPECT_NEAR(s.at().x, 400 + 48.35f, 0.05f);
    s.input->QueuePointerUp(Camera::CanvasToScreen({520, 0}));
    s.Frame();
    s.Frames(60);
    EXPECT_NEAR(s.at().x, 400, 0.5f);
    EXPECT_FLOAT_EQ(s.scroll->velocity.x, 0);
}

TEST(ScrollRect, AFlungContentGlidesOnSlowsDownAndStaysInBounds) {
    ScrollScene s(Type::Clamped);
    s.Drag({0, 0}, {-120, 0}, 2);  // 100 units in two frames: fast
    const float letGo = s.at().x;
    EXPECT_LT(s.scroll->velocity.x, -500);
    s.Frame();
    EXPECT_LT(s.at().x, letGo);  // it glides on after the release
    s.Frames(600);
    EXPECT_FLOAT_EQ(s.scroll->velocity.x, 0);
    EXPECT_NEAR(s.at().x, -400, 1e-3f);  // glided to the edge and stopped there
    // A press stops a glide at once.
    s.scroll->velocity = {-800, 0};
    const float before = s.at().x;
    s.input->QueuePointerDown(Camera::CanvasToScreen({0, 0}));
    s.Frame();
    EXPECT_FLOAT_EQ(s.scroll->velocity.x, 0);
    EXPECT_FLOAT_EQ(s.at().x, before);
}

TEST(ScrollRect, TheWheelScrollsAVerticalListAndStopsAtItsEnd) {
    ScrollScene s(Type::Clamped, false, true);
    s.content->rectTransform().anchoredPosition = {0, -400};  // the top of the list in view
    s.input->QueueScroll({0, -1});                            // one notch toward the user: further down the list
    s.Frame();
    EXPECT_FLOAT_EQ(s.at().y, -360);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1 - 40.f / 800, 1e-5f);
    for (int i = 0; i < 30; ++i) s.input->QueueScroll({0, -1});
    s.Frame();
    EXPECT_FLOAT_EQ(s.at().y, 400);
    EXPECT_FLOAT_EQ(s.scroll->verticalNormalizedPosition(), 0);
}

TEST(ScrollRect, NormalizedPositionsPlaceTheContent) {
    ScrollScene s(Type::Elastic, true, true);
    s.scroll->SetHorizontalNormalizedPosition(1);  // its right edge on the view's
    s.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(s.at().x, -400);
    EXPECT_FLOAT_EQ(s.at().y, 0);
    int changes = 0;
    s.scroll->onValueChanged.push_back([&](Vector2) { ++changes; });
    s.Frame();
    EXPECT_EQ(changes, 1);
    s.Frame();
    EXPECT_EQ(changes, 1);  // only when it moved
}

}  // namespace
}  // namespace wl::test
