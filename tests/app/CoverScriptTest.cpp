// What covers the screen owns it, as a headless script meets it: the back key over a full-screen
// ad, the consent form or a dialog goes to that cover and never quits the game, and the game under
// a cover that holds it stands still until the cover is gone.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "app/DumpedTree.h"
#include "app/GameProcess.h"

namespace wl {
namespace {

using Json = nlohmann::json;
using test::FindObject;
using test::ReadText;
using test::ScratchDir;
using test::WriteText;

// The match's field as a dump shows it: both life bars and where every sheep stands.
struct Field {
    Json playerLife, enemyLife, sheep = Json::array();
    bool operator==(const Field&) const = default;
};

void CollectSheep(const Json& objects, Json& out) {
    for (const Json& o : objects) {
        const std::string tag = o.value("tag", "");
        if (tag == "sPlayer" || tag == "sEnemy" || tag == "SheepPlayer" || tag == "SheepEnemy")
            out.push_back(o["position"]);
        if (o.contains("children")) CollectSheep(o["children"], out);
    }
}

Json LifeFill(const Json& scene, const char* side) {
    const Json* bar = FindObject(scene["objects"], side);
    const Json* life = bar ? FindObject((*bar)["children"], "Life") : nullptr;
    return life ? (*life)["image"]["fill"] : Json();
}

Field FieldOf(const Json& scene) {
    Field field{LifeFill(scene, "PlayerSide"), LifeFill(scene, "EnemySide")};
    CollectSheep(scene["objects"], field.sheep);
    return field;
}

bool Active(const Json& scene, const char* name) {
    const Json* o = FindObject(scene["objects"], name);
    if (!o) o = FindObject(scene["persistent"], name);
    return o && (*o)["active"] == true;
}

// Runs the game on `script` in a fresh directory and hands back the directory's dumps by name.
class ScriptRun {
public:
    ScriptRun(const Json& settings, std::vector<std::string> args, const std::string& script) {
        WriteText(dir_ / "settings.json", settings.dump());
        WriteText(dir_ / "script.txt", script);
        std::vector<std::string> all = {"--headless", "--data-dir",    (dir_ / "data").string(),
                                        "--config",   "settings.json", "--script",
                                        "script.txt"};
        all.insert(all.end(), args.begin(), args.end());
        run_ = test::RunGame(all, dir_.path());
    }
    const test::GameRun& run() const { return run_; }
    Json Dump(const std::string& name) const { return Json::parse(ReadText(dir_ / name)); }
    bool Has(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
    std::filesystem::path path() const { return dir_.path(); }

private:
    ScratchDir dir_;
    test::GameRun run_;
};

// A remote document of the bundled one with some values changed, and settings that read it.
Json SettingsWithRemote(const ScratchDir& dir, const Json& changes, Json settings = Json::object()) {
    Json remote = Json::parse(ReadText(std::filesystem::path(WL_SOURCE_DIR) / "config/remote_config.json"));
    remote.update(changes);
    WriteText(dir / "remote.json", remote.dump());
    settings["remote_config_url"] = "file://" + (dir.path() / "remote.json").string();
    return settings;
}

constexpr const char* kInterstitialOverHome =
    "wait 3\nclick OnHelp\nwait 1\nclick OnOkHelp\nwait 1.5   # the popup's close asks for an interstitial\n";
constexpr const char* kRewardedInMatch = "wait 150    # the life offer is open\nclick onLifeAd\nwait 2\n";

struct BackCase {
    const char* name;
    std::vector<std::string> args;
    Json settings;
    bool appOpenAtBoot;         // the remote document asks for the first app-open ad
    const char* beforeBack;     // the script up to the moment of the back key
    const char* afterBackWait;  // how long the game runs on before the last look
    std::function<void(const Json& before, const Json& after, const std::filesystem::path& data)> check;
};

TEST(CoverScript, BackGoesToWhatCoversTheScreenAndNeverQuits) {
    const Json interstitial = {{"network", "AdMob"}, {"format", "interstitial"}};
    const Json rewarded = {{"network", "AdMob"}, {"format", "rewarded"}};
    const BackCase cases[] = {
        {"interstitial over the home screen: back closes it, with its after-call",
         {"--scene", "HomeScreen"},
         Json::object(),
         false,
         kInterstitialOverHome,
         "1",
         [&](const Json& before, const Json& after, const std::filesystem::path&) {
             EXPECT_EQ(before["globals"]["ads.showing"], interstitial);
             EXPECT_EQ(after["globals"]["ads.showing"], nullptr);
             EXPECT_EQ(after["globals"]["AdsManager.IsAdsRunning"], false);
             EXPECT_FALSE(Active(after, "helpPopUp")) << "the after-call ran";
             EXPECT_EQ(after["scene"], "HomeScreen");
         }},
        {"app-open ad at boot: back closes it, and the home screen loads only then",
         {},
         {{"ads", {{"latency_seconds", 3.5}}}},
         true,
         "wait 8\n",
         "3",
         [](const Json& before, const Json& after, const std::filesystem::path&) {
             EXPECT_EQ(before["globals"]["ads.showing"]["format"], "app open");
             EXPECT_EQ(before["scene"], "boot") << "nothing loads under the app-open ad";
             EXPECT_EQ(after["globals"]["ads.showing"], nullptr);
             EXPECT_EQ(after["scene"], "HomeScreen");
         }},
        {"rewarded video before it may close: back is swallowed, the match stands still",
         {"--scene", "Main", "--guest"},
         Json::object(),
         false,
         kRewardedInMatch,
         "1",
         [&](const Json& before, const Json& after, const std::filesystem::path&) {
             EXPECT_EQ(before["globals"]["ads.showing"], rewarded);
             EXPECT_EQ(after["globals"]["ads.showing"], rewarded);
             EXPECT_EQ(after["globals"]["GameManager.mystate"], "Pause");
             EXPECT_FALSE(Active(after, "pauseCan")) << "the pause panel stays shut under the ad";
             EXPECT_TRUE(FieldOf(before) == FieldOf(after)) << "life bars and sheep where they were";
         }},
        {"rewarded video once earned: back closes it, the reward is there and the match goes on",
         {"--scene", "Main", "--guest"},
         {{"ads", {{"reward_seconds", 1}}}},
         false,
         kRewardedInMatch,
         "2",
         [&](const Json& before, const Json& after, const std::filesystem::path&) {
             EXPECT_EQ(before["globals"]["ads.showing"], rewarded);
             EXPECT_EQ(before["globals"]["GameManager.mystate"], "Playing") << "the reward step ran on earning";
             EXPECT_EQ(after["globals"]["ads.showing"], nullptr);
             EXPECT_FALSE(Active(after, "askLifePop"));
             EXPECT_FALSE(Active(after, "pauseCan"));
             EXPECT_GT(FieldOf(after).playerLife.get<double>(), FieldOf(before).playerLife.get<double>())
                 << "the bar glides to the new life once the match goes on";
         }},
        {"consent form: back is swallowed, the form waits for its answer",
         {},
         {{"consent_required", true}},
         false,
         "wait 10\n",
         "2",
         [](const Json& before, const Json& after, const std::filesystem::path& data) {
             EXPECT_FALSE(std::filesystem::exists(data / "consent.json")) << "no answer was stored";
             EXPECT_TRUE(Active(before, "ConsentForm"));
             EXPECT_TRUE(Active(after, "ConsentForm"));
             EXPECT_EQ(Active(after, "InputNamePop"), Active(before, "InputNamePop")) << "nothing under it moved";
         }},
        {"life offer: back declines it, as its No thanks does",
         {"--scene", "Main", "--guest"},
         Json::object(),
         false,
         "wait 150\n",
         "0.5",
         [](const Json& before, const Json& after, const std::filesystem::path&) {
             EXPECT_TRUE(Active(before, "askLifePop"));
             EXPECT_FALSE(Active(after, "askLifePop"));
             EXPECT_FALSE(Active(after, "pauseCan"));
             EXPECT_EQ(after["globals"]["GameManager.mystate"], "Playing");
         }},
        {"leaderboard screen: back closes it, as its close button does",
         {},
         Json::object(),
         false,
         "wait 12\nclick NoThanks\nwait 1\nclick OpenLeaderboardEvent\nwait 3\n",
         "1",
         [](const Json& before, const Json& after, const std::filesystem::path&) {
             EXPECT_TRUE(Active(before, "LeaderboardObj"));
             EXPECT_FALSE(Active(after, "LeaderboardObj"));
             EXPECT_EQ(after["scene"], "HomeScreen");
         }},
        {"first-visit name popup: back closes it, as its close button does",
         {},
         Json::object(),
         false,
         "wait 12\n",
         "1",
         [](const Json& before, const Json& after, const std::filesystem::path&) {
             EXPECT_TRUE(Active(before, "InputNamePop"));
             EXPECT_FALSE(Active(after, "InputNamePop"));
             EXPECT_EQ(after["scene"], "HomeScreen");
         }},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir remoteDir;
        const Json settings = c.appOpenAtBoot ? SettingsWithRemote(remoteDir,
                                                                   {{"Provider_AppOpen", "AdMob"},
                                                                    {"AdMob_AppOpenId", "ca-app-pub-test/appopen"},
                                                                    {"Show_FirstAppOpen", "true"}},
                                                                   c.settings)
                                              : c.settings;
        const ScriptRun run(settings, c.args,
                            std::string(c.beforeBack) + "dump-scene before.json\nback\nwait " + c.afterBackWait +
                                "\ndump-scene after.json\nwait 1\ndump-scene alive.json\n");
        ASSERT_EQ(run.run().status, 0) << run.run().err;
        ASSERT_TRUE(run.Has("alive.json")) << "the game quit";
        c.check(run.Dump("before.json"), run.Dump("after.json"), run.path() / "data");
    }
}

// A match against the computer stands still while the player is away from it: paused, reading
// the life offer, watching the rewarded video.
TEST(CoverScript, AGuestMatchHoldsStillUnderThePausePanelAndTheOffer) {
    struct HoldCase {
        const char* name;
        const char* open;  // the script that opens the cover
        const char* held;  // how long it stays open
    };
    const HoldCase cases[] = {
        {"pause panel", "wait 20\nclick OnPauseClick\n", "30"},
        {"life offer", "wait 150\n", "15"},
        {"rewarded video", kRewardedInMatch, "10"},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptRun run(
            Json::object(), {"--scene", "Main", "--guest"},
            std::string(c.open) + "wait 0.5\ndump-scene a.json\nwait " + c.held + "\ndump-scene b.json\n");
        ASSERT_EQ(run.run().status, 0) << run.run().err;
        const Json a = run.Dump("a.json"), b = run.Dump("b.json");
        EXPECT_FALSE(FieldOf(a).sheep.empty());
        EXPECT_TRUE(FieldOf(a) == FieldOf(b)) << "life bars and sheep where they were";
    }
}

// The pause button under the open life offer does nothing, and a lane tap through the offer
// sends nothing and starts nothing.
TEST(CoverScript, TheOfferKeepsThePauseButtonAndTheLanesAway) {
    const ScriptRun run(Json::object(), {"--scene", "Main", "--guest"},
                        "wait 150\ndump-scene a.json\nclick OnPauseClick\nwait 0.5\nlane 3\nwait 3\n"
                        "dump-scene b.json\n");
    ASSERT_EQ(run.run().status, 0) << run.run().err;
    const Json a = run.Dump("a.json"), b = run.Dump("b.json");
    ASSERT_TRUE(Active(a, "askLifePop"));
    EXPECT_FALSE(Active(b, "pauseCan"));
    EXPECT_TRUE(Active(b, "askLifePop"));
    EXPECT_EQ(b["globals"]["GameManager.mystate"], "Pause");
    EXPECT_TRUE(FieldOf(a) == FieldOf(b));
}

// Zentra has nothing, AdMob shows the interstitial in its place: the flag says an ad covers the
// game all the while, so the app-open ad of a return to the app does not open under it.
TEST(CoverScript, AFailoverToAdmobKeepsTheAdsRunningFlag) {
    ScratchDir remoteDir;
    const Json settings = SettingsWithRemote(remoteDir, {{"Provider_InterAd", "Zentra,AdMob,None"}},
                                             {{"ads", {{"zentra", {{"fill", "never"}}}}}});
    const ScriptRun run(settings, {"--scene", "HomeScreen"},
                        std::string(kInterstitialOverHome) +
                            "dump-scene a.json\nclick TestAdClose\nwait 1\n"
                            "dump-scene b.json\n");
    ASSERT_EQ(run.run().status, 0) << run.run().err;
    const Json a = run.Dump("a.json"), b = run.Dump("b.json");
    EXPECT_EQ(a["globals"]["ads.showing"], (Json{{"network", "AdMob"}, {"format", "interstitial"}}));
    EXPECT_EQ(a["globals"]["AdsManager.IsAdsRunning"], true);
    EXPECT_EQ(b["globals"]["ads.showing"], nullptr);
    EXPECT_EQ(b["globals"]["AdsManager.IsAdsRunning"], false);
}

// Leaving a guest match through an interstitial is one return home: one rating occasion.
TEST(CoverScript, OneMatchExitIsOneReturnHome) {
    const ScriptRun run(Json::object(), {"--scene", "HomeScreen", "--dump-prefs", "prefs.json"},
                        "wait 3\nclick forMultiplayer\nwait 3\nclick OnPauseClick\nwait 0.5\n"
                        "click OpenQuitConfirm\nwait 0.5\nclick yesStop\nwait 1\ndump-scene a.json\n"
                        "click TestAdClose\nwait 3\n");
    ASSERT_EQ(run.run().status, 0) << run.run().err;
    EXPECT_EQ(run.Dump("a.json")["scene"], "Main") << "nothing loads under the interstitial";
    // The first home screen came before the remote values settled and counted nothing.
    EXPECT_EQ(run.Dump("prefs.json").value("StoreReviewInt", 0), 1);
}

// Offline, the desktop networks fill nothing, as a phone's would: the home screen's banner request
// (sent as the home screen loads, answered two seconds later) comes back empty.
TEST(CoverScript, TestAdsFollowTheSimulatedOutage) {
    const Json settings = {{"ads", {{"latency_seconds", 2}}}};
    const ScriptRun offline(settings, {}, "wait 8.5\nnetwork off\nwait 4\ndump-scene a.json\n");
    const ScriptRun online(settings, {}, "wait 12.5\ndump-scene a.json\n");
    ASSERT_EQ(offline.run().status, 0) << offline.run().err;
    ASSERT_EQ(online.run().status, 0) << online.run().err;
    ASSERT_EQ(offline.Dump("a.json")["scene"], "HomeScreen");
    EXPECT_EQ(offline.Dump("a.json")["globals"]["ads.banner"], nullptr);
    EXPECT_NE(online.Dump("a.json")["globals"]["ads.banner"], nullptr) << "the same run online shows one";
}

}  // namespace
}  // namespace wl
