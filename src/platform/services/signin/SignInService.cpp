/*
 * Builds sign-in results, filling just the fields that belong to the outcome and leaving the rest
 * at their defaults.
 */
#include "platform/services/signin/SignInService.h"

namespace wl {

SignInResult SignInSucceeded(const std::string& displayName, const std::string& imageUrl) {
    SignInResult result;
    result.outcome = SignInResult::Outcome::Success;
    result.displayName = displayName;
    result.imageUrl = imageUrl;
    return result;
}

SignInResult SignInFailed(int status, const std::string& message) {
    SignInResult result;
    result.outcome = SignInResult::Outcome::Failed;
    result.status = status;
    result.message = message;
    return result;
}

// The message stays empty, and Deliver then logs nothing; AnswerOfBrowser adds one for a time-out.
SignInResult SignInCancelled() {
    SignInResult result;
    result.outcome = SignInResult::Outcome::Cancelled;
    return result;
}

}  // namespace wl
