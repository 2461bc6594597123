#pragma once
#include <optional>
#include <string>

#include "platform/core/Engine.h"

namespace wl {

/// Asks the consent platform at start whether the user must consent to personalised ads, and
/// lets it show its form when required. The outcome is only logged: the ad networks start
/// without waiting for it.
class GoogleGDPR : public Component {
    WL_COMPONENT(GoogleGDPR)
public:
    static inline Ref<GoogleGDPR> instance;

    void Awake() override { instance = this; }
    void Start() override { InitGDPR(); }

    /// Runs the consent flow.
    void InitGDPR();
    /// The consent information update has answered.
    void OnConsentInfoUpdated(const std::optional<std::string>& error);

private:
    void OnFormDismissed(const std::optional<std::string>& error);
};

}  // namespace wl
