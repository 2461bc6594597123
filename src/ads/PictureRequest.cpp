#include "ads/PictureRequest.h"

namespace wl {

namespace {
PictureSource& TestSource() {
    static PictureSource source;
    return source;
}
}  // namespace

std::shared_ptr<PictureRequest> RequestPicture(const std::string& url) {
    if (TestSource()) return TestSource()(url);
    auto request = std::make_shared<PictureRequest>();
    request->isDone = true;
    request->error = "no picture download in this build";
    return request;
}

void SetPictureSourceForTests(PictureSource source) { TestSource() = std::move(source); }

}  // namespace wl
