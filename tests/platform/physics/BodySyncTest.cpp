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
