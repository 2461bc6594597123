#include <gtest/gtest.h>

#include "frontend/HomeFixture.h"
#include "leaderboard/DataSender.h"
#include "leaderboard/LeaderboardEntry.h"
#include "platform/render/DrawnTexts.h"
#include "platform/render/WindowPixels.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/services/database/FakeDatabaseRoot.h"
#include "platform/ui/InputField.h"

namespace wl::test {
namespace {

// Names other clients may write: right to left, emoji and flags, wide letters, the 64 bytes a
// record may hold, other scripts.
const char* const kHostileNames[] = {
    "محمد علي",
    "🐑🇫🇷 Sheep",
    "WWWWWWWWWWWWWWWW",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "山田太郎",
    "שלום 123",
    "👨‍👩‍👧👨‍👩‍👧👨‍👩‍👧 family",
    "Zoë Åsa naïve",
};

// The home screen with a board full of such names, laid out as the window lays it out.
class HostileNamesFixture : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        auto fake = std::make_unique<FakeDatabaseRoot>(engine().mainThread());
        FakeDatabaseRoot* db = fake.get();
        ServiceLocator::Get()->database = std::move(fake);
        int score = 999'999'999;
        for (const char* name : kHostileNames) {
            const std::string id = "rival-" + std::to_string(score);
            db->Put("leaderboard/" + id, LeaderboardEntry{name, score, id, 0, "20240301"}.ToJson());
            score -= 1000;
        }
    }
    void StartWithName(const std::string& name) {
        if (!name.empty()) DataSender::set_getset_Username(name);
        game_->StartScene("boot");
        ASSERT_TRUE(RunUntil([&] { return SceneName() == "HomeScreen"; }, 20));
        Seconds(0.6f);
    }
    DataSender& Sender() { return *DataSender::Instance; }

    // No two texts of the subtree overlap, and none leaves `within` (canvas units).
    void ExpectNoTextOverlaps(const GameObject& root, const GameObject& within) {
        DrawnTexts drawn;
        const std::vector<DrawnTexts::Box> boxes = drawn.Of(root);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(DrawnTexts::Overlaps(boxes), "");
        EXPECT_EQ(DrawnTexts::Outside(boxes, BoundingBox(within.LocalToWorld(), within.LocalRect())), "");
    }
    /// Opens the name popup and types each hostile name into its field, calling `check` with the
    /// popup after each has been drawn.
    template <typename Check>
    void TypeEachHostileName(Check check) {
        StartWithName("");
        GameObject* popup = Sender().InputNamePop->gameObject()->Find("Popup");
        ASSERT_NE(popup, nullptr);
        for (const char* name : kHostileNames) {
            Click("ActivateInputField");
            ASSERT_NE(InputField::focused(), nullptr);
            InputField::focused()->Type(name);
            Frames(2);
            check(*popup, name);
        }
    }
};

TEST_F(HostileNamesFixture, TheBoardDrawsEveryNameInsideItsPlace) {
    StartWithName("WWWWWWWWWWWWWWWW");
    Click("OpenLeaderboardEvent");
    Seconds(1.5f);
    GameObject* screen = Sender().LeaderboardObj->gameObject();
    GameObject* panel = screen->Find("Panel");
    ASSERT_NE(panel, nullptr);
    ExpectNoTextOverlaps(*panel, *panel);
    // Each podium place keeps its texts inside its card.
    for (GameObject* slot : {Sender().firstRanker.get(), Sender().SecondRanker.get(), Sender().thirdRanker.get()})
        ExpectNoTextOverlaps(*slot, *slot);
}

// The player's own row: its widest name ends before the edit control beside it; and no record
// of the board has a country here, so no row or podium place shows a blank flag box.
TEST_F(HostileNamesFixture, TheOwnNameClearsItsEditControlAndNoCountryShowsNoFlag) {
    StartWithName("WWWWWWWWWWWWWWWW");
    Click("OpenLeaderboardEvent");
    Seconds(1.5f);
    GameObject* own = Sender().MyLableObj.get();
    ASSERT_NE(own, nullptr);
    GameObject* edit = own->Find("UserSelfElements");
    ASSERT_TRUE(edit && edit->activeInHierarchy());
    DrawnTexts drawn;
    const std::vector<DrawnTexts::Box> name = drawn.Of(*own->Find("Name"));
    ASSERT_EQ(name.size(), 1u);
    const Rect control = BoundingBox(edit->LocalToWorld(), edit->LocalRect());
    EXPECT_LE(name[0].area.x + name[0].area.width, control.x) << name[0].text;

    GameObject* panel = Sender().LeaderboardObj->gameObject()->Find("Panel");
    int flags = 0;
    for (const Image* image : panel->GetComponentsInChildren<Image>()) {
        const GameObject* holder = image->gameObject()->parent();
        if (image->gameObject()->name != "Image" || !holder || holder->name != "Flag") continue;
        EXPECT_FALSE(image->enabled()) << holder->parent()->name;
        ++flags;
    }
    EXPECT_GE(flags, 3);  // the podium's at least
}

TEST_F(HostileNamesFixture, TheNamePopupHoldsWhatIsTypedInItsField) {
    TypeEachHostileName([&](GameObject& popup, const char*) {
        ExpectNoTextOverlaps(popup, popup);
        GameObject* field = popup.Find("InputField_Email");
        ExpectNoTextOverlaps(*field, *field);
    });
}

// The same screens drawn in a real window (on an Xvfb of the test's own) and read back: every
// name's ink lies inside its box and on no other text's ink.
TEST_F(HostileNamesFixture, InAWindowEveryNameIsDrawnInsideItsBoxAndOverNoOtherText) {
    WindowPixels window;
    if (!window.failure().empty()) GTEST_SKIP() << "the window is not checked: " << window.failure();
    StartWithName("WWWWWWWWWWWWWWWW");
    Click("OpenLeaderboardEvent");
    Seconds(1.5f);
    GameObject* panel = Sender().LeaderboardObj->gameObject()->Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(window.InkFaults(engine(), *panel), "");
}

TEST_F(HostileNamesFixture, InAWindowTheNamePopupDrawsWhatIsTypedInsideItsField) {
    WindowPixels window;
    if (!window.failure().empty()) GTEST_SKIP() << "the window is not checked: " << window.failure();
    TypeEachHostileName(
        [&](GameObject& popup, const char* name) { EXPECT_EQ(window.InkFaults(engine(), popup), "") << name; });
}

}  // namespace
}  // namespace wl::test
