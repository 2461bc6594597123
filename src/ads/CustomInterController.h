#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"

namespace wl {

class Image;
class Text;

/// The game's own cross-promotion interstitial: another app's banner, icon, title and text from
/// the remote settings, a countdown ring before it can be closed, and a tap area that opens the
/// promoted app's link. Shown at most once per device.
class CustomInterController : public Component {
    WL_COMPONENT(CustomInterController)
public:
    static inline Ref<CustomInterController> Instance;

    // Set by the designers.
    Ref<Image> BannerImage;
    Ref<Image> IconImage1, IconImage2;
    Ref<Text> TitleText1, TitleText2;
    Ref<Text> DescriptionText;
    Ref<Text> CountdownText;
    Ref<Image> AdCloseButtonWaiterImage;
    Ref<Image> BlurBGImage;
    Ref<Image> PanelImage;

    float countdownDuration = 0;
    float elapsedTime = 0;
    bool isCountingDown = false;

    /// The stored "getset_IsInterDone": 1 once the ad has been shown on this device.
    static int getset_IsInterDone();
    static void set_getset_IsInterDone(int value);

    CustomInterController();
    void Awake() override { Instance = this; }
    void Update() override;

    virtual void SetInterData();
    virtual void ShowCustomInter();
    void StartCountDown();
    void StartCountdown(float countdownTime);
    void EnableCloseButton();
    void CloaseAd();
    void OnRedirect();

private:
    void LoadImageFromURL(Ref<Image> ImageToSet, std::string url);
    void PictureArrived(Image* target, const SpriteRef& picture);
    void SetCloseButtonInteractable(bool interactable);
};

/// The panel colour "#" + code (#RGB, #RGBA, #RRGGBB or #RRGGBBAA), or false when it is not one.
bool ParsePanelColor(const std::string& code, Color& out);

}  // namespace wl
