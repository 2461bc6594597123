#include <cmath>
#include <functional>
#include <ostream>

#include "platform/physics/PhysicsTestSupport.h"

namespace wl::test {
namespace {

// A floor pinned to its lane's top-right corner, the lane inside a field. Each case changes one
// ancestor (or the tree) and leaves the floor's own rectangle alone: the body must still go along.
struct Tree {
    GameObject *field, *lane, *floor, *elsewhere;
};
struct AncestorChange {
    const char* name;
    std::function<void(Tree&)> apply;
};

void PrintTo(const AncestorChange& change, std::ostream* out) { *out << change.name; }

class BodiesFollowTheirAncestors : public PhysicsTest, public ::testing::WithParamInterface<AncestorChange> {};

TEST_P(BodiesFollowTheirAncestors, WhateverPartOfTheLayoutMoves) {
    physics->SetGravity({0, 0});
    for (const bool dynamic : {false, true}) {
        SCOPED_TRACE(dynamic ? "dynamic" : "static");
        GameObject* field = GameObject::Create("Field");
        GameObject* lane = GameObject::Create("Lane", field);
        lane->rectTransform().anchoredPosition = {-100, 0};
        lane->rectTransform().sizeDelta = {200, 400};
        GameObject* floor = MakeBox("Floor", {0, 0}, {40, 40}, dynamic, true, lane);
        floor->rectTransform().anchorMin = floor->rectTransform().anchorMax = {1, 1};
        GameObject* elsewhere = GameObject::Create("Elsewhere");
        elsewhere->rectTransform().anchoredPosition = {-250, -300};
        Steps(2);
        const Collider2D* collider = floor->GetComponent<Collider2D>();
        const Vector2 before = floor->WorldPosition();
        ASSERT_EQ(physics->OverlapPoint({before.x / 100, before.y / 100}), collider);

        Tree tree{field, lane, floor, elsewhere};
        GetParam().apply(tree);
        Steps(1);
        const Vector2 after = floor->WorldPosition();
        ASSERT_GT(std::hypot(after.x - before.x, after.y - before.y), 50) << "the case does not move the floor";
        EXPECT_EQ(physics->OverlapPoint({after.x / 100, after.y / 100}), collider);
        EXPECT_EQ(physics->OverlapPoint({before.x / 100, before.y / 100}), nullptr);

        Destroy(field);
        Destroy(elsewhere);
        engine.Tick(1.0f / 60);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodiesFollowTheirAncestors,
    ::testing::Values(AncestorChange{"GrandparentMoves",
                                     [](Tree& t) {
                                         t.field->rectTransform().anchoredPosition = {60, -150};
                                     }},
                      AncestorChange{"ParentTurns", [](Tree& t) { t.lane->rectTransform().localEulerAngles.z = 90; }},
                      AncestorChange{"ParentFlipsUpsideDown",
                                     [](Tree& t) { t.lane->rectTransform().localEulerAngles.x = 180; }},
                      // The corner the floor is pinned to moves away.
                      AncestorChange{"ParentGrows",
                                     [](Tree& t) {
                                         t.lane->rectTransform().sizeDelta = {300, 600};
                                     }},
                      AncestorChange{"ParentScales",
                                     [](Tree& t) {
                                         t.lane->rectTransform().localScale = {1.5f, 1.5f, 1};
                                     }},
                      AncestorChange{"MovedUnderAnotherParent", [](Tree& t) { t.floor->SetParent(t.elsewhere); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wl::test

namespace wl::test {
namespace {

// A still body inside a moving one: the outer body's write-back moves the inner one's parent, and
// the inner one must be placed against where its parent is now, not where it was before the step.
TEST_F(PhysicsTest, BodyInsideAMovingBodyStaysWhereTheSimulationPutsIt) {
    physics->SetGravity({0, 0});
    GameObject* outer = MakeBox("Outer", {0, 0}, {40, 40}, true, true);
    GameObject* inner = MakeBox("Inner", {0, 200}, {40, 40}, true, true, outer);
    GameObject* twin = MakeBox("Twin", {0, -200}, {40, 40}, true, true, outer);  // shares the inner one's parent
    outer->GetComponent<Rigidbody2D>()->set_velocity({1, 0});
    const Vector2 start = inner->WorldPosition();
    const Vector2 twinStart = twin->WorldPosition();
    for (int step = 0; step < 5; ++step) {
        // The game asks for a still body at every step, as the sheep do.
        for (GameObject* still : {inner, twin}) still->GetComponent<Rigidbody2D>()->set_velocity({0, 0});
        Steps(1);
    }
    EXPECT_NEAR(outer->WorldPosition().x, 10, 1e-3);
    EXPECT_NEAR(inner->WorldPosition().x, start.x, 1e-3);
    EXPECT_NEAR(inner->WorldPosition().y, start.y, 1e-3);
    EXPECT_NEAR(twin->WorldPosition().x, twinStart.x, 1e-3);
}

}  // namespace
}  // namespace wl::test
