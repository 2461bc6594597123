/*
 * Runs the consent flow as a chain of callbacks. InitGDPR asks for fresh consent information,
 * OnConsentInfoUpdated has the form shown if it is required, and OnFormDismissed logs whether ads
 * may be requested. An error is logged and ends the chain at that step, and without a consent
 * service nothing is asked.
 */
#include "ads/GoogleGDPR.h"

#include "platform/core/Debug.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"

namespace wl {

namespace {

constexpr const char* kErrorLine = "-------------- CONSENT FORM ERRO : ";

ConsentService* Consent() {
    Services* services = ServiceLocator::Get();
    return services ? services->consent.get() : nullptr;
}

}  // namespace

void GoogleGDPR::InitGDPR() {
    ConsentService* consent = Consent();
    if (!consent) return;
    // The answer can come after this component is gone, so the callback holds a Ref and tests it
    // before the call.
    consent->RequestConsentInfoUpdate(ConsentRequestParameters{},
                                      [self = Ref<GoogleGDPR>(this)](const std::optional<std::string>& error) {
                                          if (self) self->OnConsentInfoUpdated(error);
                                      });
}

void GoogleGDPR::OnConsentInfoUpdated(const std::optional<std::string>& error) {
    if (error) {
        Debug::LogError(kErrorLine + *error);
        return;
    }
    if (ConsentService* consent = Consent())
        consent->LoadAndShowConsentFormIfRequired(
            [self = Ref<GoogleGDPR>(this)](const std::optional<std::string>& formError) {
                if (self) self->OnFormDismissed(formError);
            });
}

void GoogleGDPR::OnFormDismissed(const std::optional<std::string>& error) {
    if (error) {
        Debug::LogError(kErrorLine + *error);
        return;
    }
    const ConsentService* consent = Consent();
    // A service that has disappeared by now is logged as no consent.
    Debug::Log(consent && consent->CanRequestAds() ? "-------------- HAS CONSENT" : "-------------- NO CONSENT");
}

}  // namespace wl
