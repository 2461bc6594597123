// Ads as a headless script meets them: a popup closed after the cool-down asks for an
// interstitial, a locked skin in the store asks for a rewarded ad, then a guest match starts.
// Whatever the networks answer, every request ends and nothing stays covered.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "app/DumpedTree.h"
#include "app/GameProcess.h"

namespace wl {
namespace {

using Json = nlohmann::json;
using test::FindObject;
using test::ReadText;
using test::ScratchDir;
using test::WriteText;

struct AdCase {
    const char* name;
    Json ads;                // the settings' "ads" object
    const char* closeAd;     // the script's line that ends a shown ad, or "" when none shows
    Json showingAfterClose;  // "ads.showing" once the help popup has closed
    bool unlocked;           // the rewarded skin after its ad
};

TEST(AdScript, EveryRequestEndsWhateverTheNetworksAnswer) {
    const Json interstitial = {{"network", "AdMob"}, {"format", "interstitial"}};
    const AdCase cases[] = {
        {"filled", Json::object(), "click TestAdClose", interstitial, true},
        {"never filled", {{"fill", "never"}}, "", nullptr, false},
        {"loaded but failing to open", {{"fail_to_open", true}}, "", nullptr, false},
    };
    for (const AdCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        WriteText(dir / "settings.json", Json{{"ads", c.ads}}.dump());
        const std::string close = std::string(c.closeAd) + "\n";
        WriteText(dir / "script.txt",
                  "wait 2                  # the networks start and load\n"
                  "click OnHelp\n"
                  "wait 1\n"
                  "click OnOkHelp\n"
                  "wait 1.5\n"
                  "dump-scene closed.json\n" +
                      close +
                      "wait 0.5\n"
                      "dump-scene after.json\n"
                      "click onStoreBtn\n"
                      "wait 0.5\n"
                      "drag 145 77 -5 77 0.2   # the second page\n"
                      "wait 1\n"
                      "tap 145 77              # Sheep6 asks for a rewarded ad\n"
                      "wait 6                  # longer than the test video\n" +
                      close +
                      "wait 0.5\n"
                      "click onBackStore\n"
                      "wait 1\n"
                      "click forMultiplayer\n"
                      "wait 2\n");
        const test::GameRun run = test::RunGame(
            {"--headless", "--data-dir", (dir / "data").string(), "--config", "settings.json", "--scene", "HomeScreen",
             "--script", "script.txt", "--dump-scene", "scene.json", "--dump-prefs", "prefs.json"},
            dir.path());
        ASSERT_EQ(run.status, 0) << run.err;

        const Json closed = Json::parse(ReadText(dir / "closed.json"));
        EXPECT_EQ(closed["globals"]["ads.showing"], c.showingAfterClose);
        const Json after = Json::parse(ReadText(dir / "after.json"));
        EXPECT_EQ(after["globals"]["ads.showing"], nullptr);
        EXPECT_EQ(after["globals"]["AdsManager.IsAdsRunning"], false);
        const Json* help = FindObject(after["objects"], "helpPopUp");
        ASSERT_NE(help, nullptr);
        EXPECT_EQ((*help)["active"], false) << "the after-callback closed the popup";

        const Json prefs = Json::parse(ReadText(dir / "prefs.json"));
        EXPECT_EQ(prefs.value("Sheep6", ""), c.unlocked ? "isAvailable" : "");
        const Json scene = Json::parse(ReadText(dir / "scene.json"));
        EXPECT_EQ(scene["scene"], "Main") << "the match started after its interstitial request";
        EXPECT_EQ(scene["globals"]["ads.showing"], nullptr);
        EXPECT_EQ(scene["globals"]["AdsManager.IsAdsRunning"], false);
    }
}

// The remote settings put the banner at the top with its background strip: the sound button
// below it still answers the script's click, and the strip lies behind the banner, at the top.
TEST(AdScript, ATopBannerLeavesTheHomeScreenTappable) {
    ScratchDir dir;
    Json remote = Json::parse(ReadText(std::filesystem::path(WL_SOURCE_DIR) / "config/remote_config.json"));
    remote["BannerIsAt_Top"] = "true";
    remote["ShowBannerBGObj"] = "true";
    WriteText(dir / "remote.json", remote.dump());
    WriteText(dir / "settings.json", Json{{"remote_config_url", (dir / "remote.json").string()}}.dump());
    // From the boot screen, as a player starts: the banner comes with the first home visit, under
    // the name popup, which the player closes first.
    WriteText(dir / "script.txt", "wait 13\nclick NoThanks\nwait 1\nclick OnSound\nwait 0.5\n");
    const test::GameRun run = test::RunGame({"--headless", "--data-dir", (dir / "data").string(), "--config",
                                             "settings.json", "--script", "script.txt", "--dump-scene", "scene.json"},
                                            dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const Json scene = Json::parse(ReadText(dir / "scene.json"));
    EXPECT_EQ(scene["globals"]["ads.banner"]["position"], "top");
    EXPECT_EQ(scene["globals"]["ads.banner"]["visible"], true);
    EXPECT_EQ(scene["globals"]["GlobalValue.isSound"], false) << "the click reached the sound button";
    const Json* strip = FindObject(scene["persistent"], "BannerBG");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ((*strip)["active"], true);
    EXPECT_EQ((*strip)["position"], Json::array({0, -50})) << "half the banner's height below the top edge";
    EXPECT_EQ((*strip)["size"], Json::array({720, 100}));
}

}  // namespace
}  // namespace wl
