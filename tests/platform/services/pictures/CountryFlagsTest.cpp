#include "platform/services/pictures/CountryFlags.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/services/ServiceTestSupport.h"
#include "platform/services/pictures/PictureEncode.h"

namespace wl {
namespace {

// Every pixel the same: a stand-in or a missing picture, never a flag's colours.
bool IsPlain(const std::vector<uint8_t>& rgba) {
    for (size_t i = 4; i < rgba.size(); ++i)
        if (rgba[i] != rgba[i % 4]) return false;
    return !rgba.empty();
}
bool IsTheRedFlag(const std::vector<uint8_t>& rgba) { return rgba.size() >= 4 && rgba[0] == 200 && rgba[1] == 10; }

// A list of three countries: one with its picture, one without, and the "none" entry first.
class CountryFlagsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sources_ = {dir_.Path() / "countries.txt", dir_.Path() / "names.json", dir_.Path() / "flags"};
        std::ofstream(sources_.listFile) << "none\nfr\nzz\n";
        std::ofstream(sources_.namesFile) << R"({"3166-1": [{"alpha_2": "FR", "name": "France"}]})";
        std::filesystem::create_directories(sources_.flagsFolder);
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

TEST_F(CountryFlagsTest, TheListComesAtTheFirstAskWithNoPictureDecoded) {
    DesktopCountryFlags flags(sources_, queue_);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queue_.Drain();
    EXPECT_EQ(flags.PendingRequests(), 0) << "a game that never shows the list never loads it";

    std::vector<SpriteRef> got;
    flags.WhenLoaded([&](const std::vector<SpriteRef>& list) { got = list; });
    flags.WhenLoaded([](const std::vector<SpriteRef>&) {});  // a second ask while loading starts nothing more
    EXPECT_LE(flags.PendingRequests(), 1);
    ASSERT_TRUE(test::DrainUntil(queue_, [&] { return !got.empty() && flags.PendingRequests() == 0; }));

    ASSERT_EQ(got.size(), 3u) << "one entry per line of the list: indices never shift";
    EXPECT_EQ(got[0]->name, FlagPictureName("No country"));
    EXPECT_EQ(got[1]->name, "Flag_of_France");
    EXPECT_EQ(got[2]->name, "Flag_of_zz") << "a country iso-codes does not know is named by its code";
    for (const SpriteRef& flag : got) {
        // Smaller than the 160 × 120 source, in its proportions: a list row's picture, not the file's.
        EXPECT_LT(flag->width, 160);
        EXPECT_EQ(flag->width * 3, flag->height * 4) << flag->name;
        EXPECT_TRUE(flag->paint) << flag->name << ": nothing is painted or decoded before it is drawn";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queue_.Drain();
    EXPECT_EQ(flags.PendingRequests(), 0);

    // Once loaded, an ask is answered through the queue with the same list, never inside the call.
    std::vector<SpriteRef> again;
    flags.WhenLoaded([&](const std::vector<SpriteRef>& list) { again = list; });
    EXPECT_TRUE(again.empty());
    ASSERT_TRUE(test::DrainUntil(queue_, [&] { return !again.empty(); }));
    EXPECT_EQ(again[1], got[1]);
}

TEST_F(CountryFlagsTest, ALoadStartedEarlyAnswersTheLaterAsksWithOneList) {
    DesktopCountryFlags flags(sources_, queue_);
    flags.StartLoading();
    flags.StartLoading();  // a second start while loading starts nothing more
    EXPECT_LE(flags.PendingRequests(), 1);
    std::vector<SpriteRef> first, second;
    flags.WhenLoaded([&](const std::vector<SpriteRef>& list) { first = list; });
    ASSERT_TRUE(test::DrainUntil(queue_, [&] { return !first.empty() && flags.PendingRequests() == 0; }));
    flags.StartLoading();  // once loaded, nothing is read again
    EXPECT_EQ(flags.PendingRequests(), 0);
    flags.WhenLoaded([&](const std::vector<SpriteRef>& list) { second = list; });
    ASSERT_TRUE(test::DrainUntil(queue_, [&] { return !second.empty(); }));
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1]->name, "Flag_of_France");
    EXPECT_EQ(second[1], first[1]) << "the early load's list is the one every ask gets";
}

TEST_F(CountryFlagsTest, CommentsAndBlankLinesAreNoCountries) {
    std::ofstream(sources_.listFile) << "# the list\n\nnone\n# first country next\nfr\n\n  \n#zz\nzz\n";
    const auto entries = DesktopCountryFlags::List(sources_);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].pictureName, FlagPictureName("No country"));
    EXPECT_EQ(entries[1].pictureName, "Flag_of_France") << "a record's country 1 is the list's first country";
    EXPECT_EQ(entries[2].pictureName, "Flag_of_zz");
}

// The first draw of a flag shows a stand-in and asks for the picture; the decoded picture takes
// its place later, and the revision tells whoever made a texture of the stand-in.
TEST_F(CountryFlagsTest, AFlagIsDecodedWhenFirstDrawnAndReplacesItsStandIn) {
    DesktopCountryFlags flags(sources_, queue_);
    std::vector<SpriteRef> list;
    flags.WhenLoaded([&](const std::vector<SpriteRef>& loaded) { list = loaded; });
    ASSERT_TRUE(test::DrainUntil(queue_, [&] { return !list.empty(); }));
    ASSERT_EQ(list.size(), 3u);

    EXPECT_TRUE(IsPlain(list[0]->Pixels())) << "no country is plain, nothing to decode";
    EXPECT_EQ(flags.PendingRequests(), 0);

    const size_t size = static_cast<size_t>(list[1]->width * list[1]->height * 4);
    for (int i : {1, 2}) {
        SCOPED_TRACE(list[i]->name);
        const std::vector<uint8_t> standIn = list[i]->Pixels();
        EXPECT_EQ(standIn.size(), size);
        EXPECT_TRUE(IsPlain(standIn)) << "a plain stand-in until decoded";
        EXPECT_FALSE(IsTheRedFlag(standIn)) << "the picture is not decoded on the frame loop";
        EXPECT_EQ(list[i]->revision, 0u);
    }
    ASSERT_TRUE(test::DrainUntil(queue_, [&] { return list[1]->revision > 0 && list[2]->revision > 0; }));
    EXPECT_EQ(list[1]->Pixels().size(), size);
    EXPECT_TRUE(IsTheRedFlag(list[1]->Pixels())) << "the picture, scaled down";
    EXPECT_TRUE(IsPlain(list[1]->Pixels()));
    EXPECT_EQ(list[1]->Pixels()[3], 255);
    EXPECT_TRUE(IsPlain(list[2]->Pixels())) << "a missing picture is shown plain";
    EXPECT_FALSE(IsTheRedFlag(list[2]->Pixels()));
    EXPECT_EQ(list[1]->revision, 1u) << "decoded once";
    EXPECT_EQ(flags.PendingRequests(), 0);
}

// Flags live in the scene, which may outlast the service; a flag drawn or decoded after it is
// gone keeps its stand-in.
TEST_F(CountryFlagsTest, FlagsOutliveTheService) {
    std::vector<SpriteRef> list;
    {
        DesktopCountryFlags flags(sources_, queue_);
        flags.WhenLoaded([&](const std::vector<SpriteRef>& loaded) { list = loaded; });
        ASSERT_TRUE(test::DrainUntil(queue_, [&] { return !list.empty(); }));
        list[1]->Pixels();  // its decoding may still run when the service goes
    }
    EXPECT_EQ(list[2]->Pixels().size(), static_cast<size_t>(list[2]->width * list[2]->height * 4));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    queue_.Drain();
    EXPECT_EQ(list[1]->revision, 0u);
    EXPECT_EQ(list[2]->revision, 0u);
}

}  // namespace
}  // namespace wl
