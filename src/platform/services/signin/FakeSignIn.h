#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "platform/services/AsyncWork.h"
#include "platform/services/signin/SignInService.h"

namespace wl {

/// Test double: every sign-in answers, on the next drain, with the result the test scripted
/// (success at first). Counts what was asked of it.
class FakeSignIn final : public SignInService {
public:
    explicit FakeSignIn(MainThreadQueue& queue);

    void Configure(const SignInConfiguration& configuration) override;
    void SignIn(Done done) override;
    void SignInSilently(Done done) override;
    void SignOut() override;
    void Disconnect() override;
    int PendingRequests() const override;

    /// What later interactive sign-ins answer; silent ones too unless SetSilentAnswer chose.
    void SetAnswer(SignInResult answer);
    /// What later silent sign-ins answer.
    void SetSilentAnswer(SignInResult answer);
    /// While held, silent sign-ins keep their answer until ReleaseSilent (a slow provider).
    void HoldSilent(bool hold);
    void ReleaseSilent();

    struct Calls {
        int configure = 0, signIn = 0, silent = 0, signOut = 0, disconnect = 0;
    };
    const Calls& calls() const { return calls_; }
    const SignInConfiguration& configuration() const { return configuration_; }

private:
    void Answer(const SignInResult& result, Done done);

    SignInResult answer_;
    std::optional<SignInResult> silentAnswer_;
    bool holdSilent_ = false;
    std::vector<std::pair<SignInResult, Done>> heldSilent_;
    SignInConfiguration configuration_;
    Calls calls_;
    AsyncWork work_;
};

}  // namespace wl
