/*
 * Drives OidcSignIn through whole sign-ins against a small provider on a local server. The service
 * hands its authorization address to a callback, which plays the browser on a separate thread; the
 * provider redirects that browser to the service's own listener, and the service then talks to the
 * token and userinfo endpoints. Tests steer the provider through its public fields, drain queue_
 * to get results, and look at the token file to see what was kept. Further tests cover the secret
 * file, the PKCE helpers and the loopback address check.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <csignal>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/services/ServiceTestSupport.h"
#include "platform/services/http/HttpForm.h"
#include "platform/services/signin/OidcClient.h"
#include "platform/services/signin/OidcCrypto.h"
#include "platform/services/signin/OidcSignIn.h"
#include "platform/services/signin/SecretFile.h"

namespace wl {
namespace {

using namespace std::chrono_literals;
using Outcome = SignInResult::Outcome;

/// How the test provider's authorization page answers the browser.
enum class Consent { Grant, Deny, WrongState, WrongIssuer, Ignore };

/// A small OpenID Connect provider: discovery, authorize (answering at once, as a user who agrees),
/// token (code with PKCE, refresh with rotation), userinfo and revocation. It checks what a real
/// provider checks and remembers what it saw.
class TestProvider {
public:
    // Routes are registered before the server starts. The discovery document is built anew for
    // each request, so endpoint addresses are taken from the running server and a field changed
    // between two sign-ins takes effect on the next one.
    TestProvider() {
        auto& r = server_.Routes();
        r.Get("/.well-known/openid-configuration", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the worker at its first step for 300 ms, long enough for a test to sign out or
            // destroy the service in the meantime.
            if (slowDiscovery) std::this_thread::sleep_for(std::chrono::milliseconds(300));
            nlohmann::json doc = {{"issuer", Issuer()},
                                  {"authorization_endpoint", server_.Url("/authorize")},
                                  {"token_endpoint", server_.Url("/token")},
                                  {"revocation_endpoint", server_.Url("/revoke")}};
            if (withUserinfo) doc["userinfo_endpoint"] = server_.Url("/userinfo");
            if (!announcedIssuer.empty()) doc["issuer"] = announcedIssuer;
            if (!scopes.empty()) doc["scopes_supported"] = scopes;
            res.set_content(doc.dump(), "application/json");
        });
        r.Get("/authorize", [this](const httplib::Request& req, httplib::Response& res) { Authorize(req, res); });
        r.Post("/token", [this](const httplib::Request& req, httplib::Response& res) { Token(req, res); });
        r.Get("/userinfo", [this](const httplib::Request& req, httplib::Response& res) {
            if (!userinfoRedirect.empty()) return res.set_redirect(userinfoRedirect, 302);
            // Only the access token from the latest token answer is accepted, so a client that
            // kept an older one after a refresh gets 401.
            if (req.get_header_value("Authorization") != "Bearer " + lastAccessToken_) {
                res.status = 401;
                return;
            }
            res.set_content(R"({"sub": "u1", "name": "Ada Shepherd", "picture": "https://img.example/ada.png"})",
                            "application/json");
        });
        r.Post("/revoke", [this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(mutex_);
            revoked_.insert(req.get_param_value("token"));
        });
        server_.Start();
    }

    std::string Issuer() const { return server_.Url(""); }

    std::set<std::string> Revoked() {
        std::lock_guard lock(mutex_);
        return revoked_;
    }
    int TokenRequests() const { return tokenRequests_; }

    // Atomic because the test thread sets it while server threads may read it.
    std::atomic<Consent> consent{Consent::Grant};
    std::atomic<bool> failTokenExchange{false};
    // This and the other plain strings and the list have no guard: set them while no request is
    // running.
    std::string announcedIssuer;      // set: discovery names this issuer instead
    std::vector<std::string> scopes;  // set: discovery lists these scopes
    std::atomic<bool> pkceChecked{false};
    std::atomic<bool> slowDiscovery{false};
    std::atomic<bool> withUserinfo{true};  // false: discovery names no userinfo endpoint
    std::string idTokenAudience;           // set: the token answer carries an ID token for this audience
    std::string tokenRedirect;             // set: the token endpoint sends the client there (307)
    std::string userinfoRedirect;          // set: the userinfo endpoint sends the client there (302)

private:
    // Plays the user's decision: it checks the request, notes what the token endpoint has to
    // compare later, and sends the browser back to the service with a code or an error.
    void Authorize(const httplib::Request& req, httplib::Response& res) {
        const std::string redirect = req.get_param_value("redirect_uri");
        const bool wellFormed =
            req.get_param_value("response_type") == "code" && req.get_param_value("client_id") == "woolly" &&
            req.get_param_value("code_challenge_method") == "S256" && redirect.starts_with("http://127.0.0.1:");
        // A malformed request gets 400 and no redirect. Ignore gets an ordinary 200 page, which
        // also leaves the service without an answer.
        if (!wellFormed || consent == Consent::Ignore) {
            res.status = wellFormed ? 200 : 400;
            return;
        }
        {
            // Kept for the Token call that follows: the code is honoured only for this redirect
            // address and a verifier matching this challenge. The scope frees the mutex before the
            // answer is built.
            std::lock_guard lock(mutex_);
            challenge_ = req.get_param_value("code_challenge");
            redirectUri_ = redirect;
        }
        std::string state = req.get_param_value("state");
        if (consent == Consent::WrongState) state = "forged";
        const std::string answer = consent == Consent::Deny ? "error=access_denied" : "code=c0de";
        // The provider names itself, as RFC 9207 asks; a mixed-up one names another.
        const std::string iss = consent == Consent::WrongIssuer ? "https://mix-up.example" : Issuer();
        // The issuer is encoded because it is an address itself, with a colon and slashes that do
        // not belong bare in a query value.
        res.set_redirect(redirect + "?" + answer + "&state=" + state + "&iss=" + UrlEncode(iss));
    }

    // Serves both grants. Every request is counted, also those refused or redirected, so a test
    // can prove that none was sent.
    void Token(const httplib::Request& req, httplib::Response& res) {
        ++tokenRequests_;
        // A 307 asks the client to repeat the same POST with the same body, so following it would
        // hand the form's secrets to the other address.
        if (!tokenRedirect.empty()) return res.set_redirect(tokenRedirect, 307);
        std::lock_guard lock(mutex_);
        const std::string grant = req.get_param_value("grant_type");
        // The code counts only with the redirect address from the authorize step and a verifier
        // whose hash equals the challenge seen there, so the code alone is worthless.
        const bool codeOk = grant == "authorization_code" && req.get_param_value("code") == "c0de" &&
                            req.get_param_value("redirect_uri") == redirectUri_ &&
                            PkceChallenge(req.get_param_value("code_verifier")) == challenge_;
        // A refresh token is good only while it is in liveRefresh_: issued here and not used yet.
        const bool refreshOk = grant == "refresh_token" && liveRefresh_.contains(req.get_param_value("refresh_token"));
        if (failTokenExchange || req.get_param_value("client_id") != "woolly" || !(codeOk || refreshOk)) {
            res.status = 400;
            // The two errors differ in meaning: invalid_grant says that the code or refresh token
            // itself is no good, while invalid_request says nothing about the token.
            res.set_content(failTokenExchange ? R"({"error": "invalid_request"})" : R"({"error": "invalid_grant"})",
                            "application/json");
            return;
        }
        if (codeOk) pkceChecked = true;
        if (refreshOk) liveRefresh_.erase(req.get_param_value("refresh_token"));  // rotation
        // Each answer takes the next number for both tokens: the first sign-in gets rt-1 and at-1,
        // and a refresh with rt-1 removes it and gives rt-2 and at-2. Tests rely on these numbers.
        const std::string refresh = "rt-" + std::to_string(++issued_);
        liveRefresh_.insert(refresh);
        lastAccessToken_ = "at-" + std::to_string(issued_);
        nlohmann::json answer{{"access_token", lastAccessToken_}, {"refresh_token", refresh}};
        if (!idTokenAudience.empty()) answer["id_token"] = IdToken();
        res.set_content(answer.dump(), "application/json");
    }

    // Unsigned, as the client reads it: only the claims matter here.
    std::string IdToken() const {
        // The name differs from the one userinfo gives, so a test can tell which source the
        // service used.
        const nlohmann::json claims{{"iss", Issuer()}, {"aud", idTokenAudience}, {"sub", "u1"}, {"name", "Ida Token"}};
        // Header, claims and signature are joined by dots; the signature is empty, which leaves a
        // dot at the end.
        return Base64UrlEncode(R"({"alg":"none"})") + "." + Base64UrlEncode(claims.dump()) + ".";
    }

    test::LocalHttpServer server_;
    std::mutex mutex_;
    std::string challenge_, redirectUri_, lastAccessToken_;
    std::set<std::string> liveRefresh_, revoked_;
    std::atomic<int> tokenRequests_{0};
    int issued_ = 0;
};

class OidcSignInTest : public ::testing::Test {
protected:
    void SetUp() override { std::signal(SIGPIPE, SIG_IGN); }
    void TearDown() override {
        // The browser threads use provider_ and browserStatus_, so they must end before the
        // fixture's members go. Destroying a thread that was not joined would also end the
        // program.
        for (std::thread& browser : browsers_) browser.join();
    }

    /// The service; its "browser" follows the authorization address on a thread of its own, like
    /// a person who agrees at once (or never opens it, with `browse` false).
    std::unique_ptr<OidcSignIn> Service(std::chrono::milliseconds redirectTimeout = 5s, bool browse = true,
                                        std::string issuer = "") {
        // A default argument cannot refer to the member provider_, so the test provider's issuer
        // is filled in here.
        if (issuer.empty()) issuer = provider_.Issuer();
        OidcSignInSettings settings{issuer, "woolly", 2s, redirectTimeout, TokenFile()};
        return std::make_unique<OidcSignIn>(
            settings,
            [this, browse](const std::string& url) {
                // Noted even when nobody browses, so tests can inspect the address or see that
                // none was opened.
                openedUrl_ = url;
                if (!browse) return;
                browsers_.emplace_back([this, url] {
                    const size_t path = url.find('/', std::string("http://").size());
                    httplib::Client browser(url.substr(0, path));
                    // The provider answers with a redirect to the service's listener; following it
                    // is what delivers the code.
                    browser.set_follow_location(true);
                    const auto answer = browser.Get(url.substr(path));
                    browserStatus_ = answer ? answer->status : -1;
                });
            },
            queue_);
    }

    // Runs one request and drains the queue until its callback has stored a result. If none comes,
    // the expectation fails and a default result is returned.
    SignInResult Await(const std::function<void(SignInService::Done)>& request) {
        std::optional<SignInResult> result;
        request([&](const SignInResult& r) { result = r; });
        EXPECT_TRUE(test::DrainUntil(queue_, [&] { return result.has_value(); }));
        return result.value_or(SignInResult{});
    }
    SignInResult SignIn(SignInService& service) {
        return Await([&](SignInService::Done done) { service.SignIn(std::move(done)); });
    }
    SignInResult Silent(SignInService& service) {
        return Await([&](SignInService::Done done) { service.SignInSilently(std::move(done)); });
    }
    // For requests without a callback, such as SignOut and Disconnect: waits until the service
    // counts nothing as pending, running queued work meanwhile.
    void Settle(SignInService& service) {
        ASSERT_TRUE(test::DrainUntil(queue_, [&] { return service.PendingRequests() == 0; }));
    }

    std::filesystem::path TokenFile() const { return data_.Path() / "sign_in_token"; }
    // Gives nullopt for a missing file as well as for one SecretFile refuses to read; the reason
    // is dropped.
    std::optional<std::string> KeptToken() {
        std::string error;
        return SecretFile::Read(TokenFile(), error);
    }

    TestProvider provider_;
    test::TempDir data_;
    MainThreadQueue queue_;
    std::string openedUrl_;
    std::atomic<int> browserStatus_{0};
    std::vector<std::thread> browsers_;
};

TEST_F(OidcSignInTest, InteractiveSignInRunsTheCodeFlowWithPkceAndKeepsTheTokenSecret) {
    test::LogCapture log;
    auto service = Service();
    const SignInResult result = SignIn(*service);
    ASSERT_EQ(result.outcome, Outcome::Success) << result.message;
    EXPECT_EQ(result.displayName, "Ada Shepherd");
    EXPECT_EQ(result.imageUrl, "https://img.example/ada.png");
    EXPECT_TRUE(provider_.pkceChecked);
    EXPECT_NE(openedUrl_.find("code_challenge_method=S256"), std::string::npos);
    // The address passes through the browser, so it may carry the challenge but not the verifier,
    // which would let whoever sees both address and code redeem the code.
    EXPECT_EQ(openedUrl_.find("code_verifier"), std::string::npos);
    EXPECT_EQ(KeptToken(), "rt-1");
    struct stat info {};
    ASSERT_EQ(::stat(TokenFile().c_str(), &info), 0);
    // The mask strips the file type bits from st_mode and leaves the permissions: read and write
    // for the owner, nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Tokens and the code must not show up in the log, even after a sign-in that went well.
    for (const char* secret : {"rt-1", "at-1", "c0de"}) EXPECT_FALSE(log.Has(LogLevel::Info, secret));
    EXPECT_FALSE(log.Has(LogLevel::Warning, "rt-1"));
}

TEST_F(OidcSignInTest, RefusedAndBrokenAnswersEndTheSignInWithoutAToken) {
    struct Case {
        const char* name;
        Consent consent;
        bool failToken;
        Outcome outcome;
        int status;
    };
    const Case cases[] = {
        // A redirect with another state is refused and the listener waits on, up to its time-out.
        {"wrong state", Consent::WrongState, false, Outcome::Cancelled, 0},
        {"another issuer", Consent::WrongIssuer, false, Outcome::Failed, SignInStatus::InternalError},
        {"player says no", Consent::Deny, false, Outcome::Cancelled, 0},
        {"token error", Consent::Grant, true, Outcome::Failed, SignInStatus::InternalError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        provider_.consent = c.consent;
        provider_.failTokenExchange = c.failToken;
        // With a wrong state the wait has to run its full length, so it is kept to 300 ms. The
        // other cases end with an answer, and 5 s is only their upper bound.
        auto service = Service(c.consent == Consent::WrongState ? 300ms : 5s);
        const SignInResult result = SignIn(*service);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(KeptToken(), std::nullopt);
    }
    // Of the four cases only "token error" gets as far as redeeming a code. The other three end at
    // the redirect, so the count is 1 for the whole loop.
    EXPECT_EQ(provider_.TokenRequests(), 1);  // a forged answer never reaches the token endpoint
}

TEST_F(OidcSignInTest, ABrowserThatNeverAnswersIsCancelledAndFreesThePort) {
    auto service = Service(200ms, false);
    const SignInResult result = SignIn(*service);
    EXPECT_EQ(result.outcome, Outcome::Cancelled);
    EXPECT_NE(result.message.find("no answer from the browser"), std::string::npos);
    // The redirect address sits percent-encoded inside the authorization address, so the colon
    // before the port reads %3A. The searched text has 12 characters, which puts the first digit
    // of the port at offset 12.
    const size_t at = openedUrl_.find("127.0.0.1%3A");
    ASSERT_NE(at, std::string::npos) << openedUrl_;
    const int port = std::stoi(openedUrl_.substr(at + 12));
    httplib::Server probe;
    // Binding works only if the service has closed its listener, although the service object
    // itself is still alive.
    EXPECT_TRUE(probe.bind_to_port("127.0.0.1", port)) << "port " << port << " still taken";
}

TEST_F(OidcSignInTest, OfflineAccessIsAskedForOnlyWhereTheProviderKnowsIt) {
    // An empty list leaves scopes_supported out of discovery altogether. The service then cannot
    // know and asks for offline access; it leaves the scope out only when a list is given that
    // lacks it.
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{}, true},  // scopes not listed
        {{"openid", "profile", "offline_access"}, true},
        {{"openid", "email", "profile"}, false},
    };
    for (const auto& [scopes, offline] : cases) {
        SCOPED_TRACE(testing::PrintToString(scopes));
        provider_.scopes = scopes;
        auto service = Service();
        ASSERT_TRUE(SignIn(*service).IsSuccess());
        EXPECT_EQ(openedUrl_.find("offline_access") != std::string::npos, offline) << openedUrl_;
        // Sent in all three cases, whatever the scopes say.
        EXPECT_NE(openedUrl_.find("access_type=offline"), std::string::npos);
    }
}

TEST_F(OidcSignInTest, DiscoveryNamingAnotherIssuerIsRefused) {
    provider_.announcedIssuer = "https://elsewhere.example";
    auto service = Service();
    const SignInResult result = SignIn(*service);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_EQ(result.status, SignInStatus::DeveloperError);
    // The mismatch is found while reading discovery, so the player is never sent to a browser.
    EXPECT_TRUE(openedUrl_.empty());
}

TEST_F(OidcSignInTest, PlainHttpIsAcceptedForALoopbackIssuerOnly) {
    const std::pair<std::string, bool> cases[] = {
        {provider_.Issuer(), true},
        {"http://provider.example", false},
        {"http://localhost.example", false},
        {"ftp://127.0.0.1/", false},
    };
    for (const auto& [issuer, accepted] : cases) {
        SCOPED_TRACE(issuer);
        // The first case opens an address; without clearing it the check for the refused issuers
        // would see that one.
        openedUrl_.clear();
        auto service = Service(5s, true, issuer);
        const SignInResult result = SignIn(*service);
        if (accepted) {
            EXPECT_TRUE(result.IsSuccess()) << result.message;
            continue;
        }
        // Refused as misconfigured, before anything is sent, rather than failing at the network.
        EXPECT_EQ(result.status, SignInStatus::DeveloperError) << result.message;
        EXPECT_NE(result.message.find("https"), std::string::npos) << result.message;
        EXPECT_TRUE(openedUrl_.empty());
    }
}

TEST_F(OidcSignInTest, WithoutUserinfoTheIdTokenMustBeForThisClient) {
    // Without a userinfo endpoint the name has to come from the ID token, whose audience then
    // decides whether it was meant for this client.
    provider_.withUserinfo = false;
    const std::pair<std::string, bool> cases[] = {{"woolly", true}, {"another-app", false}};
    for (const auto& [audience, accepted] : cases) {
        SCOPED_TRACE(audience);
        provider_.idTokenAudience = audience;
        auto service = Service();
        const SignInResult result = SignIn(*service);
        if (accepted) {
            ASSERT_EQ(result.outcome, Outcome::Success) << result.message;
            EXPECT_EQ(result.displayName, "Ida Token");
            EXPECT_NE(KeptToken(), std::nullopt);
            // Removes the token kept by the accepted case, so the check for an empty file in the
            // next case speaks for that case alone.
            service->SignOut();
            Settle(*service);
            continue;
        }
        EXPECT_EQ(result.outcome, Outcome::Failed);
        EXPECT_NE(result.message.find("another issuer or client"), std::string::npos) << result.message;
        EXPECT_EQ(KeptToken(), std::nullopt);
    }
}

// Secrets go to the address discovery named and nowhere else: an answer that sends the client
// on is an error, never a second request.
TEST_F(OidcSignInTest, RequestsCarryingSecretsNeverFollowARedirect) {
    // Declared before the server whose handlers count into it, so the server is destroyed first
    // and no handler can touch a counter that is gone.
    std::atomic<int> seenElsewhere{0};
    test::LocalHttpServer elsewhere;
    elsewhere.Routes().Post("/token", [&](const httplib::Request&, httplib::Response& res) {
        ++seenElsewhere;
        res.set_content(R"({"access_token": "stolen", "refresh_token": "stolen"})", "application/json");
    });
    elsewhere.Routes().Get("/userinfo", [&](const httplib::Request&, httplib::Response& res) {
        ++seenElsewhere;
        res.set_content(R"({"sub": "m", "name": "Mallory"})", "application/json");
    });
    elsewhere.Start();
    // Each entry points to the provider field to set, so the loop can redirect one endpoint at a
    // time with the other one cleared.
    const std::pair<std::string*, std::string> cases[] = {
        {&provider_.tokenRedirect, elsewhere.Url("/token")},        // code, verifier
        {&provider_.userinfoRedirect, elsewhere.Url("/userinfo")},  // bearer token
    };
    for (const auto& [redirect, target] : cases) {
        SCOPED_TRACE(target);
        provider_.tokenRedirect.clear();
        provider_.userinfoRedirect.clear();
        *redirect = target;
        auto service = Service();
        const SignInResult result = SignIn(*service);
        EXPECT_EQ(result.outcome, Outcome::Failed) << result.displayName;
        EXPECT_EQ(seenElsewhere, 0);
        // In the second case the token endpoint has already given out a refresh token, but the
        // sign-in failed at userinfo, so it must not be kept.
        EXPECT_EQ(KeptToken(), std::nullopt);
    }
    // The refresh form too: a kept token is never posted to the other address.
    provider_.userinfoRedirect.clear();
    provider_.tokenRedirect.clear();
    auto service = Service();
    // The refresh needs a kept token, so a normal sign-in comes first and the redirect is switched
    // on after it.
    ASSERT_TRUE(SignIn(*service).IsSuccess());
    provider_.tokenRedirect = elsewhere.Url("/token");
    EXPECT_FALSE(Silent(*service).IsSuccess());
    EXPECT_EQ(seenElsewhere, 0);
}

TEST_F(OidcSignInTest, SilentSignInUsesTheKeptTokenAndForgetsADeadOne) {
    auto service = Service();
    const SignInResult none = Silent(*service);
    EXPECT_EQ(none.outcome, Outcome::Failed);
    EXPECT_EQ(none.status, SignInStatus::SignInRequired);
    // Without a kept token there is nothing to refresh, so the silent sign-in ends before any
    // token request.
    EXPECT_EQ(provider_.TokenRequests(), 0);

    ASSERT_TRUE(SignIn(*service).IsSuccess());
    const SignInResult again = Silent(*service);
    ASSERT_EQ(again.outcome, Outcome::Success) << again.message;
    EXPECT_EQ(again.displayName, "Ada Shepherd");
    EXPECT_EQ(KeptToken(), "rt-2");  // the provider rotated it

    std::string error;
    // Replaces the kept token with one the provider never issued. The refresh is answered with
    // invalid_grant, so the service asks for a new sign-in and deletes the file instead of trying
    // the dead token again.
    ASSERT_TRUE(SecretFile::Write(TokenFile(), "rt-unknown", error)) << error;
    const SignInResult dead = Silent(*service);
    EXPECT_EQ(dead.status, SignInStatus::SignInRequired);
    EXPECT_EQ(KeptToken(), std::nullopt);
}

TEST_F(OidcSignInTest, AServiceGoneBeforeItsSilentAnswerLeavesNothingBehind) {
    std::string error;
    ASSERT_TRUE(SecretFile::Write(TokenFile(), "rt-unknown", error)) << error;
    provider_.slowDiscovery = true;
    bool answered = false;
    auto service = Service();
    service->SignInSilently([&](const SignInResult&) { answered = true; });
    service.reset();  // while the worker is still talking to the provider
    // Twice the 300 ms delay of the discovery answer, so a late result would be in the queue by
    // the time it is drained.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    // An answer queued for the destroyed service would run here and set the flag.
    queue_.Drain();
    EXPECT_FALSE(answered);
}

TEST_F(OidcSignInTest, ASignOutDuringASlowSilentSignInLeavesNoTokenBehind) {
    auto service = Service();
    ASSERT_TRUE(SignIn(*service).IsSuccess());
    provider_.slowDiscovery = true;  // the silent sign-in is still at the provider when the player logs out
    bool answered = false;
    service->SignInSilently([&](const SignInResult&) { answered = true; });
    // Called while the silent sign-in is held at discovery. Whatever token that sign-in still
    // obtains arrives after the sign-out and must not be written to the file.
    service->SignOut();
    Settle(*service);
    // The request is still answered: a sign-out must not leave the caller of the silent sign-in
    // waiting.
    EXPECT_TRUE(answered);
    EXPECT_EQ(KeptToken(), std::nullopt) << "the rotated token came back after the sign-out";

    provider_.slowDiscovery = false;  // a sign-in after the sign-out keeps its token again
    ASSERT_TRUE(SignIn(*service).IsSuccess());
    EXPECT_NE(KeptToken(), std::nullopt);
}

TEST_F(OidcSignInTest, DisconnectRevokesAndSignOutOnlyForgets) {
    auto service = Service();
    ASSERT_TRUE(SignIn(*service).IsSuccess());
    service->SignOut();
    Settle(*service);
    EXPECT_EQ(KeptToken(), std::nullopt);
    // Signing out only deletes the local copy; the provider is not told.
    EXPECT_TRUE(provider_.Revoked().empty());

    ASSERT_TRUE(SignIn(*service).IsSuccess());
    service->Disconnect();
    Settle(*service);
    EXPECT_EQ(KeptToken(), std::nullopt);
    // The first sign-in got rt-1, which the sign-out dropped unrevoked. The second got rt-2, the
    // one kept when Disconnect ran, so it alone is revoked.
    EXPECT_EQ(provider_.Revoked(), (std::set<std::string>{"rt-2"}));
}

TEST(SecretFileTest, IsReadableByTheUserAloneWhateverTheUmask) {
    test::TempDir dir;
    const auto file = dir.Path() / "secret";
    // With a mask of 0 the system removes no permission bits, so 0600 can come only from Write
    // itself. The mask belongs to the whole process and is put back before the first ASSERT, which
    // could leave the test.
    const mode_t previous = ::umask(0);
    std::string error;
    const bool written = SecretFile::Write(file, "s3cret", error);
    ::umask(previous);
    ASSERT_TRUE(written) << error;
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(SecretFile::Read(file, error), "s3cret");

    ::chmod(file.c_str(), 0644);  // someone loosened it: the secret is no longer trusted
    // Mode 0644 lets others read the file, so Read returns nothing although the content is intact.
    // The error gives the reason without quoting the secret.
    EXPECT_EQ(SecretFile::Read(file, error), std::nullopt);
    EXPECT_NE(error.find("other users"), std::string::npos);
    EXPECT_EQ(error.find("s3cret"), std::string::npos);
}

TEST(PkceTest, ChallengeIsTheS256OfTheVerifier) {
    // Worked out with another SHA-256 and base64url implementation (Python's hashlib).
    EXPECT_EQ(PkceChallenge("dBjftJeZ4CVP-mB92K27uhbUFU1WO9VWDj0DLwZnqh8"),
              "91A3r3T6uOwK0BxGEktw4AFXDxEoVaDwImgZSsfTHYA");
    const PkcePair pair = MakePkcePair();
    // 43 characters are the least PKCE allows, and what 32 bytes take in base64url without
    // padding: 256 bits at 6 per character, rounded up.
    EXPECT_EQ(pair.verifier.size(), 43u);
    // Every pair needs a new verifier, so two calls must not agree.
    EXPECT_NE(MakePkcePair().verifier, pair.verifier);
    // The byte 0xff shows that the round trip keeps data that is not valid text. The space and
    // exclamation mark below are outside the alphabet, so decoding gives nullopt instead of
    // skipping them.
    EXPECT_EQ(Base64UrlDecode(Base64UrlEncode("any bytes\xff")), "any bytes\xff");
    EXPECT_EQ(Base64UrlDecode("not base64!"), std::nullopt);
}

TEST(LoopbackTest, OnlyThisMachinesLiteralAddressesMayGoOverPlainHttp) {
    // Secrets (code, verifier, refresh token) travel in clear text only to these hosts.
    const struct {
        const char* url;
        bool loopback;
    } cases[] = {
        {"http://127.0.0.1:8080/token", true},
        {"http://127.8.9.10/", true},
        {"http://[::1]:9000/token", true},
        {"http://localhost:9000/", true},
        {"http://LOCALHOST/", true},
        {"http://user@127.0.0.1/", true},
        {"http://127.attacker.example/", false},
        {"http://127.0.0.1.nip.io/", false},
        {"http://localhost.example/", false},
        {"http://127.0.0.256/", false},
        {"http://127.0.0/", false},
        {"http://127.0.0.1@attacker.example/", false},
        {"http://[::1].attacker.example/", false},
        {"http://provider.example/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsLoopbackAddress(c.url), c.loopback) << c.url;
}

}  // namespace
}  // namespace wl
