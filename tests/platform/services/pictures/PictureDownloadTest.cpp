/*
 * Checks that a picture address ends either as a sprite of RGBA pixels or as no picture and a
 * logged warning. The fixture encodes small pictures, serves them from a local HTTP server beside
 * one local file, and runs a new downloader for each address, draining the main thread's queue
 * until the answer comes. Other tests pass bytes straight to the decoder to check its limits on
 * pixels, scans and time, and the cancel that holds until decodes are allowed again. The last test
 * turns paths into file addresses and back without the fixture.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <optional>

#include "platform/services/ServiceTestSupport.h"
#include "platform/services/pictures/DesktopPictureDownloader.h"
#include "platform/services/pictures/PictureDecode.h"
#include "platform/services/pictures/PictureFetch.h"

namespace wl {
namespace {

using namespace std::chrono_literals;

// A picture of `width` x `height` whose pixel (x, y) is (x * 40, y * 40, 200, 255), saved as PNG
// or JPEG through a file, since SDL_image writes to files or streams only.
std::string EncodedPicture(const std::filesystem::path& scratch, int width, int height, bool jpeg) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        // Rows are found by the surface's pitch, which may be larger than width * 4 when rows are
        // padded.
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(surface->pitch) * y;
        for (int x = 0; x < width; ++x) {
            // The casts wrap from x = 7 on, where 280 becomes 24. The 3 x 2 picture whose pixels
            // are compared stays below that, with 0, 40 and 80.
            const uint8_t pixel[4] = {uint8_t(x * 40), uint8_t(y * 40), 200, 255};
            std::memcpy(row + x * 4, pixel, 4);
        }
    }
    // Each format has one fixed file name, so a later call overwrites the earlier file; the bytes
    // are returned as a string and do not depend on it.
    const std::filesystem::path file = scratch / (jpeg ? "encoded.jpg" : "encoded.png");
    const int saved = jpeg ? IMG_SaveJPG(surface, file.c_str(), 95) : IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    EXPECT_EQ(saved, 0) << IMG_GetError();
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PictureDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::signal(SIGPIPE, SIG_IGN);  // a handler answering after the client gave up writes to a closed socket
        png_ = EncodedPicture(scratch_.Path(), 3, 2, false);
        jpeg_ = EncodedPicture(scratch_.Path(), 16, 8, true);
        wide_ = EncodedPicture(scratch_.Path(), 2049, 1, false);
        Serve("/sheep.png", 200, png_);
        Serve("/sheep.jpg", 200, jpeg_);
        Serve("/notes.txt", 200, "just some words, not a picture");
        Serve("/wide.png", 200, wide_);
        // A valid PNG with 6 MiB of zeros behind it, so that its size, not its content, is the
        // reason for refusal.
        Serve("/huge.png", 200, png_ + std::string(6 * 1024 * 1024, '\0'));
        Serve("/gone.png", 404, "");
        // Waits on released_, which stays false until TearDown, so that the downloader's 300 ms
        // run out first.
        server_.Routes().Get("/slow.png", [this](const httplib::Request&, httplib::Response& res) {
            test::WaitFor([this] { return released_.load(); });
            res.set_content(png_, "image/png");
        });
        server_.Start();
        std::ofstream(scratch_.Path() / "local avatar.png", std::ios::binary) << png_;
    }
    void TearDown() override {
        // Lets a handler still waiting in /slow.png finish before the server stops. Stopping here
        // also matters because png_ and released_, which that handler uses, are destroyed before
        // server_.
        released_ = true;
        server_.Stop();
    }

    void Serve(const std::string& path, int status, std::string body) {
        server_.Routes().Get(path, [status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "image/png");
        });
    }

    /// Downloads through the service as the game does; the answer arrives on this (main) thread.
    SpriteRef Download(const std::string& address) {
        // The callback writes to locals by reference, so the queue is drained until it has run.
        // With no answer the expectation fails and a null picture is returned.
        DesktopPictureDownloader downloader(300ms, PictureLimits{}, queue_);
        bool answered = false;
        SpriteRef picture;
        downloader.Download(address, [&](SpriteRef p) {
            answered = true;
            picture = std::move(p);
        });
        EXPECT_TRUE(test::DrainUntil(queue_, [&] { return answered; })) << address;
        return picture;
    }

    test::TempDir scratch_;
    test::LocalHttpServer server_;
    MainThreadQueue queue_;
    std::string png_, jpeg_, wide_;
    std::atomic<bool> released_{false};
};

TEST_F(PictureDownloadTest, ServesOnlyWholeSmallPngAndJpegPictures) {
    struct Case {
        std::string name;
        std::string address;
        int width;        // 0: the download fails
        std::string why;  // part of the warning of a failed download
    };
    const std::string local = FileUrlOf(scratch_.Path() / "local avatar.png");
    const std::vector<Case> cases = {
        {"png over http", server_.Url("/sheep.png"), 3, ""},
        {"jpeg over http", server_.Url("/sheep.jpg"), 16, ""},
        {"png from a file address", local, 3, ""},
        {"not a picture", server_.Url("/notes.txt"), 0, "not a PNG or JPEG"},
        {"more than 2048 pixels wide", server_.Url("/wide.png"), 0, "2049 x 1 pixels"},
        {"more than 5 MB", server_.Url("/huge.png"), 0, "larger than 5242880 bytes"},
        {"error status", server_.Url("/gone.png"), 0, "HTTP 404"},
        {"no answer in time", server_.Url("/slow.png"), 0, "timed out"},
        {"unsupported scheme", "ftp://127.0.0.1/sheep.png", 0, "unsupported address"},
        {"data address", "data:image/png;base64,AAAA", 0, "unsupported address"},
        {"missing file", FileUrlOf(scratch_.Path() / "none.png"), 0, "no such file"},
        {"file on another host", "file://example.org/tmp/sheep.png", 0, "not a local file"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a warning logged by an earlier download cannot satisfy a
        // later one.
        test::LogCapture log;
        const SpriteRef picture = Download(c.address);
        if (c.width == 0) {
            EXPECT_EQ(picture, nullptr) << c.name;
            EXPECT_TRUE(log.Has(LogLevel::Warning, c.why)) << c.name;
            continue;
        }
        ASSERT_NE(picture, nullptr) << c.name;
        EXPECT_EQ(picture->width, c.width) << c.name;
        EXPECT_EQ(picture->rgba.size(), size_t(picture->width * picture->height * 4)) << c.name;
    }
}

TEST_F(PictureDownloadTest, KeepsEveryPixelOfAPngInRowOrder) {
    // The query must reach neither the route's match nor the picture's name.
    const SpriteRef picture = Download(server_.Url("/sheep.png?size=3"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->name, "sheep.png");
    ASSERT_EQ(picture->height, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Rows follow each other without padding: pixel (2, 1) starts at byte (1 * 3 + 2) * 4
            // = 20 and holds 80, 40, 200, 255.
            const uint8_t* pixel = picture->rgba.data() + (y * 3 + x) * 4;
            EXPECT_EQ(std::vector<int>(pixel, pixel + 4), (std::vector<int>{x * 40, y * 40, 200, 255}));
        }
    }
}

TEST_F(PictureDownloadTest, RefusesAPictureWhoseHeaderPromisesTooManyPixels) {
    // A valid signature and IHDR claiming 100000 x 100000: refused before anything is unpacked.
    std::string bomb = png_;
    // Width and height as big-endian 32-bit numbers, 0x000186A0 = 100000 each. They sit at byte
    // 16, after the 8-byte signature and the chunk's length and type.
    const uint8_t size[8] = {0, 1, 0x86, 0xA0, 0, 1, 0x86, 0xA0};
    bomb.replace(16, 8, reinterpret_cast<const char*>(size), 8);
    const DecodedPicture decoded = DecodePicture(bomb, "bomb", PictureLimits{});
    EXPECT_EQ(decoded.sprite, nullptr);
    EXPECT_NE(decoded.error.find("100000 x 100000"), std::string::npos) << decoded.error;
    // Forty bytes hold the whole header, which ends at byte 33, but no pixel data: a plausible
    // size alone must not yield a sprite.
    EXPECT_EQ(DecodePicture(png_.substr(0, 40), "cut", PictureLimits{}).sprite, nullptr);
}

// A JPEG decodes its frame once per scan: a small file of very many empty scans must be refused
// by counting them, and whatever else makes a decode slow must stop at the decode budget.
TEST_F(PictureDownloadTest, BoundsTheWorkOfADecodeNotOnlyItsSize) {
    // The added scans must go before the end marker, so the file is cut there and the marker is
    // put back after them.
    const size_t end = jpeg_.rfind("\xff\xd9");
    ASSERT_NE(end, std::string::npos);
    // The length is given because the bytes contain zeros; read as a C string, the text would end
    // after two bytes.
    const std::string emptyScan("\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00", 10);
    std::string manyScans = jpeg_.substr(0, end);
    // 470,000 scans of 10 bytes add 4,700,000 bytes, which keeps the file below the 5,242,880 byte
    // limit, so only the count can refuse it. With the picture's own scan the count is 470,001.
    for (int i = 0; i < 470'000; ++i) manyScans += emptyScan;
    manyScans += "\xff\xd9";
    const DecodedPicture refused = DecodePicture(manyScans, "scans", PictureLimits{});
    EXPECT_EQ(refused.sprite, nullptr);
    EXPECT_NE(refused.error.find("470001 scans"), std::string::npos) << refused.error;
    EXPECT_EQ(CountJpegScans(jpeg_), 1);

    PictureLimits spent;
    spent.decodeBudget = 0ms;
    for (const std::string* picture : {&png_, &jpeg_}) {
        const DecodedPicture stopped = DecodePicture(*picture, "spent", spent);
        EXPECT_EQ(stopped.sprite, nullptr);
        EXPECT_NE(stopped.error.find("longer than 0 ms"), std::string::npos) << stopped.error;
    }
    // The same bytes decode under the default limits, so the refusals above come from the limits
    // and not from the picture.
    EXPECT_NE(DecodePicture(jpeg_, "whole", PictureLimits{}).sprite, nullptr);
}

// A quitting game shows no picture: a decode asked for after the cancel fails at once, whatever
// the picture, until a new run allows decodes again.
TEST_F(PictureDownloadTest, DecodesAskedForAfterTheQuitFailUntilAllowedAgain) {
    // The cancel outlasts this call and reaches decodes that are given no handle to it. The checks
    // below use EXPECT, so a failure still gets to AllowPictureDecodes and later tests can decode.
    CancelPictureDecodes();
    for (const std::string* picture : {&png_, &jpeg_}) {
        const DecodedPicture refused = DecodePicture(*picture, "late", PictureLimits{});
        EXPECT_EQ(refused.sprite, nullptr);
        EXPECT_EQ(refused.error, "decoding cancelled");
    }
    AllowPictureDecodes();
    for (const std::string* picture : {&png_, &jpeg_})
        EXPECT_NE(DecodePicture(*picture, "again", PictureLimits{}).sprite, nullptr);
}

TEST(FileAddressTest, RoundTripsLocalPathsAndRefusesOthers) {
    const std::filesystem::path path = "/home/shepherd/My Pictures/avatar #1.png";
    const std::string url = FileUrlOf(path);
    EXPECT_EQ(url, "file:///home/shepherd/My%20Pictures/avatar%20%231.png");
    EXPECT_EQ(PathOfFileUrl(url), path);
    // A relative path is taken from the working directory, never read as a host name.
    const std::string relative = FileUrlOf("data/./avatar.png");
    // The path is made absolute and its "./" step is dropped, so the result equals the plain path
    // under the working directory.
    EXPECT_EQ(PathOfFileUrl(relative), std::filesystem::current_path() / "data/avatar.png") << relative;
    EXPECT_EQ(PathOfFileUrl("file:/tmp/a.png"), std::filesystem::path("/tmp/a.png"));
    // The scheme is matched in either letter case, and localhost counts as this machine, unlike
    // any other host name.
    EXPECT_EQ(PathOfFileUrl("FILE://localhost/tmp/a.png"), std::filesystem::path("/tmp/a.png"));
    // Refused in turn: another host, a relative path, an escaped zero byte, an escape cut short
    // and another scheme.
    for (const std::string bad :
         {"file://host/tmp/a.png", "file:relative.png", "file:///tmp/a%00.png", "file:///tmp/a%2", "http://x/a.png"})
        EXPECT_EQ(PathOfFileUrl(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace wl
