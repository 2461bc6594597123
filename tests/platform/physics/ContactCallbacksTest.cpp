#include "platform/physics/PhysicsTestSupport.h"

namespace wl::test {
namespace {

using ContactCallbacks = PhysicsTest;

TEST_F(ContactCallbacks, FallingThroughATriggerEntersOnceStaysEveryStepInsideExitsOnce) {
    MakeBox("Zone", {0, 0}, {400, 100}, false, true);
    MakeBox("Sheep", {0, 300}, {50, 50}, true);
    Steps(100);  // two seconds of free fall carry it far below the zone

    for (const auto& [self, other] : {std::pair{"Zone", "Sheep"}, std::pair{"Sheep", "Zone"}}) {
        SCOPED_TRACE(self);
        const auto enters = NotesOf(self, "enter"), exits = NotesOf(self, "exit"), stays = NotesOf(self, "stay");
        ASSERT_EQ(enters.size(), 1u);
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_EQ(enters[0].other, other);
        EXPECT_EQ(exits[0].other, other);
        ASSERT_GT(exits[0].step - enters[0].step, 2);
        // One stay on each step from the entering one up to the leaving one, none outside.
        ASSERT_EQ(stays.size(), static_cast<size_t>(exits[0].step - enters[0].step));
        for (size_t i = 0; i < stays.size(); ++i) {
            EXPECT_EQ(stays[i].step, enters[0].step + static_cast<int>(i));
            EXPECT_EQ(stays[i].other, other);
        }
        EXPECT_TRUE(NotesOf(self, "collision").empty());
    }
}

// A zone on a layer that ignores the sheep's raises nothing, solid or trigger, yet taps still find
// it; touching again, the next overlap reports as usual.
TEST_F(ContactCallbacks, IgnoredLayersRaiseNoContactsButStayFoundByQueries) {
    physics->SetGravity({0, 0});
    for (const bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        journal.clear();
        GameObject* zone = GameObject::Create("Zone");
        zone->layer = 3;
        zone->rectTransform().sizeDelta = {400, 100};
        zone->AddComponent<BoxCollider2D>()->isTrigger = trigger;
        zone->AddComponent<ContactProbe>(&journal, &clock->steps);
        physics->IgnoreLayerCollision(3, 0);
        GameObject* sheep = MakeBox("Sheep", {0, 0}, {50, 50}, true);
        Steps(3);
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(physics->OverlapPoint({1.5f, 0}), zone->GetComponent<Collider2D>());
        EXPECT_TRUE(physics->GetIgnoreLayerCollision(0, 3));

        physics->IgnoreLayerCollision(0, 3, false);
        Steps(2);  // Box2D pairs the two up at the end of a step and reports at the next
        EXPECT_EQ(NotesOf("Sheep", trigger ? "enter" : "collision").size(), 1u);
        Destroy(zone);
        Destroy(sheep);
        Steps(1);
    }
}

TEST_F(ContactCallbacks, SolidBodiesReportEachContactOnceToBothWithTheOtherObject) {
    physics->SetGravity({0, 0});
    GameObject* left = MakeBox("Left", {-200, 0}, {100, 100}, true);
    GameObject* right = MakeBox("Right", {200, 0}, {100, 100}, true);
    left->tag = "Player";
    right->tag = "Enemy";
    auto* l = left->GetComponent<Rigidbody2D>();
    auto* r = right->GetComponent<Rigidbody2D>();
    for (int contact = 1; contact <= 2; ++contact) {
        l->set_velocity({2, 0});
        r->set_velocity({-2, 0});
        Steps(60);  // they meet and keep pressing on each other
        ASSERT_EQ(NotesOf("Left").size(), static_cast<size_t>(contact));
        l->set_velocity({-3, 0});
        r->set_velocity({3, 0});
        Steps(30);
    }
    for (const auto& [self, other, otherTag] :
         {std::tuple{"Left", "Right", "Enemy"}, std::tuple{"Right", "Left", "Player"}}) {
        SCOPED_TRACE(self);
        const auto notes = NotesOf(self);
        ASSERT_EQ(notes.size(), 2u);
        for (const Note& n : notes) {
            EXPECT_EQ(n.kind, "collision");
            EXPECT_EQ(n.other, other);
            EXPECT_EQ(n.otherTag, otherTag);
        }
    }
}

// A sheep resting inside a zone is taken away; the events that follow must respect who is left.
struct Removal {
    const char* name;
    const char* removed;  // whose notes must stop
    const char* survivor;
    bool destroy;       // false: deactivate
    int survivorExits;  // a deactivated sheep leaves; a destroyed one just vanishes
    int bodiesLeft;
};

class RemovingFromATrigger : public PhysicsTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(RemovingFromATrigger, DeliversNothingToTheRemovedAndNothingDangling) {
    const Removal& c = GetParam();
    physics->SetGravity({0, 0});
    MakeBox("Zone", {0, 0}, {400, 400}, false, true);
    GameObject* herd = GameObject::Create("Herd");
    MakeBox("Sheep", {0, 0}, {50, 50}, true, false, herd);
    Steps(5);
    ASSERT_EQ(NotesOf("Zone", "stay").size(), 5u);

    GameObject* target = engine.Find(c.removed);
    if (c.destroy) {
        Destroy(target);
        engine.Tick(1.0f / 60);  // it goes at the end of this frame; until then it still takes part
    } else {
        target->SetActive(false);
    }
    const int removedAt = clock->steps;
    Steps(5);

    const std::string removedName = c.destroy && std::string(c.removed) == "Herd" ? "Sheep" : c.removed;
    int survivorExits = 0;
    for (const Note& n : journal) {
        if (n.step <= removedAt) continue;
        EXPECT_NE(n.self, removedName) << n.kind;
        if (n.self == c.survivor) {
            EXPECT_EQ(n.kind, "exit");
            ++survivorExits;
        }
    }
    EXPECT_EQ(survivorExits, c.survivorExits);
    EXPECT_EQ(physics->bodyCount(), c.bodiesLeft);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemovingFromATrigger,
                         ::testing::Values(Removal{"DestroySheep", "Sheep", "Zone", true, 0, 1},
                                           Removal{"DestroyZone", "Zone", "Sheep", true, 0, 1},
                                           Removal{"DestroySheepsParent", "Herd", "Zone", true, 0, 1},
                                           Removal{"DeactivateSheep", "Sheep", "Zone", false, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wl::test
