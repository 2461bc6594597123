#include "platform/services/signin/OidcSignIn.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/services/signin/LoopbackRedirect.h"
#include "platform/services/signin/OidcCrypto.h"
#include "platform/services/signin/SecretFile.h"

namespace wl {

void OidcTokenKeeper::KeepIfStillSignedIn(int signOutsAtStart, const std::string& refreshToken) {
    std::lock_guard lock(mutex);
    if (signOuts.load() != signOutsAtStart) return;  // signed out meanwhile: the token is not wanted
    std::string error;
    if (!SecretFile::Write(file, refreshToken, error))
        Debug::LogWarning("Sign-in token not kept (no silent sign-in next time): " + error);
}

void OidcTokenKeeper::Forget() {
    std::lock_guard lock(mutex);
    if (!SecretFile::Remove(file)) Debug::LogWarning("Sign-in token could not be removed: " + file.string());
}

namespace {

SignInResult FailedWith(const OidcError& error) { return SignInFailed(error.status, error.message); }

// A flow counts as busy for the headless driver, except while it waits for a person in the browser.
class WaitingForPlayer {
public:
    explicit WaitingForPlayer(std::atomic<int>& busy) : busy_(busy) { --busy_; }
    ~WaitingForPlayer() { ++busy_; }
    WaitingForPlayer(const WaitingForPlayer&) = delete;
    WaitingForPlayer& operator=(const WaitingForPlayer&) = delete;

private:
    std::atomic<int>& busy_;
};

// The user; the refresh token is kept for the next silent sign-in.
SignInResult SignedIn(const OidcEndpoints& endpoints, const OidcClientContext& context, const OidcTokens& tokens,
                      OidcTokenKeeper& keeper, int signOutsAtStart) {
    OidcUser user;
    if (OidcError error = FetchUser(endpoints, context, tokens, user)) return FailedWith(error);
    if (!tokens.refreshToken.empty()) keeper.KeepIfStillSignedIn(signOutsAtStart, tokens.refreshToken);
    return SignInSucceeded(user.name, user.picture);
}

SignInResult AnswerOfBrowser(const LoopbackRedirect::Answer& answer, const std::string& state,
                             const std::string& issuer, std::chrono::milliseconds timeout) {
    SignInResult cancelled = SignInCancelled();
    if (answer.cancelled) return cancelled;
    if (answer.timedOut) {
        cancelled.message = "no answer from the browser within " + std::to_string(timeout.count() / 1000) + " s";
        return cancelled;
    }
    const auto value = [&answer](const char* key) {
        const auto found = answer.query.find(key);
        return found == answer.query.end() ? std::string() : found->second;
    };
    // RFC 9207: a provider that names itself in the answer must be the one asked (no mix-up).
    if (answer.query.contains("iss") && value("iss") != issuer)
        return SignInFailed(SignInStatus::InternalError, "the browser's answer comes from another issuer");
    if (value("state") != state)
        return SignInFailed(SignInStatus::InternalError, "the browser's answer has a wrong state");
    const std::string error = value("error");
    if (error == "access_denied") return cancelled;
    if (!error.empty())
        return SignInFailed(SignInStatus::InternalError, "the provider refused: " + error.substr(0, 64));
    if (value("code").empty()) return SignInFailed(SignInStatus::InternalError, "the browser's answer has no code");
    return SignInSucceeded("", "");  // go on with the code
}

// Silent sign-in with the kept refresh token. Runs on a worker, so it reads only its arguments.
SignInResult RunSilent(const OidcClientContext& context, OidcTokenKeeper& keeper, int signOutsAtStart) {
    std::string readError;
    const auto refreshToken = SecretFile::Read(keeper.file, readError);
    if (!readError.empty()) Debug::LogWarning("Sign-in token not used: " + readError);
    if (!refreshToken || refreshToken->empty())
        return SignInFailed(SignInStatus::SignInRequired, "no account signed in on this device");
    OidcEndpoints endpoints;
    if (OidcError error = Discover(context, endpoints)) return FailedWith(error);
    OidcTokens tokens;
    if (OidcError error = Refresh(endpoints, context, *refreshToken, tokens)) {
        // The provider no longer knows the token: forget it, the player signs in again.
        if (error.status == SignInStatus::SignInRequired) keeper.Forget();
        return FailedWith(error);
    }
    return SignedIn(endpoints, context, tokens, keeper, signOutsAtStart);
}

// Revokes the kept refresh token where the provider can, and forgets it. Returns what went
// wrong at the provider ("" when nothing did). A worker's too.
std::string RevokeAndForget(const OidcClientContext& context, OidcTokenKeeper& keeper) {
    std::string readError;
    const auto refreshToken = SecretFile::Read(keeper.file, readError);
    std::string problem;
    if (refreshToken && !refreshToken->empty()) {
        OidcEndpoints endpoints;
        OidcError error = Discover(context, endpoints);
        if (!error) error = Revoke(endpoints, context, *refreshToken);
        problem = error.message;
    }
    keeper.Forget();
    return problem;
}

}  // namespace

OidcSignIn::OidcSignIn(OidcSignInSettings settings, BrowserOpener opener, MainThreadQueue& queue)
    : settings_(std::move(settings)),
      keeper_(std::make_shared<OidcTokenKeeper>()),
      opener_(std::move(opener)),
      work_(queue) {
    keeper_->file = settings_.tokenFile;
}

OidcSignIn::~OidcSignIn() {
    quitting_ = true;  // exchanges in flight end with CancelHttpTransfers at quit, or their time-out
    CancelWaitingBrowsers();
    for (Flow& flow : flows_) flow.thread.join();
}

void OidcSignIn::Configure(const SignInConfiguration&) {
    // The client is the one of the settings file; the request always asks for the ID token.
}

OidcClientContext OidcSignIn::Context() const {
    return {settings_.issuer, settings_.clientId, settings_.requestTimeout};
}

void OidcSignIn::CancelWaitingBrowsers() {
    std::lock_guard lock(mutex_);
    for (LoopbackRedirect* redirect : waiting_) redirect->Cancel();
}

void OidcSignIn::SignIn(Done done) {
    // One browser at a time: a new request ends the one still waiting as cancelled.
    CancelWaitingBrowsers();
    std::erase_if(flows_, [](Flow& flow) {
        if (!flow.finished->load()) return false;
        flow.thread.join();
        return true;
    });
    auto finished = std::make_shared<std::atomic<bool>>(false);
    ++exchanging_;
    std::thread thread([this, done = std::move(done), finished, signOuts = keeper_->signOuts.load()] {
        SignInResult result;
        try {
            result = RunInteractive(signOuts);
        } catch (const std::exception& e) {  // nothing may escape a thread
            result = SignInFailed(SignInStatus::InternalError, e.what());
        }
        work_.Post([this, result, done] { Deliver(result, done); });
        --exchanging_;  // only now: the answer is in the queue
        *finished = true;
    });
    flows_.push_back({std::move(thread), std::move(finished)});
}

SignInResult OidcSignIn::RunInteractive(int signOutsAtStart) {
    const OidcClientContext context = Context();
    OidcEndpoints endpoints;
    LoopbackRedirect redirect;
    const std::string state = RandomToken(16);
    const PkcePair pkce = MakePkcePair();
    if (OidcError error = Discover(context, endpoints)) return FailedWith(error);
    if (!redirect.Start()) return SignInFailed(SignInStatus::InternalError, "cannot listen on 127.0.0.1");
    redirect.SetCheck([state](const auto& query) {
        const auto found = query.find("state");
        return found != query.end() && found->second == state;
    });
    {
        std::lock_guard lock(mutex_);
        if (quitting_) return SignInCancelled();
        waiting_.push_back(&redirect);
    }
    const std::string url = AuthorizationUrl(endpoints, context, redirect.RedirectUri(), state, pkce.challenge);
    work_.Post([this, url] {
        if (opener_) opener_(url);
    });
    LoopbackRedirect::Answer answer;
    {
        const WaitingForPlayer waiting(exchanging_);
        answer = redirect.Wait(settings_.redirectTimeout);
    }
    {
        std::lock_guard lock(mutex_);
        std::erase(waiting_, &redirect);
    }
    SignInResult browser = AnswerOfBrowser(answer, state, endpoints.issuer, settings_.redirectTimeout);
    if (!browser.IsSuccess()) return browser;
    OidcTokens tokens;
    const std::string& code = answer.query.at("code");
    if (OidcError error = ExchangeCode(endpoints, context, code, redirect.RedirectUri(), pkce.verifier, tokens))
        return FailedWith(error);
    return SignedIn(endpoints, context, tokens, *keeper_, signOutsAtStart);
}

void OidcSignIn::SignInSilently(Done done) {
    // The worker reads only its own copies; `this` is touched by the answer, on the main thread.
    work_.Run([this, context = Context(), keeper = keeper_, signOuts = keeper_->signOuts.load(),
               done = std::move(done)]() -> std::function<void()> {
        SignInResult result;
        try {
            result = RunSilent(context, *keeper, signOuts);
        } catch (const std::exception& e) {
            result = SignInFailed(SignInStatus::InternalError, e.what());
        }
        return [this, result, done] { Deliver(result, done); };
    });
}

void OidcSignIn::SignOut() {
    ++keeper_->signOuts;  // at once: flows still running keep no token from now on
    work_.Run([keeper = keeper_]() -> std::function<void()> {
        keeper->Forget();
        return nullptr;
    });
}

void OidcSignIn::Disconnect() {
    ++keeper_->signOuts;
    work_.Run([context = Context(), keeper = keeper_]() -> std::function<void()> {
        std::string problem;
        try {
            problem = RevokeAndForget(context, *keeper);
        } catch (const std::exception& e) {
            problem = e.what();
        }
        if (problem.empty()) return nullptr;
        return [problem] { Debug::LogWarning("Sign-in access not revoked at the provider: " + problem); };
    });
}

void OidcSignIn::Deliver(SignInResult result, Done done) {
    if (result.outcome == SignInResult::Outcome::Failed)
        Debug::LogWarning("Sign-in failed (status " + std::to_string(result.status) + "): " + result.message);
    else if (result.outcome == SignInResult::Outcome::Cancelled && !result.message.empty())
        Debug::Log("Sign-in cancelled: " + result.message);
    if (done) done(result);
}

int OidcSignIn::PendingRequests() const { return work_.Pending() + exchanging_.load(); }

}  // namespace wl
