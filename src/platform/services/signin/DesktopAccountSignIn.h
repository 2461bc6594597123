#pragma once
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/core/Sprite.h"
#include "platform/services/AsyncWork.h"
#include "platform/services/signin/SignInService.h"

namespace wl {

/// The computer user's name for the account chooser: the full name from the account database,
/// else the login name, else "Player".
std::string DesktopUserName();

/// Paints the avatar of an account from its display name (the game's art; main thread).
using AccountAvatarPainter = std::function<SpriteRef(const std::string& displayName)>;

/// Sign-in with the computer's own account, for a machine without a provider: the game window
/// shows a chooser with the user's name (OpenPrompt) and the player picks it or cancels. A chosen
/// account gets a generated avatar, saved as a PNG in the data directory and given by its file:
/// address, and is remembered there so that later silent sign-ins succeed until a sign-out.
class DesktopAccountSignIn final : public SignInService {
public:
    DesktopAccountSignIn(std::filesystem::path dataDir, AccountAvatarPainter painter, MainThreadQueue& queue);

    void Configure(const SignInConfiguration& configuration) override;
    void SignIn(Done done) override;
    void SignInSilently(Done done) override;
    void SignOut() override;
    void Disconnect() override;
    const SignInPrompt* OpenPrompt() const override;
    void AnswerPrompt(bool chosen) override;
    int PendingRequests() const override;

private:
    /// Saves the avatar (and, for an interactive sign-in, the remembered account) on a worker.
    void Succeed(bool remember, Done done);

    const std::filesystem::path dataDir_;
    const AccountAvatarPainter painter_;
    std::optional<SignInPrompt> prompt_;
    Done promptDone_;
    AsyncWork work_;
};

}  // namespace wl
