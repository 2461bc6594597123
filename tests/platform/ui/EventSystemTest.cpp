/*
 * Checks how queued pointer and key input turns into presses, selection and clicks as the engine
 * steps from frame to frame. The tests queue input on the InputSystem and then call Tick; during
 * that tick the probe's Update records what game code sees, and the tests compare the record
 * afterwards. A click needs a press and a release over the same button, which must still be
 * interactable at the release.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/UiFixture.h"

namespace wl::test {
namespace {

/// What game code sees in its Update: the press, the selection and the clicks so far.
class Probe : public Component {
    WL_COMPONENT(Probe)
public:
    bool down = false, up = false;
    GameObject* selected = nullptr;
    int clicksSeen = 0;
    // Must be set before the first tick, since Update hands it to ClicksOf without a check.
    GameObject* watched = nullptr;
    void Update() override {
        down = Input::GetMouseButtonDown(0);
        up = Input::GetMouseButtonUp(0);
        selected = EventSystem::currentSelectedGameObject();
        // Read during Update, so a click seen here was delivered before Update ran; a count taken
        // after the frame could not show that.
        clicksSeen = ClicksOf(watched);
    }
};

// Canvas points on button A, on button B and on nothing.
constexpr Vector2 kOnA{-150, 0}, kOnB{150, 0}, kOnNothing{0, 500};

// Two buttons side by side and a probe that watches A.
struct EventScene {
    // Declared first because members are initialised in declaration order and the ones below
    // already call AddSystem on it.
    Engine engine;
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    GameObject* a = MakeButton("A", kOnA, {200, 200});
    GameObject* b = MakeButton("B", kOnB, {200, 200});
    Probe* probe = GameObject::Create("Probe")->AddComponent<Probe>();

    EventScene() { probe->watched = a; }
    void Press(Vector2 canvas) { input->QueuePointerDown(Camera::CanvasToScreen(canvas)); }
    void Release(Vector2 canvas) { input->QueuePointerUp(Camera::CanvasToScreen(canvas)); }
    void Frame() { engine.Tick(1 / 60.f); }
};

TEST(EventSystem, PressSelectsTheButtonAndAPressElsewhereClears) {
    EventScene s;
    s.Press(kOnA);
    s.Frame();
    EXPECT_TRUE(s.probe->down);
    EXPECT_EQ(s.probe->selected, s.a);  // seen by Update in the frame of the press
    s.Release(kOnA);
    s.Frame();
    EXPECT_EQ(s.probe->selected, s.a);
    // The selection outlived the release above; here the press alone clears it, before any release
    // is queued.
    s.Press(kOnNothing);
    s.Frame();
    EXPECT_EQ(s.probe->selected, nullptr);
}

TEST(EventSystem, PressAndReleaseInOneFrameClickBeforeUpdate) {
    EventScene s;
    s.Press(kOnA);
    s.Release(kOnA);
    s.Frame();
    EXPECT_TRUE(s.probe->down);
    EXPECT_TRUE(s.probe->up);
    EXPECT_EQ(s.probe->clicksSeen, 1);
    // Nothing is queued for this frame, so both flags must drop again while the click count stays
    // at 1.
    s.Frame();
    EXPECT_FALSE(s.probe->down);
    EXPECT_FALSE(s.probe->up);
    EXPECT_EQ(ClicksOf(s.a), 1);
}

struct ReleaseCase {
    const char* name;
    Vector2 pressAt, releaseAt;
    bool disableBeforeRelease;
    int clicksA, clicksB;
};

TEST(EventSystem, ClickOnlyOnReleaseOverThePressedButton) {
    const ReleaseCase cases[] = {
        {"press and release on A", kOnA, kOnA, false, 1, 0},
        {"press A, release B", kOnA, kOnB, false, 0, 0},
        {"press A, release on nothing", kOnA, kOnNothing, false, 0, 0},
        {"press on nothing, release on A", kOnNothing, kOnA, false, 0, 0},
        {"A stops being interactable while held", kOnA, kOnA, true, 0, 0},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EventScene f;
        f.Press(c.pressAt);
        f.Frame();
        // The press was handled in the frame before, so this case shows that being interactable
        // then is not enough to earn the click.
        if (c.disableBeforeRelease) f.a->GetComponent<Button>()->interactable = false;
        f.Release(c.releaseAt);
        f.Frame();
        EXPECT_EQ(ClicksOf(f.a), c.clicksA);
        EXPECT_EQ(ClicksOf(f.b), c.clicksB);
    }
}

// No InputSystem is added, so the static queries have nothing to read from and must answer false
// or null.
TEST(EventSystem, WithoutAnInputSystemNothingIsPressed) {
    Engine engine;
    MakeButton("A", {0, 0}, {200, 200});
    engine.Tick(1 / 60.f);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

TEST(InputKeys, DownAndUpLastOneFrame) {
    Engine engine;
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    // Both edges of Escape are queued before one tick and must both show in that frame, so a quick
    // tap is not lost.
    input->QueueKeyDown(KeyCode::Escape);
    input->QueueKeyUp(KeyCode::Escape);
    // F9 gets no release, so its check after the second tick shows that the down edge ends after
    // one frame even while the key is held.
    input->QueueKeyDown(KeyCode::F9);
    engine.Tick(1 / 60.f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F9));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F11));
    engine.Tick(1 / 60.f);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F9));
}

}  // namespace
}  // namespace wl::test
