#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace wl {

class Image;
class Text;

/// The game's own cross-promotion app-open ad: shown when the game returns to the foreground
/// once all three of its pictures have arrived, closable at once, its tap area opening the
/// promoted app's link.
class CustomAppOpenAd : public Component {
    WL_COMPONENT(CustomAppOpenAd)
public:
    static inline Ref<CustomAppOpenAd> Instance;

    // Set by the designers.
    Ref<Image> BannerImage;
    Ref<Image> IconImage;
    Ref<Image> LocalGameAppIcon;
    Ref<Text> TitleText;
    Ref<Text> DescriptionText;
    Ref<Text> LocalGameName;

    int AllSpritesSet = 0;
    bool IsAllDataLoaded = false;

    CustomAppOpenAd();
    void Start() override { Instance = this; }

    void SetAppOpenData();
    void ShowAppOpenAd();
    void CloaseAd();
    void OnRedirect();

private:
    void LoadImageFromURL(Ref<Image> ImageToSet, std::string url);
    /// Counts a picture of the current preparation; those of an older one no longer count.
    void PictureArrived(int preparation);

    int preparation_ = 0;
    bool shown_ = false;
};

}  // namespace wl
