#include <gtest/gtest.h>

#include <string>

#include "battle/Lanes.h"

namespace wl {
namespace {

// The lane is told by the name's last character first: names that end like a lane but are not
// one must still answer 0.
TEST(LanesTest, LaneOfNameKnowsExactlyTheFiveLaneNames) {
    const struct {
        std::string name;
        int lane;
    } cases[] = {
        {"Shine1", 1},
        {"Shine3", 3},
        {"Shine5", 5},
        {"Shine0", 0},
        {"Shine6", 0},
        {"Shine", 0},
        {"", 0},
        {"1", 0},
        {"XShine1", 0},
        {"shine1", 0},
        {"Shin1", 0},
        {"Shine11", 0},
        {"Shine1 ", 0},
        {"Lane2", 0},
        {"Shine/", 0},
        {std::string("Shine\0"
                     "2",
                     7),
         0},
    };
    for (const auto& c : cases) EXPECT_EQ(LaneOfName(c.name), c.lane) << '"' << c.name << '"';
}

}  // namespace
}  // namespace wl
