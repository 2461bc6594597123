#include "platform/physics/PhysicsTestSupport.h"

namespace wl::test {
namespace {

// Overlapping static colliders whose drawing order differs from the order they were made in.
class Queries : public PhysicsTest {
protected:
    Queries() {
        engine.DontDestroyOnLoad(MakeBox("Overlay", {-150, -150}, {100, 100}, false));
        GameObject* back = MakeBox("Back", {0, 0}, {400, 400}, false);
        MakeBox("Badge", {150, 150}, {40, 40}, false, false, back);
        GameObject* front = GameObject::Create("Front");
        front->AddComponent<CircleCollider2D>()->isTrigger = true;  // radius 50 from its 100×100 rectangle
        MakeBox("Hidden", {0, 0}, {400, 400}, false)->SetActive(false);
        MakeBox("Lid", {150, -150}, {100, 100}, false)->SetAsFirstSibling();
        Steps(1);
    }
    static std::string At(Vector2 canvas) {
        const Collider2D* c = Physics2D::OverlapPoint({canvas.x / 100, canvas.y / 100});
        return c ? c->gameObject()->name : "nothing";
    }
};

TEST_F(Queries, OverlapPointPicksTheTopMostActiveCollider) {
    const struct {
        Vector2 point;
        const char* expected;
    } cases[] = {
        {{0, 0}, "Front"},          // a trigger, drawn last; the inactive Hidden is ignored
        {{40, 40}, "Back"},         // outside Front's circle though inside its rectangle
        {{150, 150}, "Badge"},      // a child is drawn over its parent
        {{-150, -150}, "Overlay"},  // persistent roots over the scene's, though made first
        {{150, -150}, "Back"},      // Lid was moved to the bottom
        {{300, 300}, "nothing"},
    };
    for (const auto& c : cases) EXPECT_EQ(At(c.point), c.expected) << c.point.x << ", " << c.point.y;
}

TEST_F(Queries, OverlapPointFollowsActivation) {
    engine.Find("Front")->SetActive(false);
    EXPECT_EQ(At({0, 0}), "Back");
    engine.Find("Back")->Find("Badge")->SetActive(false);
    EXPECT_EQ(At({150, 150}), "Back");
    GameObject* hidden = nullptr;
    engine.ForEachObject(
        [&](GameObject& o) {
            if (o.name == "Hidden") hidden = &o;
        },
        true);
    hidden->SetActive(true);
    Steps(1);
    EXPECT_EQ(At({0, 0}), "Hidden");
}

TEST_F(Queries, RaycastFindsTheNearestColliderAlongTheRay) {
    const RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {0.01f, 0});  // the ray's reach ignores the length
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "Back");
    EXPECT_NEAR(hit.point.x, -2, 1e-3f);
    EXPECT_FALSE(Physics2D::Raycast({-5, 3}, {1, 0}));
    const RaycastHit2D point = Physics2D::Raycast({0, 0}, {0, 0});
    ASSERT_TRUE(point);
    EXPECT_EQ(point.collider->gameObject()->name, "Front");
}

using QueriesOfNewColliders = PhysicsTest;

// A tap in the first frame of a scene must hit the lane floor the scene has just made, though its
// body would only be made at the next step.
TEST_F(QueriesOfNewColliders, FindThemBeforeTheFirstStep) {
    GameObject* lane = GameObject::Create("Shine3");
    lane->rectTransform().anchoredPosition = {115, 0};
    GameObject* floor = MakeBox("Floor", {0, -200}, {100, 600}, false, true, lane);
    floor->tag = "ground";
    MakeBox("Switched off", {-200, 0}, {100, 100}, false)->SetActive(false);
    ASSERT_EQ(clock->steps, 0);

    EXPECT_EQ(Physics2D::OverlapPoint({1.15f, -4.5f}), floor->GetComponent<Collider2D>());
    const RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {1, 0});  // through the switched-off box
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), floor);
    EXPECT_NEAR(hit.point.x, 0.65f, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapPoint({-2, 0}), nullptr);

    // Placed after the query, before the step: the body still goes where the object ends up.
    lane->rectTransform().anchoredPosition = {-232, 0};
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({-2.32f, -4.5f}), floor->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({1.15f, -4.5f}), nullptr);
}

// Contact callbacks run after the step, so a query there may bring new colliders into the world.
// The new lane lies over the sheep: it is found at once, and the next step reports their contact.
class LaneMaker : public Component {
    WL_COMPONENT(LaneMaker)
public:
    void OnTriggerEnter2D(Collider2D*) override {
        if (made) return;
        GameObject* lane = GameObject::Create("New lane");  // at the centre, drawn over the sheep
        made = lane->AddComponent<BoxCollider2D>();
        made->isTrigger = true;
        foundAtOnce = Physics2D::OverlapPoint({0, 0}) == made;
    }
    Collider2D* made = nullptr;
    bool foundAtOnce = false;
};

TEST_F(QueriesOfNewColliders, FindThemInsideAContactCallback) {
    physics->SetGravity({0, 0});
    MakeBox("Zone", {0, 0}, {200, 200}, false, true);
    auto* maker = MakeBox("Sheep", {0, 0}, {50, 50}, true)->AddComponent<LaneMaker>();
    Steps(1);
    EXPECT_TRUE(maker->foundAtOnce);
    Steps(2);
    const auto enters = NotesOf("Sheep", "enter");
    ASSERT_EQ(enters.size(), 2u);
    EXPECT_EQ(enters[0].other, "Zone");
    EXPECT_EQ(enters[1].other, "New lane");
    EXPECT_EQ(enters[1].step, 2);
    EXPECT_EQ(NotesOf("Zone", "stay").size(), 3u);
    EXPECT_EQ(physics->bodyCount(), 3);
}

TEST(QueriesWithoutPhysics, FindNothing) {
    Engine engine;
    GameObject::Create("Box")->AddComponent<BoxCollider2D>();
    engine.Tick(0.05f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
}

}  // namespace
}  // namespace wl::test
