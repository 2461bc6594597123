/*
 * Turns a picture address into a shared request that the caller polls until isDone. A test source,
 * when set, answers in place of the whole download path. Otherwise a missing service or an
 * unusable address gives a request that is already finished with an error, so callers need no
 * separate check.
 */
#include "ads/PictureRequest.h"

#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/services/pictures/BundledPictures.h"

namespace wl {

namespace {
PictureSource& TestSource() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static PictureSource source;
    return source;
}
}  // namespace

std::shared_ptr<PictureRequest> RequestPicture(const std::string& url) {
    if (TestSource()) return TestSource()(url);
    auto request = std::make_shared<PictureRequest>();
    Services* services = ServiceLocator::Get();
    if (!services || !services->pictures) {
        request->isDone = true;
        request->error = "no picture download";
        return request;
    }
    const std::optional<std::string> address = ResolvePictureAddress(url, services->bundledDir);
    if (!address) {
        request->isDone = true;
        request->error = "not a network picture nor one shipped with the game";
        return request;
    }
    // The downloader logs the reason of a failure itself; the request only knows it failed.
    services->pictures->Download(*address, [request](SpriteRef picture) {
        // The picture and the error are written before isDone, which tells the poller that both
        // can be read.
        request->picture = std::move(picture);
        if (!request->picture) request->error = "the download failed";
        request->isDone = true;
    });
    return request;
}

void SetPictureSourceForTests(PictureSource source) { TestSource() = std::move(source); }

}  // namespace wl
