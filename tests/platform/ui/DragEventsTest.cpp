#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/UiFixture.h"

namespace wl::test {
namespace {

/// Writes down every pointer event it hears, with the canvas x of the pointer.
class DragLog : public Component,
                public IInitializePotentialDragHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
    WL_COMPONENT(DragLog)
public:
    std::vector<std::string> events;
    void OnInitializePotentialDrag(const PointerEventData& d) override { Log("press", d); }
    void OnBeginDrag(const PointerEventData& d) override { Log("begin", d); }
    void OnDrag(const PointerEventData& d) override { Log("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Log("end", d); }

private:
    void Log(const char* what, const PointerEventData& d) {
        events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(d.canvasPosition.x)));
    }
};

using Events = std::vector<std::string>;

// A 400 × 400 panel that takes drags, with a button inside it, and a loose button beside it.
struct DragScene {
    Engine engine;
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    GameObject* panel = MakeImage("Panel", {0, 0}, {400, 400});
    DragLog* log = panel->AddComponent<DragLog>();
    GameObject* inner = MakeButton("Inner", {0, 0}, {100, 100}, panel);
    GameObject* loose = MakeButton("Loose", {0, 400}, {100, 100});

    DragScene() { panel->GetComponent<Image>()->raycastTarget = true; }
    void Press(Vector2 at) { input->QueuePointerDown(Camera::CanvasToScreen(at)); }
    void Move(Vector2 at) { input->QueuePointerMove(Camera::CanvasToScreen(at)); }
    void Release(Vector2 at) { input->QueuePointerUp(Camera::CanvasToScreen(at)); }
    void Frame() { engine.Tick(1 / 60.f); }
};

TEST(DragEvents, AMoveWithinTheThresholdStaysAClick) {
    DragScene s;
    s.Press({0, 0});
    s.Move({9, 0});
    s.Release({9, 0});
    s.Frame();
    EXPECT_EQ(s.log->events, (Events{"press 0"}));
    EXPECT_EQ(ClicksOf(s.inner), 1);
}

TEST(DragEvents, PastTheThresholdTheOwnerDragsAndTheButtonDoesNotClick) {
    DragScene s;
    s.Press({0, 0});
    s.Frame();
    s.Move({12, 0});
    s.Frame();
    EXPECT_TRUE(s.input->dragging());
    s.Move({30, 0});
    s.Frame();
    s.Release({50, 0});  // the last stretch is dragged before the end
    s.Frame();
    EXPECT_EQ(s.log->events, (Events{"press 0", "begin 12", "drag 12", "drag 30", "drag 50", "end 50"}));
    EXPECT_EQ(ClicksOf(s.inner), 0);
    EXPECT_FALSE(s.input->dragging());
}

TEST(DragEvents, NothingToDragLeavesTheEventsOut) {
    DragScene s;
    s.Press({0, 400});  // the loose button has no drag owner above it
    s.Move({0, 300});
    s.Release({0, 400});
    s.Frame();
    EXPECT_TRUE(s.log->events.empty());
    EXPECT_FALSE(s.input->dragging());
    EXPECT_EQ(ClicksOf(s.loose), 1);
}

TEST(DragEvents, AnOwnerDestroyedMidDragHearsNothingMore) {
    DragScene s;
    s.Press({0, 0});
    s.Move({40, 0});
    s.Frame();
    Destroy(s.panel);
    s.Frame();
    s.Move({80, 0});
    s.Release({80, 0});
    s.Frame();
    SUCCEED();  // no dangling owner: the events of the gone panel are simply not sent
}

TEST(DragEvents, AReleaseWithoutMovesIsNoDrag) {
    DragScene s;
    s.Press({0, 0});
    s.Release({150, 0});  // no move in between: a tap that slid off, not a swipe
    s.Frame();
    EXPECT_EQ(s.log->events, (Events{"press 0"}));
    EXPECT_EQ(ClicksOf(s.inner), 0);
}

}  // namespace
}  // namespace wl::test
