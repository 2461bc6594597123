/*
 * Runs the boot scene's consent step inside the home fixture and judges it by two signs: whether
 * the form object is active, and which consent lines reached the log. Most tests restart the game
 * on the same data directory, so an answer can pass from one start to the next only through the
 * stored file. The last test instead swaps in fake services to make the consent update fail.
 */
#include <filesystem>
#include <fstream>

#include "frontend/HomeFixture.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/services/app/FakeConsent.h"
#include "scenes/Scenes.h"

namespace wl::test {
namespace {

/// The consent flow as the boot scene starts it, with the desktop consent platform.
class Consent : public HomeFixture {
protected:
    void TearDown() override {
        // The launch options outlive the fixture, so a requirement left on would leak into later
        // tests.
        CurrentLaunchOptions().services.consentRequired = false;
        HomeFixture::TearDown();
    }
    /// A new process on the same data directory, consent required or not.
    void Boot(bool required) {
        // The old game goes before its successor is built on the same directory. The static flag
        // has to be reset by hand, and clearing the log limits ConsentLines() to this start.
        game_.reset();
        Initiator::FirstBool = false;
        log_.clear();
        CurrentLaunchOptions().services.consentRequired = required;
        game_ = std::make_unique<Game>(nullptr, 7u, dir_.path());
        game_->StartScene("boot");
        Frames(3);
    }
    // Looked up afresh on each call, because Boot() replaces the game and a kept pointer would
    // dangle.
    GameObject* Form() { return engine().persistentScene()->roots().front()->Find("ConsentForm"); }
    std::vector<std::string> ConsentLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : log_)
            if (line.starts_with("-------------- ")) lines.push_back(line);
        return lines;
    }
    std::filesystem::path AnswerFile() const { return dir_.path() / "consent.json"; }
};

TEST_F(Consent, NotRequiredByDefaultSoNoFormAndAdsMayBeRequested) {
    Boot(false);
    EXPECT_FALSE(Form()->activeSelf());
    EXPECT_EQ(ConsentLines(), std::vector<std::string>{"-------------- HAS CONSENT"});
}

TEST_F(Consent, RequiredAsksOnceThenKeepsTheAnswer) {
    Boot(true);
    ASSERT_TRUE(Form()->activeSelf());
    EXPECT_TRUE(ConsentLines().empty()) << "nothing is decided before the player answers";
    Click("OnConsentDecline");
    Frames(2);
    EXPECT_FALSE(Form()->activeSelf());
    EXPECT_EQ(ConsentLines(), std::vector<std::string>{"-------------- NO CONSENT"});
    Boot(true);
    EXPECT_FALSE(Form()->activeSelf()) << "a later start does not ask again";
    EXPECT_EQ(ConsentLines(), std::vector<std::string>{"-------------- NO CONSENT"});
}

struct StoredCase {
    const char* name;
    const char* text;
    bool formShown;
    // Null when the form is shown, since nothing is logged before an answer.
    const char* line;
};

TEST_F(Consent, AStoredAnswerIsReadBackAndABrokenOneAsksAgain) {
    const std::vector<StoredCase> cases = {
        {"accepted", R"({"answer":"accepted"})", false, "-------------- HAS CONSENT"},
        {"declined", R"({"answer":"declined"})", false, "-------------- NO CONSENT"},
        {"not JSON", "{answer", true, nullptr},
        {"unknown answer", R"({"answer":"maybe"})", true, nullptr},
        {"wrong type", R"({"answer":1})", true, nullptr},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the game starts.
        std::ofstream(AnswerFile(), std::ios::trunc) << c.text;
        Boot(true);
        EXPECT_EQ(Form()->activeSelf(), c.formShown);
        EXPECT_EQ(ConsentLines(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
}

TEST_F(Consent, AnAnswerThatCannotBeReadIsAnErrorNotAFreshStart) {
    std::filesystem::create_directories(AnswerFile());  // exists, but is no file
    Boot(true);
    EXPECT_FALSE(Form()->activeSelf());
    const std::vector<std::string> lines = ConsentLines();
    // Stops the test here on any other count, as the next line indexes the first entry.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("-------------- CONSENT FORM ERRO : cannot read")) << lines[0];
}

TEST_F(Consent, AnUpdateErrorLogsOnlyTheErrorLineAndShowsNoForm) {
    Services fakes = MakeFakeServices(engine().mainThread());
    auto& consent = static_cast<FakeConsent&>(*fakes.consent);
    consent.updateError = "Publisher misconfiguration";
    consent.required = true;
    ServiceLocator::Provide(&fakes);
    game_->StartScene("boot");
    Frames(3);
    EXPECT_EQ(ConsentLines(),
              std::vector<std::string>{"-------------- CONSENT FORM ERRO : Publisher misconfiguration"});
    EXPECT_EQ(consent.formCount(), 0);
    EXPECT_FALSE(Form()->activeSelf());
    // The locator holds the address of a local, so it must let go before that local is destroyed.
    ServiceLocator::Provide(nullptr);
}

}  // namespace
}  // namespace wl::test
