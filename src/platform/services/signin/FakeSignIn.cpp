/*
 * Answers sign-ins from scripted results and counts the calls, with no provider behind it. Both
 * kinds of sign-in go through Answer, which posts the callback to the work queue instead of
 * running it inside the call; a held silent request waits in a list first.
 */
#include "platform/services/signin/FakeSignIn.h"

namespace wl {

FakeSignIn::FakeSignIn(MainThreadQueue& queue) : answer_(SignInSucceeded("Test Player", "")), work_(queue) {}

void FakeSignIn::Configure(const SignInConfiguration& configuration) {
    ++calls_.configure;
    configuration_ = configuration;
}

void FakeSignIn::SignIn(Done done) {
    ++calls_.signIn;
    Answer(answer_, std::move(done));
}

void FakeSignIn::SignInSilently(Done done) {
    ++calls_.silent;
    if (holdSilent_) {
        // The result is fixed here: a later SetAnswer does not change a held request, and
        // PendingRequests does not count it until ReleaseSilent posts it.
        heldSilent_.emplace_back(silentAnswer_.value_or(answer_), std::move(done));
        return;
    }
    Answer(silentAnswer_.value_or(answer_), std::move(done));
}

void FakeSignIn::HoldSilent(bool hold) { holdSilent_ = hold; }

void FakeSignIn::ReleaseSilent() {
    for (auto& [result, done] : heldSilent_) Answer(result, std::move(done));
    heldSilent_.clear();
}

void FakeSignIn::SignOut() { ++calls_.signOut; }

void FakeSignIn::Disconnect() { ++calls_.disconnect; }

int FakeSignIn::PendingRequests() const { return work_.Pending(); }

void FakeSignIn::SetAnswer(SignInResult answer) { answer_ = std::move(answer); }

void FakeSignIn::SetSilentAnswer(SignInResult answer) { silentAnswer_ = std::move(answer); }

void FakeSignIn::Answer(const SignInResult& result, Done done) {
    work_.Post([result, done = std::move(done)] {
        if (done) done(result);
    });
}

}  // namespace wl
