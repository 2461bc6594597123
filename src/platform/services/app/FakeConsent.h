#pragma once
#include <optional>
#include <string>

#include "platform/services/AsyncWork.h"
#include "platform/services/app/ConsentService.h"

namespace wl {

/// Test double: answers on the next drain with what the test chose.
class FakeConsent final : public ConsentService {
public:
    explicit FakeConsent(MainThreadQueue& queue);

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Done done) override;
    void LoadAndShowConsentFormIfRequired(Done done) override;
    bool CanRequestAds() const override { return canRequestAds_; }
    void SetFormPresenter(FormPresenter presenter) override { presenter_ = std::move(presenter); }
    int PendingRequests() const override { return work_.Pending(); }

    /// The error text the information update answers with (none: success).
    std::optional<std::string> updateError;
    /// The error text the form answers with (none: the form is dismissed normally).
    std::optional<std::string> formError;
    /// Whether the form is required; a required form goes to the presenter when there is one.
    bool required = false;

    int updateCount() const { return updateCount_; }
    int formCount() const { return formCount_; }

private:
    bool canRequestAds_ = true;
    int updateCount_ = 0;
    int formCount_ = 0;
    FormPresenter presenter_;
    AsyncWork work_;
};

}  // namespace wl
