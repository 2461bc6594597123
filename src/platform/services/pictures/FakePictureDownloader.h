#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/services/AsyncWork.h"
#include "platform/services/pictures/PictureDownloader.h"

namespace wl {

/// Test double: answers on the next drain with the picture the test put under the address, and
/// fails (with the usual log line) for any other address.
class FakePictureDownloader final : public PictureDownloader {
public:
    explicit FakePictureDownloader(MainThreadQueue& queue);

    void Download(const std::string& address, std::function<void(SpriteRef)> done) override;
    int PendingRequests() const override;

    /// What a later download of `address` answers.
    void Serve(const std::string& address, SpriteRef picture);
    /// The addresses asked for, oldest first.
    const std::vector<std::string>& Requests() const;

private:
    std::map<std::string, SpriteRef> pictures_;
    std::vector<std::string> requests_;
    AsyncWork work_;
};

}  // namespace wl
