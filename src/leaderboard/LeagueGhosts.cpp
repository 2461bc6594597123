#include "leaderboard/LeagueGhosts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/CleverPolicy.h"

namespace wl {

namespace {

// The board's weight of sheep sizes 1 … 5, the heaviest held back as the match holds it.
constexpr std::array<float, 5> kWeights = {1, 2, 3, 4, 5};
constexpr float kHeavy = 4;
constexpr int64_t kMatchMs = 150 * 1000;
// A lane one side leads by this much: its pile walks into the other side's end, scores the lead
// and leaves, and the lane's bout starts again from nothing (so a pile does not grow for ever).
constexpr float kPushedHome = 6;

// One side's sums on each lane.
using Sums = std::array<float, 5>;

// The field as `own` reads it from its end: the other side's weight is what threatens.
CleverField FieldOf(const Sums& own, const Sums& other) {
    CleverField field{};
    for (size_t lane = 0; lane < field.size(); ++lane) {
        field[lane].threat = other[lane];
        field[lane].playerMass = field[lane].playerSum = other[lane];
        field[lane].ownMass = field[lane].ownSum = own[lane];
    }
    return field;
}

// A side's next sheep: its weight, and the milliseconds it takes to fill (a heavier one longer).
struct NextSheep {
    float mass = 0;
    int64_t readyMs = 0;
};

NextSheep Draw(RandomEngine& random, int64_t now) {
    const int size = random.Range(0, 5);
    return {kWeights[static_cast<size_t>(size)], now + 900 + 350 * size + random.Range(200, 1000)};
}

// Sends `sheep` for the side with sums `own`; its lane (1 … 5), 0 when it chose none.
int Send(RandomEngine& random, Sums& own, const Sums& other, float mass) {
    std::array<float, 5> noise{};
    for (float& n : noise) n = random.Range(0.f, 2.f);
    const CleverDecision choice = CleverPolicy::Choose(FieldOf(own, other), mass, kHeavy, false, noise);
    if (choice.lane < 1 || choice.lane > 5) return 0;
    own[static_cast<size_t>(choice.lane - 1)] += mass;
    return choice.lane;
}

// A lane pushed home scores its lead for the side ahead and starts again.
void Settle(std::array<Sums, 2>& sums, std::array<float, 2>& scored, int lane) {
    float& first = sums[0][static_cast<size_t>(lane - 1)];
    float& second = sums[1][static_cast<size_t>(lane - 1)];
    if (std::abs(first - second) < kPushedHome) return;
    scored[first > second ? 0 : 1] += std::abs(first - second);
    first = second = 0;
}

// The side's lead summed over the lanes it wins.
float Lead(const Sums& own, const Sums& other) {
    float lead = 0;
    for (size_t lane = 0; lane < own.size(); ++lane) lead += std::max(0.f, own[lane] - other[lane]);
    return lead;
}

}  // namespace

GhostRecord LeagueGhosts::SelfPlay(RandomEngine& random) {
    std::array<Sums, 2> sums{};
    std::array<float, 2> scored{};
    std::array<GhostRecord, 2> sides;
    std::array<NextSheep, 2> next = {Draw(random, 0), Draw(random, 0)};
    while (true) {
        const size_t side = next[0].readyMs <= next[1].readyMs ? 0 : 1;
        const int64_t now = next[side].readyMs;
        if (now > kMatchMs || sides[side].sends.size() >= GhostRecord::kMaxSends) break;
        if (const int lane = Send(random, sums[side], sums[1 - side], next[side].mass)) {
            sides[side].sends.push_back({now, lane});
            Settle(sums, scored, lane);
        }
        next[side] = Draw(random, now);
    }
    const float leads[2] = {scored[0] + Lead(sums[0], sums[1]), scored[1] + Lead(sums[1], sums[0])};
    const size_t winner = leads[0] >= leads[1] ? 0 : 1;
    GhostRecord ghost = std::move(sides[winner]);
    ghost.result = "win";
    ghost.life = static_cast<float>(random.Range(0, 40));
    return ghost;
}

std::vector<std::pair<std::string, std::string>> LeagueGhosts::Seed(const std::vector<LeaderboardEntry>& league,
                                                                    RandomEngine random) {
    std::vector<std::pair<std::string, std::string>> seeds;
    for (size_t i = 0; i < league.size() && i < kGhosted; ++i)
        seeds.emplace_back(league[i].deviceID, SelfPlay(random).ToJson());
    return seeds;
}

}  // namespace wl
