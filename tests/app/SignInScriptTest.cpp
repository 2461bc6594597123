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

constexpr const char* kToProviderChoice = "wait 2.5\nclick OnSocialLogin\nclick OnSignIn\n";

class SignInScriptTest : public testing::Test {
protected:
    nlohmann::json StoredAfter(const std::string& settings, const std::string& script) {
        WriteText(dir_ / "settings.json", settings);
        WriteText(dir_ / "script.txt", script + "wait 0.5\n");
        const std::string data = (dir_ / ("data" + std::to_string(++runs_))).string();  // a fresh player each run
        const GameRun run = test::RunGame({"--headless", "--data-dir", data, "--config", "settings.json", "--scene",
                                           "HomeScreen", "--script", "script.txt", "--dump-prefs", "prefs.json"},
                                          dir_.path());
        EXPECT_EQ(run.status, 0) << run.err;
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
        EXPECT_EQ(StoredAfter(settings, kToProviderChoice).value("LOGGED", 0), logged);
    }
}

TEST_F(SignInScriptTest, TheDesktopAccountChooserIsClickable) {
    const nlohmann::json prefs = StoredAfter("{}", std::string(kToProviderChoice) + "click ChooseAccount\n");
    EXPECT_EQ(prefs.value("LOGGED", 0), 2);
}

}  // namespace
}  // namespace wl
