#pragma once

namespace wl {

class GameObject;

/// Builds the in-window consent form under `root` (the objects that live for the whole process)
/// and hands it to the consent platform, which opens it when consent is required. Its buttons
/// run "OnConsentAccept" and "OnConsentDecline".
void BuildConsentForm(GameObject* root);

}  // namespace wl
