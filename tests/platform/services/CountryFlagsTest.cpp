/*
 * Checks that the flag list loads only on the first request and hands its answers over through the
 * main thread's queue. The fixture writes a country list, a names file and one picture into a
 * temporary folder, and the test drains the queue itself, so a callback runs only when the test
 * lets it. The result keeps one entry per line of the list, with or without a picture.
 */
#include "platform/services/CountryFlags.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/services/PictureEncode.h"
#include "platform/services/ServiceTestSupport.h"

namespace wl {
namespace {

// A list of three countries: one with its picture, one without, and the "none" entry first.
class CountryFlagsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sources_ = {dir_.Path() / "countries.txt", dir_.Path() / "names.json", dir_.Path() / "flags"};
        // Each stream is a temporary, closed at the end of its statement, so the files are
        // complete before anything reads them.
        std::ofstream(sources_.listFile) << "none\nfr\nzz\n";
        std::ofstream(sources_.namesFile) << R"({"3166-1": [{"alpha_2": "FR", "name": "France"}]})";
        std::filesystem::create_directories(sources_.flagsFolder);
        // Twice the expected 80 by 60 in each direction, and a single colour, so scaling down
        // leaves the red at 200.
        Sprite red;
        red.width = 160;
        red.height = 120;
        for (int i = 0; i < red.width * red.height; ++i) red.rgba.insert(red.rgba.end(), {200, 10, 10, 255});
        std::string error;
        ASSERT_TRUE(WritePicturePng(red, sources_.flagsFolder / "fr.png", error)) << error;
    }

    test::TempDir dir_;
    CountryFlagSources sources_;
    MainThreadQueue queue_;
};

TEST_F(CountryFlagsTest, NothingIsDecodedUntilTheListIsFirstAskedFor) {
    DesktopCountryFlags flags(sources_, queue_);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queue_.Drain();
    EXPECT_EQ(flags.PendingRequests(), 0) << "a game that never shows the list never loads it";

    std::vector<SpriteRef> got;
    flags.WhenLoaded([&](const std::vector<SpriteRef>& list) { got = list; });
    flags.WhenLoaded([](const std::vector<SpriteRef>&) {});  // a second ask while loading starts nothing more
    EXPECT_LE(flags.PendingRequests(), 1);
    // The callback writes to a local, so the wait must end before that local goes away.
    ASSERT_TRUE(test::DrainUntil(queue_, [&] { return !got.empty() && flags.PendingRequests() == 0; }));

    ASSERT_EQ(got.size(), 3u) << "indices never shift";
    EXPECT_EQ(got[0]->name, FlagPictureName("No country"));
    EXPECT_EQ(got[1]->name, "Flag_of_France");
    EXPECT_EQ(got[2]->name, "Flag_of_zz") << "a country iso-codes does not know is named by its code";
    for (const SpriteRef& flag : got) {
        EXPECT_EQ(flag->width, 80);
        EXPECT_EQ(flag->height, 60);
    }
    EXPECT_EQ(got[1]->Pixels()[0], 200) << "the picture, scaled down";
    EXPECT_EQ(got[2]->Pixels()[0], 160) << "a missing picture is shown plain";

    // Once loaded, an ask is answered through the queue with the same list, never inside the call.
    std::vector<SpriteRef> again;
    flags.WhenLoaded([&](const std::vector<SpriteRef>& list) { again = list; });
    // Nothing has drained the queue yet, so an answer here would have come from inside the call.
    EXPECT_TRUE(again.empty());
    ASSERT_TRUE(test::DrainUntil(queue_, [&] { return !again.empty(); }));
    EXPECT_EQ(again[1], got[1]);
}

}  // namespace
}  // namespace wl
