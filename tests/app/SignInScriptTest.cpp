// Scripts sign in headless: the settings give the sign-in a fixed answer, or the desktop account's
// chooser is clicked like any button.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameProcess.h"

namespace wl {
namespace {

using test::GameRun;
using test::ReadText;
using test::ScratchDir;
using test::WriteText;

// The steps both kinds of sign-in share. The text ends in a newline so that a test can append its
// next command directly.
constexpr const char* kToProviderChoice = "wait 2.5\nclick OnSocialLogin\nclick OnSignIn\n";

class SignInScriptTest : public testing::Test {
protected:
    // Runs the game once in its own process with these settings and this script, and returns the
    // preferences it dumped on the way out. The config, script and dump names are relative to the
    // scratch directory, which is passed as the run's directory.
    nlohmann::json StoredAfter(const std::string& settings, const std::string& script) {
        WriteText(dir_ / "settings.json", settings);
        // The extra wait leaves half a second for the last click to take effect before the script
        // ends.
        WriteText(dir_ / "script.txt", script + "wait 0.5\n");
        // The counter goes up before use, giving "data1", "data2" and so on. A shared directory
        // would let the first case's sign-in show up in the next one.
        const std::string data = (dir_ / ("data" + std::to_string(++runs_))).string();  // a fresh player each run
        const GameRun run = test::RunGame({"--headless", "--data-dir", data, "--config", "settings.json", "--scene",
                                           "HomeScreen", "--script", "script.txt", "--dump-prefs", "prefs.json"},
                                          dir_.path());
        // An ASSERT would not compile here, since it returns without a value and this function has
        // to return one.
        EXPECT_EQ(run.status, 0) << run.err;
        // With exceptions turned off, text that is not JSON gives a discarded value instead of a
        // throw.
        return nlohmann::json::parse(ReadText(dir_ / "prefs.json"), nullptr, false);
    }
    ScratchDir dir_;
    int runs_ = 0;
};

TEST_F(SignInScriptTest, TheSettingsAnswerDecidesWhetherTheScriptSignsIn) {
    const std::pair<const char*, int> cases[] = {
        {R"({"sign_in": {"test_answer": {"answer": "success", "name": "Script Shepherd"}}})", 2},
        {R"({"sign_in": {"test_answer": {"answer": "cancel"}}})", 0},
    };
    for (const auto& [settings, logged] : cases) {
        SCOPED_TRACE(settings);
        // A missing key reads as 0, so the cancelled case passes whether LOGGED was stored as 0 or
        // never written.
        EXPECT_EQ(StoredAfter(settings, kToProviderChoice).value("LOGGED", 0), logged);
    }
}

// Empty settings hold no test answer, so it takes one more click, on the chooser, to sign in.
TEST_F(SignInScriptTest, TheDesktopAccountChooserIsClickable) {
    const nlohmann::json prefs = StoredAfter("{}", std::string(kToProviderChoice) + "click ChooseAccount\n");
    EXPECT_EQ(prefs.value("LOGGED", 0), 2);
}

// The object at `path` ("UICanvas/LoginButton/...") of a scene dump, or null.
const nlohmann::json* DumpedObject(const nlohmann::json& objects, std::string_view path) {
    // Without a slash `find` gives npos, and `substr` then takes the whole path as the last name.
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    for (const nlohmann::json& object : objects) {
        if (!object.is_object() || object.value("name", "") != name) continue;
        if (slash == std::string_view::npos) return &object;
        // The first object with the name decides: if the rest of the path is not under it, later
        // siblings of the same name are not tried. The key is checked first because `[]` on a
        // const object needs it to exist. The result points into the given document and is valid
        // only as long as that is.
        return object.contains("children") ? DumpedObject(object["children"], path.substr(slash + 1)) : nullptr;
    }
    return nullptr;
}

TEST_F(SignInScriptTest, TheDesktopAccountsAvatarReachesTheLoginButtonFromARelativeDataDirectory) {
    // "--data-dir data": the avatar's file address must still name the file, not a host "data".
    WriteText(dir_ / "script.txt", std::string(kToProviderChoice) + "click ChooseAccount\nwait 1\n");
    // Started directly rather than through StoredAfter, which passes a longer data path and dumps
    // the preferences, while this case needs the bare "data" and the scene.
    const GameRun run = test::RunGame({"--headless", "--data-dir", "data", "--scene", "HomeScreen", "--script",
                                       "script.txt", "--dump-scene", "scene.json"},
                                      dir_.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ((run.out + run.err).find("download from"), std::string::npos) << run.out << run.err;
    const nlohmann::json scene = nlohmann::json::parse(ReadText(dir_ / "scene.json"), nullptr, false);
    // Accepts a dump that wraps its objects in "objects" as well as one that is the list itself.
    const nlohmann::json* roots = scene.is_object() && scene.contains("objects") ? &scene["objects"] : &scene;
    const nlohmann::json* avatar = DumpedObject(*roots, "UICanvas/LoginButton/Frame/Avatar");
    ASSERT_NE(avatar, nullptr) << scene.dump().substr(0, 300);
    EXPECT_EQ((*avatar)["image"].value("sprite", ""), "account_avatar.png");
}

}  // namespace
}  // namespace wl
