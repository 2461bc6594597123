/*
 * Checks the drawn pictures of the art module through their names, sizes and RGBA bytes. Small
 * helpers reduce pixels to one number, so that the tests can compare skins, sides and sizes by a
 * threshold and not against stored images. Pictures come from a cache shared by the whole process
 * and are painted when Pixels() is first called. Tests about repeated or late painting therefore
 * clear that cache themselves and do not depend on what ran before.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <stdexcept>

#include "art/Cache.h"
#include "art/Pictures.h"

namespace wl::test {
namespace {

// Mean absolute difference per channel byte of two pictures of the same size, 0 … 255.
double MeanDifference(const Sprite& a, const Sprite& b) {
    // Only an EXPECT, as the function returns a value; the loop below checks both lengths so that
    // unequal pictures are still not read past their end.
    EXPECT_EQ(a.Pixels().size(), b.Pixels().size());
    double sum = 0;
    for (size_t i = 0; i < a.Pixels().size() && i < b.Pixels().size(); ++i)
        sum += std::abs(int(a.Pixels()[i]) - int(b.Pixels()[i]));
    return sum / double(a.Pixels().size());
}

// Counts the pixels more than about half opaque. The alpha byte is the fourth of each pixel, so
// the walk starts at 3 and steps by 4; faint edge pixels at 128 or below are left out.
int OpaquePixels(const Sprite& s) {
    int count = 0;
    for (size_t i = 3; i < s.Pixels().size(); i += 4) count += s.Pixels()[i] > 128;
    return count;
}

// Accepts letters, digits and underscores only, and refuses an empty name.
bool IsKeySafe(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name) {
        // The cast matters: `isalnum` is undefined for negative values, which bytes above 127 are
        // where char is signed.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

TEST(SheepPictures, EveryPictureIsNamedWithItsSizeDigit) {
    // The order is compared as well, so a new skin has to be added to this list at its place.
    ASSERT_EQ(art::SheepSkins(),
              (std::vector<std::string>{"bear", "black", "bull", "deer", "hog", "panda", "pig", "pink", "white"}));
    for (const std::string& skin : art::SheepSkins()) {
        for (int size = 1; size <= 5; ++size) {
            const std::string digit = std::to_string(size);
            SCOPED_TRACE(skin + " " + digit);
            for (const SpriteRef& s : {art::SheepSprite(skin, size, false), art::SheepSprite(skin, size, true),
                                       art::SheepHintSprite(skin, size)}) {
                // The name is the bare digit for the player's sheep, the enemy's and the hint
                // alike; it tells neither skin nor side.
                EXPECT_EQ(s->name, digit);
                EXPECT_EQ(s->Pixels().size(), size_t(s->width) * size_t(s->height) * 4);
            }
        }
    }
}

// Compares at size 3 only: each skin's two sides, and each of the 36 pairs of skins on the
// player's side. The limits are mean differences per byte out of 255, and transparent areas that
// match pull the mean down, so they are low.
TEST(SheepPictures, SkinsDifferFromEachOtherAndSidesFromEachOther) {
    const auto& skins = art::SheepSkins();
    for (size_t i = 0; i < skins.size(); ++i) {
        const SpriteRef self = art::SheepSprite(skins[i], 3, false);
        EXPECT_GT(MeanDifference(*self, *art::SheepSprite(skins[i], 3, true)), 10) << skins[i];
        for (size_t j = i + 1; j < skins.size(); ++j) {
            EXPECT_GT(MeanDifference(*self, *art::SheepSprite(skins[j], 3, false)), 6)
                << skins[i] << " vs " << skins[j];
        }
    }
}

TEST(SheepPictures, HeavierSheepLookBigger) {
    for (const std::string& skin : art::SheepSkins()) {
        for (const bool enemy : {false, true}) {
            // Stops at 4 because each size is compared with the next one up, 5 being the largest.
            for (int size = 1; size < 5; ++size) {
                EXPECT_LT(OpaquePixels(*art::SheepSprite(skin, size, enemy)),
                          OpaquePixels(*art::SheepSprite(skin, size + 1, enemy)))
                    << skin << " size " << size << (enemy ? " enemy" : " self");
            }
        }
    }
}

TEST(SheepPictures, HintIsATranslucentCopyOfThePlayersSheep) {
    const SpriteRef sheep = art::SheepSprite("panda", 4, false);
    const SpriteRef hint = art::SheepHintSprite("panda", 4);
    ASSERT_EQ(hint->Pixels().size(), sheep->Pixels().size());
    for (size_t i = 3; i < hint->Pixels().size(); i += 4) {
        // ASSERT rather than EXPECT inside the loop: one wrong outline would otherwise report
        // thousands of pixels.
        ASSERT_EQ(hint->Pixels()[i] > 0, sheep->Pixels()[i] > 0) << "same outline, pixel " << i / 4;
        // At most 60 percent of the sheep's alpha, in whole numbers: a fully opaque 255 allows 255
        // * 6 / 10 = 153.
        ASSERT_LE(hint->Pixels()[i], sheep->Pixels()[i] * 6 / 10) << "see-through, pixel " << i / 4;
    }
}

// An unknown skin or a size outside 1 to 5 is an invalid argument, while an emoji index outside 0
// to 5 is out of range; the values sit just beyond the limits.
TEST(Pictures, BadRequestsSayWhatIsWrong) {
    EXPECT_THROW(art::SheepSprite("goat", 1, false), std::invalid_argument);
    EXPECT_THROW(art::SheepSprite("white", 0, false), std::invalid_argument);
    EXPECT_THROW(art::SheepHintSprite("white", 6), std::invalid_argument);
    EXPECT_THROW(art::Emoji(-1), std::out_of_range);
    EXPECT_THROW(art::Emoji(6), std::out_of_range);
}

TEST(Pictures, NamedPicturesCarryTheirNames) {
    for (int i = 0; i < 6; ++i) EXPECT_EQ(art::Emoji(i)->name, "emoji" + std::to_string(i));
    EXPECT_EQ(art::AvatarDefaultPlayer()->name, "defaultPlayer");
    EXPECT_EQ(art::AvatarDefaultEnemy()->name, "defaultEnemy");
}

TEST(CandidateAvatars, HundredDistinctPlayersWithKeySafeNames) {
    const std::vector<SpriteRef>& avatars = art::CandidateAvatars();
    ASSERT_EQ(avatars.size(), 100u);
    // Sets drop duplicates, so a size of 100 at the end proves that no two candidates share a name
    // or a picture.
    std::set<std::string> names;
    std::set<std::vector<uint8_t>> pictures;
    for (const SpriteRef& a : avatars) {
        EXPECT_TRUE(IsKeySafe(a->name)) << '"' << a->name << '"';
        EXPECT_LE(a->name.size(), 16u) << a->name;
        names.insert(a->name);
        pictures.insert(a->Pixels());
    }
    EXPECT_EQ(names.size(), 100u);
    EXPECT_EQ(pictures.size(), 100u);
    EXPECT_FALSE(names.count("defaultPlayer") || names.count("defaultEnemy"));
}

// Replays and the per-opponent records (stored under the candidate's name) rely on the art
// coming out the same on every run, so painting again from scratch must give the same bytes.
TEST(Pictures, PaintingAgainGivesTheSameBytes) {
    const SpriteRef sheep = art::SheepSprite("deer", 5, true);
    const SpriteRef field = art::FieldBackground();
    const SpriteRef burst = art::NiceBurst();
    // A copy, not a reference: clearing the cache may empty the list that the function refers to,
    // and the old portraits are needed for the comparison.
    const std::vector<SpriteRef> avatars = art::CandidateAvatars();
    art::ClearArtCache();
    const SpriteRef sheepAgain = art::SheepSprite("deer", 5, true);
    // Compares the pointers. If the same object came back, the checks below would compare a
    // picture with itself and prove nothing.
    ASSERT_NE(sheepAgain, sheep) << "the cache was not cleared";
    EXPECT_EQ(sheepAgain->Pixels(), sheep->Pixels());
    EXPECT_EQ(art::FieldBackground()->Pixels(), field->Pixels());
    EXPECT_EQ(art::NiceBurst()->Pixels(), burst->Pixels());
    const std::vector<SpriteRef>& again = art::CandidateAvatars();
    ASSERT_EQ(again.size(), avatars.size());
    for (size_t i = 0; i < avatars.size(); ++i) {
        EXPECT_EQ(again[i]->name, avatars[i]->name);
        EXPECT_EQ(again[i]->Pixels(), avatars[i]->Pixels()) << avatars[i]->name;
    }
}

// A scene asks for many pictures it may never show (a hundred candidate portraits, every skin):
// they are painted only when their pixels are first asked for, with size and name known at once.
TEST(Pictures, ArePaintedOnlyWhenFirstShown) {
    // An earlier test may already have painted these pictures, and the cache would hand them out
    // with their pixels filled.
    art::ClearArtCache();
    const std::vector<SpriteRef> pictures{art::SheepSprite("pig", 3, false), art::SheepHintSprite("pig", 3),
                                          art::CandidateAvatars().front(), art::FieldBackground()};
    for (const SpriteRef& picture : pictures) {
        SCOPED_TRACE(picture->name);
        EXPECT_GT(picture->width, 0);
        // This must come before the call to Pixels() below, which does the painting.
        EXPECT_TRUE(picture->rgba.empty()) << "painted before it was shown";
        EXPECT_EQ(picture->Pixels().size(), size_t(picture->width) * size_t(picture->height) * 4);
        EXPECT_FALSE(picture->paint) << "a picture is painted once";
    }
}

}  // namespace
}  // namespace wl::test
