#include <gtest/gtest.h>

#include "battle/CleverPolicy.h"
#include "battle/OpponentPolicy.h"

namespace wl {
namespace {

constexpr float kHeavy = 27;
constexpr std::array<float, 5> kNoNoise{};

// A lane with the player's pile of `mass` at closeness `near` to the opponent's end (0.5 … 1.5).
CleverLane Pile(float mass, float near, float own = 0) {
    CleverLane lane;
    lane.playerMass = mass;
    lane.threat = mass * near;
    lane.heaviestPlayer = mass;
    lane.ownMass = own;
    return lane;
}

CleverLane Blocked() {
    CleverLane lane;
    lane.blocked = true;
    return lane;
}

TEST(CleverChoice, ReadsTheField) {
    struct Case {
        const char* what;
        CleverField field;
        float mass;
        bool mayHold;
        CleverDecision expected;
    };
    const CleverLane empty;
    const Case cases[] = {
        {"the pile nearest its end is defended",
         {Pile(12.5f, 0.6f), Pile(12.5f, 1.4f), empty, Pile(12.5f, 0.9f), empty},
         8,
         true,
         {2, false}},
        {"a lane being lost is defended before a lone sheep",
         {Pile(8, 1.f),
          [] {
              CleverLane l = Pile(8, 0.8f, 8);
              l.losing = true;
              return l;
          }(),
          empty, empty, empty},
         8,
         true,
         {2, false}},
        {"an empty lane is attacked when every pile is held",
         {Pile(8, 1.f, 30), Pile(8, 1.f, 30), Pile(8, 1.f, 30), empty, Pile(8, 1.f, 30)},
         12.5f,
         true,
         {4, false}},
        {"a heavy sheep answers the heavy one, not the nearest pile",
         {Pile(12.5f, 1.4f), empty, empty, empty, Pile(27, 0.6f)},
         27,
         true,
         {5, false}},
        {"a heavy sheep is held while nothing heavy or urgent comes",
         {Pile(8, 0.8f), empty, empty, empty, empty},
         27,
         true,
         {0, true}},
        {"a heavy sheep is sent once it has been held long enough",
         {Pile(8, 0.8f), empty, empty, empty, empty},
         27,
         false,
         {1, false}},
        {"an urgent pile is met even by a heavy sheep",
         {empty, empty, Pile(18, 1.4f), empty, empty},
         35.5f,
         true,
         {3, false}},
        {"blocked lanes are never chosen",
         {Blocked(), Pile(18, 1.4f), Blocked(), Blocked(), Blocked()},
         8,
         true,
         {2, false}},
        {"every lane blocked: nothing to do",
         {Blocked(), Blocked(), Blocked(), Blocked(), Blocked()},
         8,
         true,
         {0, false}},
    };
    for (const Case& c : cases) {
        const CleverDecision got = CleverPolicy::Choose(c.field, c.mass, kHeavy, c.mayHold, kNoNoise);
        EXPECT_EQ(got.lane, c.expected.lane) << c.what;
        EXPECT_EQ(got.hold, c.expected.hold) << c.what;
    }
}

TEST(CleverChoice, NoiseOnlyBreaksNearTies) {
    // Lane 1's pile outweighs the empty lanes by more than the noise can add.
    const CleverField field = {Pile(27, 1.2f), CleverLane{}, CleverLane{}, CleverLane{}, CleverLane{}};
    EXPECT_EQ(CleverPolicy::Choose(field, 8, kHeavy, true, {0, 3, 3, 3, 3}).lane, 1);
    const CleverField open = {CleverLane{}, CleverLane{}, CleverLane{}, CleverLane{}, CleverLane{}};
    EXPECT_EQ(CleverPolicy::Choose(open, 8, kHeavy, true, {0, 0, 2.5f, 0, 0}).lane, 3);
}

TEST(OpponentChoice, SettingsFileThenStoredThenRemote) {
    struct Case {
        const char *file, *stored, *remote;
        OpponentKind expected;
    };
    const Case cases[] = {
        {"", "", "", OpponentKind::Mirror},
        {"", "", "clever", OpponentKind::Clever},
        {"", "mirror", "clever", OpponentKind::Mirror},
        {"ghost", "mirror", "clever", OpponentKind::Ghost},
        {"", "Clever", "ghost", OpponentKind::Ghost},  // a stored text of another spelling passes on
        {"", "", "hard", OpponentKind::Mirror},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseOpponentKind(c.file, c.stored, c.remote), c.expected)
            << c.file << "/" << c.stored << "/" << c.remote;
    for (OpponentKind kind : {OpponentKind::Mirror, OpponentKind::Clever, OpponentKind::Ghost})
        EXPECT_EQ(OpponentKindOfName(OpponentKindName(kind)), kind);
}

}  // namespace
}  // namespace wl
