#pragma once

namespace wl {

class AdsManager;
class GameObject;

/// The layouts of the advertising objects that live in the service template "AdObj": the two
/// cross-promotion ads, the native ad panel, and the rating and update popups.
void BuildCrossPromotionInterstitial(GameObject* root);
void BuildCrossPromotionAppOpen(GameObject* root);
void BuildNativeAdPanel(GameObject* root);
/// Builds both popups (inactive) and hands them to `ads`.
void BuildPromptPopups(GameObject* root, AdsManager& ads);

}  // namespace wl
