// A banner takes its strip of the screen and every screen lays itself out in what is left: each
// button a finger can tap without a banner is still whole and tappable beside a top, a bottom, an
// adaptive and an expanded collapsible banner, on the home screen and its popups, in the match and
// on the leaderboard; the match field and both headers stay in view, and a lane tap still finds its
// lane. The banner background lies behind the banner.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdmobManager.h"
#include "ads/ZentraAds.h"
#include "frontend/HomeFixture.h"
#include "leaderboard/DataSender.h"
#include "platform/core/SafeArea.h"
#include "platform/services/ads/TestAdStage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIHit.h"
#include "remote/RemoteData.h"

namespace wl::test {
namespace {

struct BannerCase {
    const char* name;
    AdPosition position;
    AdSize size;
    bool collapsible;  // shows expanded until folded
    float strip;       // canvas units the banner takes
};

const BannerCase kBanners[] = {
    {"bottom", AdPosition::Bottom, AdSize::Banner(), false, 100},
    {"top", AdPosition::Top, AdSize::Banner(), false, 100},
    {"adaptive top", AdPosition::Top, AdSize::AnchoredAdaptiveFullWidth(), false, 114},
    {"expanded bottom", AdPosition::Bottom, AdSize::Banner(), true, 600},
    {"expanded top", AdPosition::Top, AdSize::Banner(), true, 600},
};

// The screen rectangle (canvas units) that the object shows of itself: its own rectangle through
// the fit of the layout, cut by the masks above it.
Rect VisibleOnScreen(const GameObject& object) {
    const Rect local = object.LocalRect();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vector2 corner :
         {local.min(), local.max(), Vector2{local.x, local.max().y}, Vector2{local.max().x, local.y}}) {
        const Vector2 p = SafeArea::OnScreen(object, corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    Rect shown{x0, y0, x1 - x0, y1 - y0};
    for (const GameObject* o = object.parent(); o; o = o->parent())
        if (const auto* mask = o->GetComponent<RectMask2D>(); mask && mask->enabled())
            shown = Intersection(shown, VisibleOnScreen(*o));
    return shown;
}

bool Within(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.01f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.max().x <= outer.max().x + kSlack &&
           inner.max().y <= outer.max().y + kSlack;
}

class BannerLayout : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        OpenHome();
    }
    void OpenHome() {
        DataSender::set_getset_Username("Ann");  // no name popup over the home screen
        game_->StartScene("boot");
        ASSERT_TRUE(RunUntil([&] { return SceneName() == "HomeScreen"; }, 20));
        Seconds(1);
    }

    // The buttons of the game (not the ads' own) that a tap at their centre reaches.
    std::vector<Ref<Button>> Tappable() {
        std::vector<Ref<Button>> found;
        for (Button* button : engine().FindObjectsOfType<Button>()) {
            const GameObject* o = button->gameObject();
            bool ads = false;
            for (const GameObject* a = o; a; a = a->parent()) ads = ads || a->onWholeCanvas;
            if (!ads && button->IsInteractable() && UIHit::ButtonAt(SafeArea::ScreenCentre(*o)) == button)
                found.emplace_back(button);
        }
        return found;
    }

    void ShowBanner(const BannerCase& c) {
        TestAdStage::Get().ShowBanner({"AdMob", c.position, c.size, c.collapsible});
        Frames(1);
    }

    // Every button tappable without a banner is whole inside the free part and tappable with `c`.
    void ExpectButtonsBeside(const BannerCase& c, const std::vector<Ref<Button>>& buttons) {
        SCOPED_TRACE(c.name);
        ShowBanner(c);
        const Rect free = SafeArea::FreeRect();
        EXPECT_FLOAT_EQ(free.height, 1280 - c.strip);
        for (const Ref<Button>& button : buttons) {
            ASSERT_TRUE(button);
            const GameObject& o = *button->gameObject();
            SCOPED_TRACE(button->OperationLabel() + " on " + o.name);
            EXPECT_TRUE(Within(VisibleOnScreen(o), free)) << "under the banner";
            EXPECT_EQ(UIHit::ButtonAt(SafeArea::ScreenCentre(o)), button.get()) << "a tap misses it";
        }
        TestAdStage::Get().RemoveBanner("AdMob");
        Frames(1);
    }
};

TEST_F(BannerLayout, HomeButtonsStayWholeAndTappable) {
    const auto buttons = Tappable();
    ASSERT_GE(buttons.size(), 10u) << "the home screen's buttons";
    for (const BannerCase& c : kBanners) ExpectButtonsBeside(c, buttons);
}

TEST_F(BannerLayout, PopupButtonsStayWholeAndTappable) {
    const struct {
        const char *open, *close;
    } popups[] = {{"onStoreBtn", "onBackStore"},
                  {"OnHelp", "OnOkHelp"},
                  {"OnSetting", "backFromSetting"},
                  {"Profile", "CloseprofilePopUp"}};
    for (const auto& popup : popups) {
        SCOPED_TRACE(popup.open);
        Click(popup.open);
        Seconds(1);
        const auto buttons = Tappable();
        ASSERT_TRUE(std::ranges::any_of(buttons, [&](const Ref<Button>& b) {
            return b->OperationLabel() == popup.close;
        })) << "the popup is open and its close button tappable";
        for (const BannerCase& c : kBanners) ExpectButtonsBeside(c, buttons);
        Click(popup.close);
        Seconds(1.5f);
    }
}

TEST_F(BannerLayout, TheSoundButtonAnswersBesideATopBanner) {
    ShowBanner(kBanners[1]);
    const Vector2 sound = SafeArea::ScreenCentre(*engine().Find("SoundButton"));
    ASSERT_GT(sound.y, 640 - 100 - 96) << "drawn just below the banner";
    Tap(sound);
    EXPECT_FALSE(GlobalValue::isSound);
}

TEST_F(BannerLayout, LeaderboardButtonsAndRowsStayWholeAndTappable) {
    Click("OpenLeaderboardEvent");
    ASSERT_TRUE(RunUntil(
        [&] { return DataSender::Instance->MyLableObj && DataSender::Instance->MyLableObj->activeInHierarchy(); }, 10));
    Seconds(1);
    const auto buttons = Tappable();
    ASSERT_GE(buttons.size(), 4u) << "close, the tabs and the rows";
    for (const BannerCase& c : kBanners) ExpectButtonsBeside(c, buttons);
}

TEST_F(BannerLayout, MatchFieldHeadersAndLanesStayInView) {
    Click("forMultiplayer");
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "Main"; }, 5));
    Frames(3);
    const auto buttons = Tappable();
    ASSERT_FALSE(buttons.empty()) << "the pause button";
    for (const BannerCase& c : kBanners) {
        ExpectButtonsBeside(c, buttons);
        SCOPED_TRACE(c.name);
        ShowBanner(c);
        for (const char* part : {"PlayerSide", "EnemySide", "Shine1", "Shine2", "Shine3", "Shine4", "Shine5"}) {
            GameObject* o = engine().Find(part);
            ASSERT_NE(o, nullptr) << part;
            EXPECT_TRUE(Within(VisibleOnScreen(*o), SafeArea::FreeRect())) << part << " under the banner";
        }
        TestAdStage::Get().RemoveBanner("AdMob");
        Frames(1);
    }
    // A finger on lane 3 as drawn beside an expanded banner starts the match there.
    ShowBanner(kBanners[3]);
    ASSERT_EQ(GameManager::mystate, GameManager::State::NotStarted);
    const Vector2 lane = SafeArea::ScreenCentre(*engine().Find("Shine3"));
    Tap(lane);
    EXPECT_EQ(GameManager::mystate, GameManager::State::Playing);
}

// The banner background lies behind the banner that shows, at the top or the bottom edge, as
// tall as the banner, whichever network serves it.
class BannerBackground : public BannerLayout {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        ServiceSettings& services = CurrentLaunchOptions().services;
        services.ads.admob.fill = services.ads.zentra.fill = AdBehaviour::Fill::Always;
        RestartGame();
        OpenHome();
        for (const char* network : {"AdMob", "Zentra"}) TestAdStage::Get().RemoveBanner(network);
        RemoteData& remote = *RemoteData::instance;
        remote.ShowBannerBGObj = true;
        remote.BannerIsAt_Top = true;
        remote.AdMob_BannerId = "ca-app-pub-test/0000000020";
    }
    GameObject& Background() { return *AdsManager::Instance->BannerBgObj; }
};

TEST_F(BannerBackground, FollowsTheBanner) {
    const struct {
        const char* name;
        bool top, admob;
    } cases[] = {{"AdMob at the top", true, true},
                 {"AdMob at the bottom", false, true},
                 {"Zentra, always at the bottom", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteData::instance->BannerIsAt_Top = c.top;
        if (c.admob)
            AdmobManager::Instance->RequestBanner("None");
        else
            ZentraAds::Instance->InitBanner("None");
        Seconds(1);
        ASSERT_TRUE(Background().activeInHierarchy());
        const Rect bg = VisibleOnScreen(Background());
        const bool atTop = c.top && c.admob;
        EXPECT_FLOAT_EQ(bg.width, 720);
        EXPECT_FLOAT_EQ(bg.height, 100) << "as tall as the banner";
        EXPECT_FLOAT_EQ(atTop ? bg.max().y : bg.y, atTop ? 640.f : -640.f) << "on the banner's edge";
        TestAdStage::Get().RemoveBanner(c.admob ? "AdMob" : "Zentra");
        Frames(1);
    }
}

}  // namespace
}  // namespace wl::test
