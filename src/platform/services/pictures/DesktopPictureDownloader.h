#pragma once
#include <chrono>

#include "platform/services/AsyncWork.h"
#include "platform/services/pictures/PictureDecode.h"
#include "platform/services/pictures/PictureDownloader.h"

namespace wl {

/// Fetches and decodes pictures on worker threads (FetchPicture), within a time-out and limits.
class DesktopPictureDownloader final : public PictureDownloader {
public:
    DesktopPictureDownloader(std::chrono::milliseconds timeout, PictureLimits limits, MainThreadQueue& queue);

    void Download(const std::string& address, std::function<void(SpriteRef)> done) override;
    int PendingRequests() const override;

private:
    const std::chrono::milliseconds timeout_;
    const PictureLimits limits_;
    AsyncWork work_;
};

/// Logs a failed picture download the same way for every downloader.
void LogPictureFailure(const std::string& address, const std::string& reason);

}  // namespace wl
