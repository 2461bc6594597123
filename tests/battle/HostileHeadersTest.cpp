#include <gtest/gtest.h>

#include <string>

#include "battle/ScreensFixture.h"
#include "frontend/infoGetter.h"
#include "platform/render/DrawnTexts.h"
#include "platform/storage/PlayerPrefs.h"

namespace wl::test {
namespace {

using HostileHeaders = ScreensFixture;

// The match's headers with names as other players write them: each stays inside its name row
// (beside the avatar) and clear of the life bar's numbers in the same strip.
TEST_F(HostileHeaders, EveryNameStaysInsideItsHeader) {
    const std::string names[] = {"محمد علي",           "🐑🇫🇷 Sheep", "WWWWWWWWWWWWWWWW",
                                 std::string(64, 'M'), "山田太郎",  "שלום 123"};
    for (const std::string& name : names) {
        // The player's stored name, and an opponent fixed by the matchmaking as it does.
        PlayerPrefs::SetString("avatarName", name);
        PlayerPrefs::SetString("EnemyChange", "Changed");
        infoGetter::enemyName = name;
        infoGetter::StaticEnemySprite = std::make_shared<Sprite>();
        StartMatch(false);
        // The waiting popup closes and the opponent's name is shown.
        GameObject* enemyName = engine().Find("EnemyHeader")->Find("NameRow/Name");
        ASSERT_TRUE(RunUntil([&] { return !enemyName->GetComponent<Text>()->text.empty(); }, 10)) << name;
        for (const char* header : {"EnemyHeader", "PlayerHeader"}) {
            GameObject* block = engine().Find(header);
            ASSERT_NE(block, nullptr) << header;
            GameObject* row = block->Find("NameRow");
            DrawnTexts drawn;
            const auto boxes = drawn.Of(*row);
            ASSERT_FALSE(boxes.empty()) << header << ": " << name;
            EXPECT_EQ(DrawnTexts::Outside(boxes, BoundingBox(row->LocalToWorld(), row->LocalRect())), "") << header;
            GameObject* strip = block->parent();
            EXPECT_EQ(DrawnTexts::Overlaps(drawn.Of(*strip)), "") << header;
        }
    }
}

}  // namespace
}  // namespace wl::test
