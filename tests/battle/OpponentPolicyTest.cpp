/*
 * Checks the clever opponent's lane choice and the choice of opponent kind against tables of
 * inputs and expected answers. Small builders make single lanes, five lanes form a field, and
 * CleverPolicy::Choose turns a field, a sheep's mass, the heavy bound, the permission to hold and
 * one noise value per lane into a lane and a hold flag. Lanes in the answer count from 1, so array
 * index 2 comes back as 3, and lane 0 means that nothing is sent.
 */
#include <gtest/gtest.h>

#include "battle/CleverPolicy.h"
#include "battle/OpponentPolicy.h"

namespace wl {
namespace {

// The held row below uses a mass of exactly 27, so a sheep equal to this bound already counts as
// heavy, while 8 and 12.5 stay under it.
constexpr float kHeavy = 27;
constexpr std::array<float, 5> kNoNoise{};

// A lane with the player's pile of `mass` at closeness `near` to the opponent's end (0.5 … 1.5)
// against `own` of the opponent's, all of it in the lane's contest.
CleverLane Pile(float mass, float near, float own = 0) {
    CleverLane lane;
    lane.playerMass = lane.playerSum = mass;
    // Closeness scales the mass, so equal piles differ in threat: Pile(8, 0.6f) gives 4.8 and
    // Pile(8, 1.4f) gives 11.2.
    lane.threat = mass * near;
    lane.ownMass = lane.ownSum = own;
    return lane;
}

CleverLane Blocked() {
    CleverLane lane;
    // The masses keep their defaults, so this flag alone sets the lane apart from an empty one.
    lane.blocked = true;
    return lane;
}

// The opponent's pile stands in the player's end zone; the player has nothing left there.
CleverLane Held(float own) {
    // No player mass and no threat remain, so only the flag set next tells this lane from one
    // where the opponent merely has a pile.
    CleverLane lane = Pile(0, 0, own);
    lane.playerEndHeld = true;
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
    // Holding depends on need as well as mass: 35.5 may be held but goes at once to lane 5, where
    // the threat is 27 * 0.6 = 16.2 against 9.6 in lane 1.
    const Case cases[] = {
        {"of two piles it turns, the one nearest its end is defended",
         {Pile(8, 0.6f), Pile(8, 1.4f), empty, Pile(8, 0.9f), empty},
         12.5f,
         true,
         {2, false}},
        {"a pile it cannot turn yet is still fed before an empty lane is attacked",
         {Pile(60, 1.4f, 20), empty, empty, empty, empty},
         8,
         true,
         {1, false}},
        {"a thin lead is topped up before an empty lane is attacked",
         {empty, empty, Pile(20, 1.f, 24), empty, empty},
         8,
         true,
         {3, false}},
        {"a large lead is topped up too: the player's next sheep may be heavy",
         {empty, Pile(8, 1.f, 60), empty, empty, empty},
         8,
         true,
         {2, false}},
        {"of two leads the thinner is topped up",
         {Pile(8, 1.f, 60), Pile(8, 1.f, 12), empty, empty, empty},
         8,
         true,
         {2, false}},
        {"the player's end it holds is kept shut", {empty, empty, empty, Held(30), empty}, 12.5f, true, {4, false}},
        {"a held player's end comes before turning a pile",
         {Pile(8, 1.4f), empty, empty, Held(30), empty},
         12.5f,
         true,
         {4, false}},
        {"a heavy sheep answers the heavy one a light one cannot turn",
         {Pile(8, 1.2f), empty, empty, empty, Pile(27, 0.6f)},
         35.5f,
         true,
         {5, false}},
        {"a heavy sheep is held while a light one would do as well",
         {Pile(8, 0.8f), empty, empty, empty, empty},
         27,
         true,
         {0, true}},
        {"a heavy sheep is sent once it has been held long enough",
         {Pile(8, 0.8f), empty, empty, empty, empty},
         27,
         false,
         {1, false}},
        {"with the only contest blocked, an empty lane is attacked",
         {Blocked(), empty, empty, empty, empty},
         8,
         true,
         {2, false}},
        {"blocked lanes are never chosen",
         {Blocked(), Pile(60, 1.4f), Blocked(), Blocked(), Blocked()},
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
        // Lane and hold are compared separately because lane 0 occurs with both flags: held for
        // later, or every lane blocked.
        EXPECT_EQ(got.lane, c.expected.lane) << c.what;
        EXPECT_EQ(got.hold, c.expected.hold) << c.what;
    }
}

TEST(CleverChoice, NoiseOnlyBreaksNearTies) {
    // Turning lane 1's pile outweighs the empty lanes by more than the noise can add.
    const CleverField field = {Pile(8, 1.2f), CleverLane{}, CleverLane{}, CleverLane{}, CleverLane{}};
    EXPECT_EQ(CleverPolicy::Choose(field, 12.5f, kHeavy, true, {0, 3, 3, 3, 3}).lane, 1);
    const CleverField open = {CleverLane{}, CleverLane{}, CleverLane{}, CleverLane{}, CleverLane{}};
    // All five lanes are equal here, so 2.5 at index 2 is enough to decide for lane 3.
    EXPECT_EQ(CleverPolicy::Choose(open, 8, kHeavy, true, {0, 0, 2.5f, 0, 0}).lane, 3);
}

TEST(OpponentChoice, SettingsFileThenStoredThenRemote) {
    struct Case {
        const char *file, *stored, *remote;
        OpponentKind expected;
    };
    // The first recognised name wins, in the order file, stored, remote; when none is recognised,
    // as with "hard", the answer is Mirror.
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
    // Names must survive the round trip, since a kind is picked by comparing texts.
    for (OpponentKind kind : {OpponentKind::Mirror, OpponentKind::Clever, OpponentKind::Ghost})
        EXPECT_EQ(OpponentKindOfName(OpponentKindName(kind)), kind);
}

}  // namespace
}  // namespace wl
