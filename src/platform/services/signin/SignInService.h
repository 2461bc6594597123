#pragma once
#include <functional>
#include <string>

namespace wl {

/// What the game asks of the sign-in service before a request.
struct SignInConfiguration {
    std::string webClientId;     // the game's client identifier at the provider
    bool requestIdToken = true;  // ask for an ID token with the sign-in
    bool useGameSignIn = false;  // the games variant of the sign-in (no ID token)
};

/// Status codes of a failed sign-in, as the phone's sign-in library numbers them.
struct SignInStatus {
    static constexpr int SignInRequired = 4;  // no account is signed in (silent sign-in)
    static constexpr int NetworkError = 7;
    static constexpr int InternalError = 8;
    static constexpr int DeveloperError = 10;  // the game or the provider is set up wrongly
    static constexpr int Cancelled = 16;
};

/// How a sign-in request ended.
struct SignInResult {
    enum class Outcome { Success, Failed, Cancelled };
    Outcome outcome = Outcome::Failed;
    std::string displayName;  // Success: the user's display name
    std::string imageUrl;     // Success: the address of the user's picture (may be empty)
    int status = 0;           // Failed: a SignInStatus code
    std::string message;      // Failed: why, for the log

    bool IsSuccess() const { return outcome == Outcome::Success; }
};

/// Ready-made results.
SignInResult SignInSucceeded(const std::string& displayName, const std::string& imageUrl);
SignInResult SignInFailed(int status, const std::string& message);
SignInResult SignInCancelled();

/// A question the service asks the player inside the game window (the desktop account chooser).
struct SignInPrompt {
    std::string accountName;  // the account the player may sign in with
};

/// The account service of the game: sign in (interactively or silently), sign out, disconnect.
/// Every answer runs on the main thread, never inside the call that asked.
class SignInService {
public:
    using Done = std::function<void(const SignInResult&)>;
    virtual ~SignInService() = default;

    /// Sets the configuration later requests use.
    virtual void Configure(const SignInConfiguration& configuration) = 0;
    /// Asks the player to sign in (a browser or an in-window chooser).
    virtual void SignIn(Done done) = 0;
    /// Signs in again without asking, with what the last interactive sign-in left behind.
    virtual void SignInSilently(Done done) = 0;
    /// Forgets the signed-in account on this device.
    virtual void SignOut() = 0;
    /// Signs out and also withdraws the game's access at the provider.
    virtual void Disconnect() = 0;

    /// The question waiting for the player in the window, or null (most services never ask).
    virtual const SignInPrompt* OpenPrompt() const { return nullptr; }
    /// Answers the open question: the account was chosen, or the player cancelled.
    virtual void AnswerPrompt(bool chosen) { (void)chosen; }

    /// Requests whose answer has not reached the main-thread queue yet (a browser the player is
    /// still looking at does not count: the headless driver must not wait for a person).
    virtual int PendingRequests() const = 0;
};

}  // namespace wl
