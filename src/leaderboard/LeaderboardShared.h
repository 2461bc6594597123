#pragma once
// Small helpers the leaderboard's components share.
#include <string>

#include "ads/AdsManager.h"
#include "platform/ui/Graphic.h"
#include "remote/RemoteData.h"

namespace wl::leaderboard {

/// The remote settings of the run; without them (a test scene) every switch reads as off.
inline const RemoteData& Remote() {
    static const RemoteData kOff;
    return RemoteData::instance ? *RemoteData::instance : kOff;
}

/// The common button click sound.
inline void ClickSound() {
    if (AdsManager::Instance) AdsManager::Instance->BtnClickSound();
}

/// `text` with every `from` replaced by `to`.
inline std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

/// A record's flag, hidden without a picture (an image without one is a plain white box: an
/// empty podium place) and for no country (its picture is a plain grey box, meant for the country
/// list). The picture stays set: the detail popup reads it from the row.
inline void ShowFlag(Image* flag, const SpriteRef& sprite, bool hasCountry = true) {
    flag->sprite = sprite;
    flag->set_enabled(sprite && hasCountry);
}

}  // namespace wl::leaderboard
