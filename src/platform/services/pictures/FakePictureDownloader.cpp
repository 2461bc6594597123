/*
 * Answers downloads from a map in memory: the lookup happens during the Download call and only the
 * answer is queued, so Serve must come first.
 */
#include "platform/services/pictures/FakePictureDownloader.h"

#include "platform/services/pictures/DesktopPictureDownloader.h"

namespace wl {

FakePictureDownloader::FakePictureDownloader(MainThreadQueue& queue) : work_(queue) {}

void FakePictureDownloader::Download(const std::string& address, std::function<void(SpriteRef)> done) {
    requests_.push_back(address);
    const auto found = pictures_.find(address);
    SpriteRef picture = found == pictures_.end() ? nullptr : found->second;
    // A null picture given to Serve ends here too, like an unknown address.
    if (!picture) LogPictureFailure(address, "no picture served at this address");
    work_.Post([done = std::move(done), picture = std::move(picture)] {
        if (done) done(picture);
    });
}

int FakePictureDownloader::PendingRequests() const { return work_.Pending(); }

void FakePictureDownloader::Serve(const std::string& address, SpriteRef picture) {
    // Replaces an earlier picture; answers already queued keep the one they captured.
    pictures_[address] = std::move(picture);
}

const std::vector<std::string>& FakePictureDownloader::Requests() const { return requests_; }

}  // namespace wl
