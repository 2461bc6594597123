/*
 * Posts its answers through the work queue, except that a presented form answers directly from the
 * presenter's callback.
 */
#include "platform/services/app/FakeConsent.h"

namespace wl {

FakeConsent::FakeConsent(MainThreadQueue& queue) : work_(queue) {}

void FakeConsent::RequestConsentInfoUpdate(const ConsentRequestParameters&, Done done) {
    ++updateCount_;
    work_.Post([done = std::move(done), error = updateError] { done(error); });
}

void FakeConsent::LoadAndShowConsentFormIfRequired(Done done) {
    // formError counts only when the form is required; a required form without a presenter
    // succeeds and leaves canRequestAds_ unchanged.
    if (!required || formError || !presenter_) {
        work_.Post([done = std::move(done), error = required ? formError : std::nullopt] { done(error); });
        return;
    }
    ++formCount_;
    presenter_([this, done = std::move(done)](bool accepted) {
        canRequestAds_ = accepted;
        done(std::nullopt);
    });
}

}  // namespace wl
