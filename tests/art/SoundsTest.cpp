/*
 * Checks the synthesised sound effects and music against one table of clips, so a clip added there
 * goes through every test. The tests look at name, length, loudness and loop seam, and compare the
 * samples of different clips and of repeated synthesis. Clips come from the shared art cache,
 * which the last test clears to force a second synthesis.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "art/Cache.h"
#include "art/Sounds.h"

namespace wl::test {
namespace {

// `make` is a function pointer and not a finished clip, so the table makes no sound when it is
// built and a test can ask for the same clip again after the cache is cleared.
struct ClipCase {
    AudioClipRef (*make)();
    const char* name;
    float shortest, longest;  // seconds
    bool loops;
};

const ClipCase kClips[] = {
    {art::ClipSheepStart, "sheepStart", 0.2f, 1, false},
    {art::ClipHit, "hit", 0.05f, 0.5f, false},
    {art::ClipSuper, "super", 0.3f, 1.5f, false},
    {art::ClipSheepReady, "sheepReady", 0.2f, 1, false},
    {art::ClipLifeHunting, "lifeHunting", 0.1f, 1, false},
    {art::ClipLoose, "loose", 0.8f, 3, false},
    {art::ClipWin, "win", 0.8f, 3, false},
    {art::ClipClick, "click", 0.01f, 0.2f, false},
    {art::ClipError, "error", 0.1f, 1, false},
    {art::ClipReward, "reward", 0.3f, 1.5f, false},
    {art::ClipMilestone, "milestone", 0.5f, 2, false},
    {art::ClipCountDown, "countDown", 0.5f, 1.5f, true},
    {art::ClipAfterMatch, "afterMatch", 0.3f, 1.5f, false},
    {art::ClipBackgroundMusic, "backgroundMusic", 6, 10, true},
};

int Peak(const AudioClip& clip) {
    int peak = 0;
    // Widening to int first keeps the lowest sample, -32768, correct: its absolute value does not
    // fit in 16 bits.
    for (const int16_t s : clip.Samples()) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

TEST(Sounds, EveryClipIsNamedAudibleUnclippedAndOfSensibleLength) {
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(c.name);
        const AudioClipRef clip = c.make();
        EXPECT_EQ(clip->name, c.name);
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_GE(clip->length(), c.shortest);
        EXPECT_LE(clip->length(), c.longest);
        // The length is known before the samples are made, and the made ones fill it exactly.
        const float announced = clip->length();
        // Half a second would be 11025 samples. Rounding is needed because the float length times
        // the rate can land just beside the whole number.
        EXPECT_EQ(clip->Samples().size(), static_cast<size_t>(std::lround(announced * 22050)));
        EXPECT_FLOAT_EQ(clip->length(), announced);
        const int peak = Peak(*clip);
        // The loudest sample has to pass a third of full scale, 10922; below, one that reaches
        // full scale already counts as clipped.
        EXPECT_GT(peak, 32767 / 3) << "too quiet";
        EXPECT_LT(peak, 32767) << "clipped";
    }
}

// Compares all 91 pairs of the 14 clips, so an entry that returns another clip's sound is found.
TEST(Sounds, ClipsAreDistinct) {
    for (size_t i = 0; i < std::size(kClips); ++i) {
        for (size_t j = i + 1; j < std::size(kClips); ++j) {
            EXPECT_NE(kClips[i].make()->Samples(), kClips[j].make()->Samples())
                << kClips[i].name << " vs " << kClips[j].name;
        }
    }
}

// A loop has no seam: the jump from the last sample back to the first is no bigger than the
// largest step between neighbouring samples inside the clip.
TEST(Sounds, LoopingClipsJoinWithoutAClick) {
    for (const ClipCase& c : kClips) {
        if (!c.loops) continue;
        const AudioClipRef clip = c.make();
        int largestStep = 0;
        // Starts at 1 because each sample is compared with the one before it. The step from last
        // to first is left out here, as it is the one under test.
        for (size_t i = 1; i < clip->Samples().size(); ++i) {
            largestStep = std::max(largestStep, std::abs(clip->Samples()[i] - clip->Samples()[i - 1]));
        }
        EXPECT_LE(std::abs(clip->Samples().front() - clip->Samples().back()), largestStep) << c.name;
    }
}

TEST(Sounds, SynthesisingAgainGivesTheSameSamples) {
    // Holding the first clips keeps them alive through the clearing, so old and new can be
    // compared.
    std::vector<AudioClipRef> first;
    for (const ClipCase& c : kClips) first.push_back(c.make());
    art::ClearArtCache();
    for (size_t i = 0; i < std::size(kClips); ++i) {
        const AudioClipRef again = kClips[i].make();
        ASSERT_NE(again, first[i]) << "the cache was not cleared";
        EXPECT_EQ(again->Samples(), first[i]->Samples()) << kClips[i].name;
    }
}

}  // namespace
}  // namespace wl::test
