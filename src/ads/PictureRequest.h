#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Sprite.h"

namespace wl {

/// One picture asked for by address; finished in a later frame with the picture or an error text.
struct PictureRequest {
    bool isDone = false;
    SpriteRef picture;
    std::string error;
};

/// Starts the download of the picture at `url`.
std::shared_ptr<PictureRequest> RequestPicture(const std::string& url);

/// Tests answer picture requests themselves; nullptr restores the platform's download.
using PictureSource = std::function<std::shared_ptr<PictureRequest>(const std::string& url)>;
void SetPictureSourceForTests(PictureSource source);

}  // namespace wl
