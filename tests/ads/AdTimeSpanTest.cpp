/*
 * Checks the ad cool-down on a running home screen: a claim stores a date-time, later questions
 * compare it with the wall clock, and closing a popup consults the same timer before an
 * interstitial is requested. The clock reads now_, which moves only when a test changes it, so
 * running frames uses up no cool-down time. The claim lives in PlayerPrefs, which is why it
 * outlasts a restart on the same data directory.
 */
#include "ads/AdTimeSpan.h"
#include "frontend/HomeFixture.h"
#include "platform/system/WallClock.h"

namespace wl::test {
namespace {

using namespace std::chrono_literals;

/// The cool-down on a home screen, with a clock the test moves by hand.
class CoolDown : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        WallClock::SetSource([this] { return now_; });
    }
    void TearDown() override {
        WallClock::SetSource(nullptr);
        HomeFixture::TearDown();
    }
    /// A new process on the same data directory.
    void Restart() {
        // The old game must be gone before the new one opens the same directory; assignment alone
        // would build the new one first.
        game_.reset();
        game_ = std::make_unique<Game>(nullptr, 7u, dir_.path());
        StartHome();
    }
    AdTimeSpan& Timer() { return *AdTimeSpan::Instance(); }

    WallClock::TimePoint now_{std::chrono::seconds(1767225600)};  // 2026-01-01 00:00:00 UTC
};

TEST_F(CoolDown, BinaryDateTimeTextIsALocalTimeOverUtcTicks) {
    // Ticks are 100 ns counted from year 1: 621355968000000000 up to 1970 plus 1767225600 s *
    // 10000000 gives 639028224000000000. The top bit marks local time, so the signed value is that
    // minus 9223372036854775808.
    EXPECT_EQ(AdTimeSpan::ToBinaryText(now_), "-8584343812854775808");
    EXPECT_EQ(AdTimeSpan::FromBinaryText("-8584343812854775808"), now_);
    // The last two are plain numbers: one is just past the signed 64-bit maximum, the other fits
    // but holds more ticks than the year 9999 reaches.
    for (const char* bad : {"", "abc", "12x", " -1", "9223372036854775808", "4611686018427387903"})
        EXPECT_FALSE(AdTimeSpan::FromBinaryText(bad).has_value()) << "\"" << bad << "\"";
}

// 10 + 14 = 24 s is still held and 25 s is free, so the limit itself counts as run out.
TEST_F(CoolDown, AClaimHoldsForTwentyFiveSecondsAcrossARestart) {
    StartHome();
    EXPECT_TRUE(Timer().CanShowAdNow()) << "never claimed";
    Timer().claimAd();
    now_ += 10s;
    Restart();
    EXPECT_FALSE(Timer().CanShowAdNow());
    now_ += 14s;
    EXPECT_FALSE(Timer().CanShowAdNow());
    now_ += 1s;
    EXPECT_TRUE(Timer().CanShowAdNow());
    Restart();
    EXPECT_TRUE(Timer().CanShowAdNow());
}

// A real clock moves between two readings: the never-claimed cool-down must not come out a
// moment in the future (it did when the next time and now were read separately).
TEST_F(CoolDown, NeverClaimedHasRunOutWhileTheClockMovesOnEveryReading) {
    StartHome();
    WallClock::SetSource([this] { return now_ += 1ms; });
    EXPECT_TRUE(Timer().CanShowAdNow());
    EXPECT_EQ(Timer().TimeUntilReward(), AdTimeSpan::TimeSpan::zero());
    Timer().claimAd();
    EXPECT_FALSE(Timer().CanShowAdNow());
}

TEST_F(CoolDown, AStoredValueThatIsNotADateMeansNoCoolDownAndLosesNothing) {
    PlayerPrefs::SetString(AdTimeSpan::NextSpinRewardTime, "soon");
    PlayerPrefs::SetInt("win", 5);
    StartHome();
    EXPECT_TRUE(Timer().CanShowAdNow());
    EXPECT_TRUE(Logged("AdTimeSpan: stored \"Ad_TimeSpan_TIME\" is not a date-time; no cool-down"));
    EXPECT_EQ(PlayerPrefs::GetInt("win"), 5);
    Timer().claimAd();
    EXPECT_FALSE(Timer().CanShowAdNow()) << "the next claim writes a good value";
}

TEST_F(CoolDown, ALaterTimerRemovesItselfAndTheFirstStays) {
    StartHome();
    AdTimeSpan* first = &Timer();
    GameObject* copy = GameObject::Create("AdTimeSpan");
    copy->AddComponent<AdTimeSpan>();
    Frames(1);
    EXPECT_EQ(AdTimeSpan::Instance(), first);
    EXPECT_EQ(engine().FindObjectsOfType<AdTimeSpan>().size(), 1u);
    game_->StartScene("HomeScreen");  // the next home visit builds another one
    Frames(1);
    EXPECT_EQ(AdTimeSpan::Instance(), first);
}

TEST_F(CoolDown, ClosingPopupsAsksForOneInterstitialPerCoolDown) {
    StartHome();
    Click("OnHelp");
    Click("OnOkHelp");
    Seconds(0.6f);
    EXPECT_FALSE(Timer().CanShowAdNow()) << "closing the help asked for an ad and claimed the cool-down";
    // A second claim 5 s later would store another time, so equal text shows the cool-down was not
    // renewed.
    const std::string claimed = PlayerPrefs::GetString(AdTimeSpan::NextSpinRewardTime);
    now_ += 5s;
    Click("OnSetting");
    Click("backFromSetting");
    Seconds(0.6f);
    EXPECT_FALSE(Active(Home().settingPopup)) << "inside the cool-down the popup closes at once";
    EXPECT_EQ(PlayerPrefs::GetString(AdTimeSpan::NextSpinRewardTime), claimed);

    now_ += 30s;
    SetNetwork(false);
    Click("onStoreBtn");
    Click("onBackStore");
    EXPECT_FALSE(Active(Home().storePop));
    EXPECT_TRUE(Timer().CanShowAdNow()) << "offline no ad comes, so the cool-down is not claimed";
}

}  // namespace
}  // namespace wl::test
