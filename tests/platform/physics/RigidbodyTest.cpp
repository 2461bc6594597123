#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/core/Debug.h"
#include "platform/physics/PhysicsTestSupport.h"

namespace wl::test {
namespace {

using Rigidbody = PhysicsTest;

// A target drifting at (1.5, 1.5) is hit off-centre by a heavy pusher coming from the left.
struct Constraint {
    const char* name;
    RigidbodyConstraints2D constraints;
    bool xFixed, yFixed;
};

class Constraints : public PhysicsTest, public ::testing::WithParamInterface<Constraint> {};

TEST_P(Constraints, FrozenCoordinatesStayPutDespiteVelocityAndImpacts) {
    const Constraint& c = GetParam();
    physics->SetGravity({0, 0});
    constexpr Vector2 start{3.35f, 3.45f};  // not round in world units: frozen means exactly, no drift
    GameObject* target = MakeBox("Target", start, {100, 100}, true);
    GameObject* pusher = MakeBox("Pusher", {start.x - 300, start.y + 30}, {100, 100}, true);
    auto* body = target->GetComponent<Rigidbody2D>();
    body->set_constraints(c.constraints);
    body->set_velocity({1.5f, 1.5f});
    pusher->GetComponent<Rigidbody2D>()->set_mass(5);
    pusher->GetComponent<Rigidbody2D>()->set_velocity({8, 0});
    Steps(50);

    ASSERT_FALSE(NotesOf("Target", "collision").empty()) << "the pusher never reached the target";
    const Vector2 p = target->WorldPosition();
    const Vector2 v = body->velocity();
    if (c.xFixed) {
        EXPECT_EQ(p.x, start.x);
        EXPECT_EQ(v.x, 0);
    } else {
        EXPECT_GT(p.x, start.x + 100);
    }
    if (c.yFixed) {
        EXPECT_EQ(p.y, start.y);
        EXPECT_EQ(v.y, 0);
    } else {
        EXPECT_GT(p.y, start.y + 50);
    }
    // The body stands where the object is drawn, not where the impact pushed it.
    const Collider2D* atTarget = physics->OverlapPoint({p.x / 100, p.y / 100});
    ASSERT_NE(atTarget, nullptr);
    EXPECT_EQ(atTarget->gameObject(), target);
    if (HasFlag(c.constraints, RigidbodyConstraints2D::FreezeRotation)) {
        EXPECT_EQ(target->rectTransform().localEulerAngles.z, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Constraints,
                         ::testing::Values(Constraint{"None", RigidbodyConstraints2D::None, false, false},
                                           Constraint{"FreezeX", RigidbodyConstraints2D::FreezePositionX, true, false},
                                           Constraint{"FreezeY", RigidbodyConstraints2D::FreezePositionY, false, true},
                                           Constraint{"FreezeAll", RigidbodyConstraints2D::FreezeAll, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rigidbody, PinnedBodyStillTurnsWhenHitOffCentreUnlessRotationIsFrozen) {
    physics->SetGravity({0, 0});
    GameObject* target = MakeBox("Target", {0, 0}, {100, 100}, true);
    GameObject* pusher = MakeBox("Pusher", {-300, 40}, {100, 100}, true);
    target->GetComponent<Rigidbody2D>()->set_constraints(RigidbodyConstraints2D::FreezePosition);
    pusher->GetComponent<Rigidbody2D>()->set_velocity({8, 0});
    Steps(30);
    EXPECT_EQ(target->WorldPosition(), (Vector2{0, 0}));
    EXPECT_GT(std::abs(target->rectTransform().localEulerAngles.z), 1.0f);
}

TEST_F(Rigidbody, MassIsExactlyWhatWasSetWhateverTheShapes) {
    // A small light box runs into a big box three times heavier; with no bounce they move on
    // together at a quarter of the speed. Shape-derived masses (0.25 and 4) would give ~0.12.
    // The big one stands as a static collider first and gets its Rigidbody2D later.
    physics->SetGravity({0, 0});
    GameObject* small = MakeBox("Small", {-300, 0}, {50, 50}, true);
    GameObject* big = MakeBox("Big", {0, 0}, {200, 200}, false);
    Steps(1);
    auto* a = small->GetComponent<Rigidbody2D>();
    auto* b = big->AddComponent<Rigidbody2D>();
    a->set_mass(1);
    b->set_mass(3);
    a->set_velocity({2, 0});
    Steps(50);
    ASSERT_EQ(NotesOf("Big", "collision").size(), 1u);
    EXPECT_NEAR(a->velocity().x, 0.5f, 1e-3f);
    EXPECT_NEAR(b->velocity().x, 0.5f, 1e-3f);
    EXPECT_EQ(b->mass(), 3);
}

TEST_F(Rigidbody, RejectsANonPositiveMassAndKeepsTheOldOne) {
    std::vector<std::string> errors;
    const auto previous = Debug::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    auto* body = MakeBox("Sheep", {0, 0}, {50, 50}, true)->GetComponent<Rigidbody2D>();
    body->set_mass(2);
    body->set_mass(0);
    body->set_mass(NAN);
    Debug::SetSink(previous);
    EXPECT_EQ(body->mass(), 2);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Sheep"), std::string::npos);
}

TEST_F(Rigidbody, VelocityAndPositionFollowTheSimulationInWorldUnits) {
    GameObject* sheep = MakeBox("Sheep", {0, 300}, {50, 50}, true);
    auto* body = sheep->GetComponent<Rigidbody2D>();
    constexpr int kSteps = 20;
    Steps(kSteps);
    // Box2D integrates velocity first, then position: v_n = -g·dt·n, y_n = y0 - g·dt²·n(n+1)/2.
    constexpr float g = 9.81f, dt = 0.02f;
    EXPECT_NEAR(body->velocity().y, -g * dt * kSteps, 1e-4f);
    EXPECT_NEAR(sheep->rectTransform().anchoredPosition.y, 300 - 100 * g * dt * dt * kSteps * (kSteps + 1) / 2, 1e-2f);
    EXPECT_EQ(body->velocity().x, 0);
}

TEST_F(Rigidbody, StepsAreNotTimedForBox2DsProfile) {
    // The world's own timing of its phases is switched off by the physics layer's definitions of
    // Box2D's timer; if the library's own were linked, every step would ask the clock again.
    b2Timer timer;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    EXPECT_EQ(timer.GetMilliseconds(), 0.f);
    MakeBox("Sheep", {0, 300}, {50, 50}, true);
    Steps(5);
    EXPECT_EQ(physics->world().GetProfile().step, 0.f);
}

TEST_F(Rigidbody, InactiveBodyHoldsStillAndResumesWhereItWas) {
    physics->SetGravity({0, 0});
    GameObject* sheep = MakeBox("Sheep", {0, 0}, {50, 50}, true);
    sheep->GetComponent<Rigidbody2D>()->set_velocity({1, 0});
    Steps(10);
    const float before = sheep->WorldPosition().x;
    EXPECT_NEAR(before, 20, 1e-3f);
    sheep->SetActive(false);
    Steps(10);
    sheep->SetActive(true);
    Steps(1);
    EXPECT_NEAR(sheep->WorldPosition().x, before + 2, 1e-3f);
    EXPECT_EQ(physics->OverlapPoint({sheep->WorldPosition().x / 100, 0}), sheep->GetComponent<Collider2D>());
}

TEST_F(Rigidbody, FollowsTheObjectWhenGameCodeOrAParentMovesIt) {
    physics->SetGravity({0, 0});
    GameObject* lane = GameObject::Create("Lane");
    GameObject* sheep = MakeBox("Sheep", {0, 0}, {50, 50}, true, false, lane);
    MakeBox("Gate", {300, 300}, {60, 60}, false, true);
    Steps(2);
    lane->rectTransform().anchoredPosition = {300, 0};
    sheep->rectTransform().anchoredPosition = {0, 300};  // now on the gate
    Steps(1);
    EXPECT_EQ(NotesOf("Sheep", "enter").size(), 1u);
    EXPECT_EQ(sheep->WorldPosition(), (Vector2{300, 300}));
}

}  // namespace
}  // namespace wl::test
