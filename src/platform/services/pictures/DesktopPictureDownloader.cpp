#include "platform/services/pictures/DesktopPictureDownloader.h"

#include "platform/core/Debug.h"
#include "platform/services/pictures/PictureFetch.h"

namespace wl {

void LogPictureFailure(const std::string& address, const std::string& reason) {
    constexpr size_t kLongest = 200;  // an address is outside text: a long one is cut in the log
    const std::string shown = address.size() > kLongest ? address.substr(0, kLongest) + "..." : address;
    Debug::LogWarning("Picture download from " + shown + " failed: " + reason);
}

DesktopPictureDownloader::DesktopPictureDownloader(std::chrono::milliseconds timeout, PictureLimits limits,
                                                   MainThreadQueue& queue)
    : timeout_(timeout), limits_(limits), work_(queue) {}

void DesktopPictureDownloader::Download(const std::string& address, std::function<void(SpriteRef)> done) {
    if (!PictureDecodesAllowed()) {  // quitting: no worker, no read, for a picture nobody will see
        LogPictureFailure(address, "decoding cancelled");
        work_.Post([done = std::move(done)] {
            if (done) done(nullptr);
        });
        return;
    }
    work_.Run([address, timeout = timeout_, limits = limits_, done = std::move(done)]() -> std::function<void()> {
        DecodedPicture picture;
        try {
            picture = FetchPicture(address, timeout, limits);
        } catch (const std::exception& e) {  // nothing may escape a worker (bad_alloc included)
            picture = {nullptr, e.what()};
        }
        if (!picture.sprite) LogPictureFailure(address, picture.error);
        return [done, sprite = std::move(picture.sprite)] {
            if (done) done(sprite);
        };
    });
}

int DesktopPictureDownloader::PendingRequests() const { return work_.Pending(); }

}  // namespace wl
