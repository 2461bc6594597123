#pragma once
#include <functional>
#include <string>

#include "platform/core/Sprite.h"

namespace wl {

/// Web download of a picture by address, made into a sprite the renderer draws as it is.
class PictureDownloader {
public:
    virtual ~PictureDownloader() = default;

    /// Downloads the PNG or JPEG picture at an http, https or file address. `done` runs on the
    /// main thread with the picture, or with null after a failure, which is logged with its reason.
    virtual void Download(const std::string& address, std::function<void(SpriteRef)> done) = 0;

    /// Downloads whose answer has not reached the main-thread queue yet.
    virtual int PendingRequests() const = 0;
};

}  // namespace wl
