#include "store/StoreFixture.h"

namespace wl::test {
namespace {

TEST(StartingPage, TheSelectedItemsLastDigitPicksThePage) {
    const std::pair<const char*, int> cases[] = {
        {"Sheep1", 0}, {"Sheep4", 0}, {"Sheep5", 1}, {"Sheep6", 1},  {"Sheep8", 1},
        {"Sheep9", 2}, {"", 7},       {"Sheep", 7},  {"Sheep10", 7},  // nothing to read: the configured page
    };
    for (const auto& [current, page] : cases) EXPECT_EQ(StartingPageOf(current, 7), page) << '"' << current << '"';
}

class PageView : public StoreFixture {
protected:
    // The paged view is 640 wide: the content stands at 640, 0 and −640 for pages 0, 1 and 2.
    static constexpr float kPage = 640;
    // On "Sheep2", a locked reward item of the first page: a drag from here must not start its ad.
    static constexpr Vector2 kOnSheep2{145, 77};

    Vector2 Page(int index) { return Snap().pagePosition(index); }
    std::string Dot(int index) {
        return Store()->Find("pop/Panel/PageIcons")->GetChild(index)->GetComponent<Image>()->sprite->name;
    }
};

TEST_F(PageView, PagesSitSideBySideAndTheStoreOpensOnTheSelectedItemsPage) {
    PlayerPrefs::SetString("currentSheep", "Sheep6");
    OpenStore();
    EXPECT_EQ(Content()->RectSize().x, 3 * kPage);
    EXPECT_EQ(Content()->GetChild(0)->rectTransform().anchoredPosition, (Vector2{-kPage, -70}));
    EXPECT_EQ(Content()->GetChild(2)->rectTransform().anchoredPosition, (Vector2{kPage, -70}));
    EXPECT_EQ(Snap().currentPage(), 1);
    EXPECT_EQ(ContentAt(), (Vector2{0, 0}));
    EXPECT_EQ(Dot(1), "pageDotOn");
    EXPECT_EQ(Dot(0), "pageDotOff");
}

struct Swipe {
    const char* name;
    int startPage;
    Vector2 by;  // the pointer's whole way, from the press
    int frames;  // at 1/60 s each
    int endPage;
};

// The drag begins at its first step (past the 10-unit threshold), so the content moves by the
// way less that first step: 150 in 12 steps moves it 137.5.
TEST_F(PageView, ADragEndsOnTheNearestPageAQuickSwipeOnTheNextAndTheGlideLandsExactly) {
    const Swipe swipes[] = {
        {"150 in 0.2 s is a swipe to the next page", 0, {-150, 0}, 12, 1},
        {"the same in 0.4 s goes back to the nearest", 0, {-150, 0}, 24, 0},
        {"a slow long drag ends on the nearest, the next", 0, {-400, 0}, 24, 1},
        {"a swipe the other way goes back a page", 1, {150, 0}, 12, 0},
        {"no page before the first", 0, {150, 0}, 12, 0},
        {"a swipe past a whole page is no swipe", 0, {-700, 0}, 12, 1},
    };
    OpenStore();
    for (const Swipe& s : swipes) {
        SCOPED_TRACE(s.name);
        Content()->rectTransform().anchoredPosition = Page(s.startPage);
        while (Snap().currentPage() != s.startPage)
            s.startPage > Snap().currentPage() ? Snap().NextScreen() : Snap().PreviousScreen();
        ASSERT_TRUE(Settle());
        Drag(kOnSheep2, kOnSheep2 + s.by, s.frames);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Snap().currentPage(), s.endPage);
        EXPECT_EQ(ContentAt(), Page(s.endPage)) << "the glide ends exactly on the page";
        EXPECT_EQ(Dot(s.endPage), "pageDotOn");
    }
    EXPECT_EQ(ads->shown, 0) << "a drag over an item is no tap on it";
}

TEST_F(PageView, HalfWayBetweenTwoPagesTheLowerOneWins) {
    OpenStore();
    Press(kOnSheep2);
    Frames(1);
    input().QueuePointerMove(Camera::CanvasToScreen(kOnSheep2 - Vector2{20, 0}));  // the drag begins here
    Frames(1);
    input().QueuePointerMove(Camera::CanvasToScreen(kOnSheep2 - Vector2{20 + kPage / 2, 0}));
    Frames(30);  // slow: no swipe
    EXPECT_EQ(ContentAt().x, kPage / 2);
    Release(kOnSheep2 - Vector2{20 + kPage / 2, 0});
    Frames(1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Snap().currentPage(), 0);
    EXPECT_EQ(ContentAt(), Page(0));
}

TEST_F(PageView, TheButtonsGlideOnePageAndStopAtTheEnds) {
    OpenStore();
    const std::pair<const char*, int> taps[] = {{"NextScreen", 1},     {"NextScreen", 2},     {"NextScreen", 2},
                                                {"PreviousScreen", 1}, {"PreviousScreen", 0}, {"PreviousScreen", 0}};
    for (const auto& [operation, page] : taps) {
        Tap(*ButtonPoint(engine(), operation));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Snap().currentPage(), page) << operation;
        EXPECT_EQ(ContentAt(), Page(page)) << operation;
    }
}

TEST_F(PageView, TheWheelTurnsOnePageANotch) {
    OpenStore();
    input().QueuePointerMove(Camera::CanvasToScreen(kOnSheep2));
    input().QueueScroll({0, -1});  // toward the player: on
    Frames(1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Snap().currentPage(), 1);
    input().QueueScroll({0, 1});
    Frames(1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ContentAt(), Page(0));
}

TEST_F(PageView, OnlyTheShownPageTakesTaps) {
    PlayerPrefs::SetString("Sheep5", "isAvailable");
    OpenStore();
    Tap(CanvasCentre(*Item("Sheep5")));  // clipped away on the second page
    EXPECT_EQ(PlayerPrefs::GetString("currentSheep"), "Sheep1");
    Snap().NextScreen();
    ASSERT_TRUE(Settle());
    TapItem("Sheep5");
    EXPECT_EQ(PlayerPrefs::GetString("currentSheep"), "Sheep5");
    EXPECT_EQ(PlayerPrefs::GetString("selfAnimal"), "bull");
}

}  // namespace
}  // namespace wl::test
