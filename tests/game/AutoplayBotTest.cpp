#include "app/autoplay/AutoplayBot.h"
#include "game/MatchFixture.h"

namespace wl::test {
namespace {

class Autoplay : public MatchFixture {
protected:
    /// Plays `seconds` of a guest match with the bot and returns the lane of every player sheep
    /// sent, in order.
    std::vector<int> Play(uint32_t seed, float seconds) {
        StartMatch();
        AutoplayBot bot(seed);
        std::vector<int> sent;
        int before[6] = {};
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            bot.BeforeFrame(engine(), input());
            Frames(1);
            for (int lane = 1; lane <= 5; ++lane) {
                int players = 0;
                for (const auto& child : Container(lane)->children()) players += child->tag == "SheepPlayer";
                if (players > before[lane]) sent.push_back(lane);
                before[lane] = players;
            }
        }
        return sent;
    }
};

TEST_F(Autoplay, SendsASheepWheneverOneIsReadyAndPlaysTheSameForTheSameSeed) {
    const std::vector<int> first = Play(3, 60);
    // One sheep every four seconds or so, less the reaction time.
    EXPECT_GE(first.size(), 11u);
    EXPECT_LE(first.size(), 15u);
    RestartGame();
    EXPECT_EQ(Play(3, 60), first);
}

TEST_F(Autoplay, DefendsALaneWhereTheOpponentIsAdvancing) {
    StartQuietMatch();
    AutoplayBot bot(5);
    SpawnEnemy(5, 2, -100);
    SpawnEnemy(4, 2, 0);
    int sent = 0;
    for (int frame = 0; frame < 6 * 60 && sent == 0; ++frame) {
        bot.BeforeFrame(engine(), input());
        Frames(1);
        for (int lane = 1; lane <= 5; ++lane)
            for (const auto& child : Container(lane)->children())
                if (child->tag == "SheepPlayer") sent = lane;
    }
    EXPECT_EQ(sent, 2);
}

}  // namespace
}  // namespace wl::test
