#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/AsyncWork.h"
#include "platform/services/signin/OidcClient.h"
#include "platform/services/signin/SignInService.h"

namespace wl {

class LoopbackRedirect;

/// The refresh token's file and the count of sign-outs, shared with the workers. A flow keeps the
/// refresh token it got only if no sign-out came since it started, so that a slow silent sign-in
/// cannot bring back the secret that a sign-out has just removed.
struct OidcTokenKeeper {
    std::filesystem::path file;
    std::mutex mutex;
    std::atomic<int> signOuts{0};

    void KeepIfStillSignedIn(int signOutsAtStart, const std::string& refreshToken);
    void Forget();
};

/// Where and how the game signs in with an OpenID Connect provider.
struct OidcSignInSettings {
    std::string issuer;
    std::string clientId;
    std::chrono::milliseconds requestTimeout{10000};    // each exchange with the provider
    std::chrono::milliseconds redirectTimeout{180000};  // the player's time in the browser
    std::filesystem::path tokenFile;                    // the refresh token, mode 0600
};

/// Opens an address in the system browser (main thread; Application::OpenURL in the game).
using BrowserOpener = std::function<void(const std::string& url)>;

/// Sign-in with an OpenID Connect provider as a native app does it (RFC 8252 with PKCE, RFC 7636):
/// discovery, the authorization request in the system browser, the code caught by a one-shot
/// listener on 127.0.0.1, the token exchange and the user's name and picture. The refresh token
/// is kept in its own file for silent sign-ins; it is never logged. A browser that never comes
/// back, or a provider answer "access_denied", is a cancelled sign-in.
class OidcSignIn final : public SignInService {
public:
    OidcSignIn(OidcSignInSettings settings, BrowserOpener opener, MainThreadQueue& queue);
    ~OidcSignIn() override;

    void Configure(const SignInConfiguration& configuration) override;
    void SignIn(Done done) override;
    void SignInSilently(Done done) override;
    void SignOut() override;
    void Disconnect() override;
    int PendingRequests() const override;

private:
    struct Flow {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    /// The interactive flow, on a thread of its own: it waits minutes for the player.
    SignInResult RunInteractive(int signOutsAtStart);
    /// Settles a result on the main thread: logs a failure, hands the result on.
    void Deliver(SignInResult result, Done done);
    OidcClientContext Context() const;
    void CancelWaitingBrowsers();

    const OidcSignInSettings settings_;
    const std::shared_ptr<OidcTokenKeeper> keeper_;  // shared with the workers
    const BrowserOpener opener_;
    std::atomic<bool> quitting_{false};
    std::atomic<int> exchanging_{0};  // interactive flows talking to the provider right now
    std::mutex mutex_;
    std::vector<LoopbackRedirect*> waiting_;  // listeners of flows still waiting for the browser
    std::vector<Flow> flows_;                 // main thread only
    AsyncWork work_;
};

}  // namespace wl
