/*
 * Drives the sign-in services through a main-thread queue that the tests drain by hand, because
 * results come back through callbacks and not as return values. The desktop account is tested
 * through its prompt: a request opens it, an answer closes it, and a later silent request shows
 * what was remembered. The remaining tests feed JSON settings through the parser into the service
 * factory and check which implementation comes out and what it answers.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/services/ServiceTestSupport.h"
#include "platform/services/Services.h"
#include "platform/services/pictures/PictureFetch.h"
#include "platform/services/signin/DesktopAccountSignIn.h"
#include "platform/services/signin/FakeSignIn.h"
#include "platform/services/signin/OidcSignIn.h"

namespace wl {
namespace {

using Outcome = SignInResult::Outcome;

// Turns a callback request into a plain return value by draining the queue until the callback has
// run. The callback writes to a local by reference, so it has to run before this returns. If the
// drain gives up, the expectation fails and a default result goes back, so the caller's own checks
// still run.
SignInResult Await(MainThreadQueue& queue, const std::function<void(SignInService::Done)>& request) {
    std::optional<SignInResult> result;
    request([&](const SignInResult& r) { result = r; });
    EXPECT_TRUE(test::DrainUntil(queue, [&] { return result.has_value(); }));
    return result.value_or(SignInResult{});
}

class DesktopAccountTest : public ::testing::Test {
protected:
    // Plays the user at the prompt. The prompt must be open as soon as SignIn returns and gone
    // right after the answer, both before the queue is drained; only the result may take until the
    // drain.
    SignInResult Choose(bool chosen) {
        std::optional<SignInResult> result;
        account_.SignIn([&](const SignInResult& r) { result = r; });
        const SignInPrompt* prompt = account_.OpenPrompt();
        // With no prompt open, the placeholder text makes the comparison fail instead of
        // dereferencing null.
        EXPECT_EQ(prompt ? prompt->accountName : "(no prompt)", DesktopUserName());
        account_.AnswerPrompt(chosen);
        EXPECT_EQ(account_.OpenPrompt(), nullptr);
        EXPECT_TRUE(test::DrainUntil(queue_, [&] { return result.has_value(); }));
        return result.value_or(SignInResult{});
    }
    SignInResult Silent() {
        return Await(queue_, [&](SignInService::Done done) { account_.SignInSilently(std::move(done)); });
    }

    // The account is built from the directory and the queue, so both must be declared before it;
    // they are then also destroyed after it.
    test::TempDir data_;
    MainThreadQueue queue_;
    DesktopAccountSignIn account_{data_.Path(), nullptr, queue_};
};

TEST_F(DesktopAccountTest, ChosenAccountGivesItsNameAndADownloadableAvatar) {
    const SignInResult result = Choose(true);
    ASSERT_EQ(result.outcome, Outcome::Success);
    EXPECT_EQ(result.displayName, DesktopUserName());
    EXPECT_FALSE(result.displayName.empty());
    ASSERT_TRUE(result.imageUrl.starts_with("file://")) << result.imageUrl;
    // Loads the URL for real, since a well-formed file URL alone would not show that a picture is
    // behind it.
    const DecodedPicture avatar = FetchPicture(result.imageUrl, std::chrono::seconds(1));
    ASSERT_NE(avatar.sprite, nullptr) << avatar.error;
    EXPECT_GT(avatar.sprite->width, 0);
}

TEST_F(DesktopAccountTest, SilentSignInWorksOnlyUntilSignOut) {
    EXPECT_EQ(Silent().status, SignInStatus::SignInRequired);
    EXPECT_EQ(Choose(false).outcome, Outcome::Cancelled);
    EXPECT_EQ(Silent().status, SignInStatus::SignInRequired);  // cancelling remembers nothing
    ASSERT_TRUE(Choose(true).IsSuccess());
    EXPECT_EQ(Silent().displayName, DesktopUserName());
    account_.SignOut();
    // SignOut is given no callback here, so the pending count tells when it has finished; the
    // silent request after it must not overtake it.
    ASSERT_TRUE(test::DrainUntil(queue_, [&] { return account_.PendingRequests() == 0; }));
    EXPECT_EQ(Silent().status, SignInStatus::SignInRequired);
}

TEST(SignInSelectionTest, SettingsChooseTheDoubleTheProviderOrTheDesktopAccount) {
    struct Case {
        const char* settings;
        std::string error;  // part of the error, or empty
        const char* kind;   // "fake", "oidc", "desktop"
    };
    // A test answer wins even when an issuer and client id are also given, as the third row shows.
    // Rows with an error text leave the kind empty because no service is built for them.
    const Case cases[] = {
        {R"({})", "", "desktop"},
        {R"({"sign_in": {"issuer": "https://id.example", "client_id": "woolly"}})", "", "oidc"},
        {R"({"sign_in": {"issuer": "https://id.example", "client_id": "w", "test_answer": {}}})", "", "fake"},
        {R"({"sign_in": {"test_answer": {"answer": "cancel"}}})", "", "fake"},
        {R"({"sign_in": []})", "\"sign_in\" must be an object", ""},
        {R"({"sign_in": {"issuer": "id.example", "client_id": "w"}})", "must start with http", ""},
        {R"({"sign_in": {"issuer": "https://id.example"}})", "\"sign_in.client_id\" is needed", ""},
        {R"({"sign_in": {"redirect_timeout_seconds": 0}})", "redirect_timeout_seconds", ""},
        {R"({"sign_in": {"test_answer": {"answer": "maybe"}}})", "\"success\", \"failure\" or \"cancel\"", ""},
        {R"({"sign_in": {"test_answer": {"status": 1e99}}})", "whole number", ""},
        {R"({"sign_in": {"test_answer": {"name": 5}}})", "must be strings", ""},
    };
    test::TempDir data;
    MainThreadQueue queue;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const ServiceSettingsResult parsed = ParseServiceSettings(c.settings, "test");
        if (!c.error.empty()) {
            EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
            continue;
        }
        ASSERT_EQ(parsed.error, "");
        const Services services = MakeDesktopServices(parsed.settings, data.Path(), queue);
        SignInService* signIn = services.signIn.get();
        // A pointer dynamic_cast gives null for the wrong type, so the chain falls through to "?",
        // which matches no row, for an unknown or null service.
        const std::string kind = dynamic_cast<FakeSignIn*>(signIn)             ? "fake"
                                 : dynamic_cast<OidcSignIn*>(signIn)           ? "oidc"
                                 : dynamic_cast<DesktopAccountSignIn*>(signIn) ? "desktop"
                                                                               : "?";
        EXPECT_EQ(kind, c.kind);
    }
}

TEST(SignInSelectionTest, TestAnswerOfTheSettingsIsWhatEverySignInGets) {
    const ServiceSettingsResult parsed =
        ParseServiceSettings(R"({"sign_in": {"test_answer": {"answer": "failure", "status": 7}}})", "test");
    ASSERT_EQ(parsed.error, "");
    test::TempDir data;
    MainThreadQueue queue;
    const Services services = MakeDesktopServices(parsed.settings, data.Path(), queue);
    // Both entry points must give the configured failure with status 7, although nobody has signed
    // in before the silent request.
    for (bool silent : {false, true}) {
        const SignInResult result = Await(queue, [&](SignInService::Done done) {
            silent ? services.signIn->SignInSilently(std::move(done)) : services.signIn->SignIn(std::move(done));
        });
        EXPECT_EQ(result.outcome, Outcome::Failed);
        EXPECT_EQ(result.status, 7);
    }
}

}  // namespace
}  // namespace wl
