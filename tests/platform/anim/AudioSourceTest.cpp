/*
 * Checks AudioSource and AudioSystem in two settings. The silent fixture runs each of its tests
 * without an AudioSystem and with one that was never opened, and expects the same answers from
 * both, with a clip's length measured in ticked game time. The device fixture opens SDL's dummy
 * driver and asks SDL_mixer directly which channels are busy and how loud they are. There the
 * tests cover voice handles, volume, muting and the end of a sound when its object is destroyed.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"

namespace wl {
namespace {

constexpr float kFrame = 1.0f / 60;

// The clip's length comes from its number of samples: 0.5 s gives half of sampleRate, which the
// silent tests expect to last 30 frames.
AudioClipRef MakeClip(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<size_t>(seconds * clip->sampleRate), 1000);
    return clip;
}

/// The volume of the one channel that is sounding, or -1.
int SoundingVolume() {
    // Passing -1 only queries: Mix_AllocateChannels returns the current channel count and
    // Mix_Volume the current volume, and neither changes anything. The first busy channel wins, so
    // the result is clear only while a single sound plays.
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (Mix_Playing(c)) return Mix_Volume(c, -1);
    return -1;
}

void Frames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.Tick(kFrame);
}

// Without a device the bookkeeping must read the same whether or not an AudioSystem exists.
class SilentAudioTest : public ::testing::TestWithParam<bool> {
protected:
    Engine engine;
    AudioSource* source = nullptr;
    AudioClipRef halfSecond = MakeClip("hit", 0.5f);

    void SetUp() override {
        if (GetParam()) engine.AddSystem(std::make_unique<AudioSystem>());  // never opened
        source = GameObject::Create("Sheep")->AddComponent<AudioSource>();
    }
};

TEST_P(SilentAudioTest, PlaysForTheClipsLengthOfGameTime) {
    source->Play();  // no clip yet
    // Play without a clip is not counted.
    EXPECT_EQ(source->playCount(), 0);

    source->clip = halfSecond;
    source->Play();
    EXPECT_EQ(source->playCount(), 1);
    EXPECT_EQ(source->lastPlayed(), halfSecond.get());
    // 29 frames are about 0.483 s, still inside the 0.5 s clip; the 30th completes it.
    Frames(engine, 29);
    EXPECT_TRUE(source->isPlaying());
    Frames(engine, 1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(SilentAudioTest, LoopPlaysUntilStoppedOrDisabled) {
    source->clip = halfSecond;
    source->loop = true;
    source->Play();
    // 600 frames are 10 s, or 20 times the clip's length.
    Frames(engine, 600);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->set_enabled(false);
    EXPECT_FALSE(source->isPlaying());
    // One for each Play call; the repeats of a loop add nothing.
    EXPECT_EQ(source->playCount(), 2);
}

TEST_P(SilentAudioTest, OneShotCountsWithoutTouchingTheClip) {
    source->clip = halfSecond;
    const AudioClipRef click = MakeClip("click", 0.1f);
    source->PlayOneShot(click);
    // A null clip is ignored: the count stays at 1 and lastPlayed still names the click.
    source->PlayOneShot(nullptr);
    EXPECT_EQ(source->playCount(), 1);
    EXPECT_EQ(source->lastPlayed(), click.get());
    EXPECT_EQ(source->clip, halfSecond);
    // isPlaying answers for Play only, so a one-shot leaves it false.
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(SilentAudioTest, PlayOnAwakeStartsWhenTheObjectIsBuilt) {
    // The clip and the flag are set after AddComponent, so the start has to wait for
    // EndConstruction; no frame is ticked before the checks.
    engine.BeginConstruction();
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->clip = halfSecond;
    music->playOnAwake = true;
    engine.EndConstruction();
    EXPECT_EQ(music->playCount(), 1);
    EXPECT_TRUE(music->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutSystem, SilentAudioTest, ::testing::Bool());

// SDL's dummy driver plays into nothing but keeps channels busy like a real device. Every clip
// here loops, so nothing depends on how fast the device consumes sound.
class DeviceAudioTest : public ::testing::Test {
protected:
    Engine engine;
    AudioSystem* audio = nullptr;
    AudioClipRef clip = MakeClip("music", 0.5f);

    void SetUp() override {
        // Must come before the device is opened, because SDL reads the variable when it starts
        // audio. The last argument overwrites a value that is already set.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = engine.AddSystem(std::make_unique<AudioSystem>());
        audio->OpenDevice();
        // Skipping in SetUp also keeps the test body from running, so a machine without the driver
        // reports a skip, not a failure.
        if (!audio->WaitUntilOpen()) GTEST_SKIP() << "no SDL dummy audio driver";
    }
};

TEST_F(DeviceAudioTest, AStaleVoiceNeitherStopsNorReportsTheChannelsNextSound) {
    const int first = audio->Play(clip, true, 1);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(audio->IsPlaying(first));
    audio->Stop(first);
    EXPECT_FALSE(audio->IsPlaying(first));

    // The old handle must not act on the new sound although both used the same channel; otherwise
    // Stop(first) would silence the second one.
    const int second = audio->Play(clip, true, 0.5f);  // takes the channel that just came free
    audio->Stop(first);
    audio->SetVolume(first, 0);
    EXPECT_FALSE(audio->IsPlaying(first));
    EXPECT_TRUE(audio->IsPlaying(second));
    // With -1, Mix_Playing returns the number of busy channels.
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(DeviceAudioTest, SourceFollowsTheDeviceAndDestroyingItStopsItsSound) {
    auto* object = GameObject::Create("Sheep");
    auto* source = object->AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->Play();
    source->Play();  // restarts rather than layering
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(SoundingVolume(), MIX_MAX_VOLUME);

    source->volume = 0.25f;
    // volume is a plain field, so a change reaches the mixer only with a frame: a quarter of 128
    // is 32.
    Frames(engine, 1);
    EXPECT_EQ(SoundingVolume(), MIX_MAX_VOLUME / 4);
    // Muting acts without a tick, and unmuting brings back the source's own volume, not full
    // volume.
    audio->SetMuted(true);
    EXPECT_EQ(SoundingVolume(), 0);
    audio->SetMuted(false);
    EXPECT_EQ(SoundingVolume(), MIX_MAX_VOLUME / 4);

    // The clip loops, so the channel would stay busy if destroying the object did not stop it.
    Destroy(object);
    Frames(engine, 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
}  // namespace wl
