#include <gtest/gtest.h>

#include <string>

#include "battle/ScreensFixture.h"
#include "frontend/infoGetter.h"
#include "platform/render/DrawnTexts.h"
#include "platform/render/WindowPixels.h"
#include "platform/storage/PlayerPrefs.h"

namespace wl::test {
namespace {

// The player stored as `name`, against an opponent the matchmaking fixed with the same name (its
// picture names it, as the header reads it).
class HostileHeaders : public ScreensFixture {
protected:
    void StartMatchAgainst(const std::string& name) {
        PlayerPrefs::SetString("avatarName", name);
        PlayerPrefs::SetString("EnemyChange", "Changed");
        infoGetter::enemyName = name;
        auto picture = std::make_shared<Sprite>();
        picture->name = name;
        infoGetter::StaticEnemySprite = picture;
        StartMatch(false);
    }
};

// The match's headers with names as other players write them: each stays inside its name row
// (beside the avatar) and clear of the life bar's numbers in the same strip.
TEST_F(HostileHeaders, EveryNameStaysInsideItsHeader) {
    const std::string names[] = {"محمد علي",           "🐑🇫🇷 Sheep", "WWWWWWWWWWWWWWWW",
                                 std::string(64, 'M'), "山田太郎",  "שלום 123"};
    for (const std::string& name : names) {
        StartMatchAgainst(name);
        // The waiting popup closes and the opponent's name is shown.
        GameObject* enemyName = engine().Find("EnemyHeader")->Find("NameRow/Name");
        ASSERT_TRUE(RunUntil([&] { return enemyName->GetComponent<Text>()->text == name; }, 10)) << name;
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

// The headers drawn in a real window (on an Xvfb of the test's own) and read back: each name's ink
// lies inside its box and on no other text of its strip.
TEST_F(HostileHeaders, InAWindowEveryNameIsDrawnInsideItsHeader) {
    WindowPixels window;
    if (!window.failure().empty()) GTEST_SKIP() << "the window is not checked: " << window.failure();
    const std::string names[] = {"محمد علي 🇫🇷", "WWWWWWWWWWWWWWWW", std::string(64, 'M'), "山田太郎"};
    for (const std::string& name : names) {
        StartMatchAgainst(name);
        GameObject* enemyName = engine().Find("EnemyHeader")->Find("NameRow/Name");
        ASSERT_TRUE(RunUntil([&] { return enemyName->GetComponent<Text>()->text == name; }, 10)) << name;
        for (const char* header : {"EnemyHeader", "PlayerHeader"})
            EXPECT_EQ(window.InkFaults(engine(), *engine().Find(header)->parent()), "") << header << ": " << name;
    }
}

}  // namespace
}  // namespace wl::test
