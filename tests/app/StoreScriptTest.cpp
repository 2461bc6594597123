// The sheep store as a headless script drives it: open, swipe a page on, unlock and choose a
// skin, start a guest match; the dumps tell what the match plays.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/DumpedTree.h"
#include "app/GameProcess.h"
#include "platform/services/ServiceSettings.h"

namespace wl {
namespace {

using Json = nlohmann::json;
using test::FindObject;
using test::ReadText;
using test::ScratchDir;
using test::WriteText;

TEST(StoreScript, ASwipedPageAndAChosenSkinReachTheMatch) {
    ScratchDir dir;
    // Rewarded ads are granted at once while the remote settings say so, and the test ads never
    // fill, so no interstitial stands between the store and the match.
    Json remote = Json::parse(ReadText(DefaultConfigDirectory() + "/remote_config.json"));
    remote["IsCheat"] = "true";
    WriteText(dir / "remote.json", remote.dump());
    WriteText(dir / "settings.json",
              Json{{"remote_config_url", (dir / "remote.json").string()}, {"ads", {{"fill", "never"}}}}.dump());
    WriteText(dir / "script.txt",
              "frames 5\n"
              "click onStoreBtn\n"
              "wait 0.5                # the popup grows into place\n"
              "drag 145 77 -5 77 0.2   # a quick swipe from Sheep2 to the left: the second page\n"
              "wait 1\n"
              "tap 145 77              # Sheep6: its rewarded ad is granted\n"
              "tap 145 77              # and now it is chosen\n"
              "click onBackStore\n"
              "click forMultiplayer\n"
              "frames 3\n");
    const test::GameRun run = test::RunGame(
        {"--headless", "--data-dir", (dir / "data").string(), "--config", "settings.json", "--scene", "HomeScreen",
         "--script", "script.txt", "--dump-scene", "scene.json", "--dump-prefs", "prefs.json"},
        dir.path());
    ASSERT_EQ(run.status, 0) << run.err;

    const Json prefs = Json::parse(ReadText(dir / "prefs.json"));
    EXPECT_EQ(prefs["currentSheep"], "Sheep6");
    EXPECT_EQ(prefs["selfAnimal"], "pig");
    EXPECT_EQ(prefs["Sheep6"], "isAvailable");
    EXPECT_EQ(prefs["Sheep6Reward"], 1);
    EXPECT_NE(prefs["enemyAnimal"], "pig");

    const Json scene = Json::parse(ReadText(dir / "scene.json"));
    ASSERT_EQ(scene["scene"], "Main");
    for (const char* slot : {"Creator1", "Creator2", "Creator3"}) {
        const Json* found = FindObject(scene["objects"], slot);
        ASSERT_NE(found, nullptr) << slot;
        const std::string source = (*found)["children"][2]["image"]["source"];
        EXPECT_EQ(source.rfind("sheep/pig/self/", 0), 0u) << slot << " shows " << source;
    }
}

}  // namespace
}  // namespace wl
