/*
 * Plays clips through the current engine's audio device and keeps the voice it returns; without a
 * voice, playing is judged by game time against a computed end.
 */
#include "platform/audio/AudioSource.h"

#include <limits>

namespace wl {

namespace {

AudioSystem* Device() { return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr; }

double Now() { return Engine::Current().time().time; }

}  // namespace

AudioSource::~AudioSource() { Stop(); }

void AudioSource::Play() {
    if (!clip) return;
    // Must come first: the next line overwrites voice_, and the old sound could then no longer be
    // stopped.
    Stop();
    voice_ = StartVoice(clip, loop);
    if (voice_ >= 0) WakeForUpdates();
    // A 2-second clip started at game time 10 ends at 12; a looping one lasts until Stop puts this
    // back to 0.
    endsAt_ = loop ? std::numeric_limits<double>::infinity() : Now() + clip->length();
}

void AudioSource::Stop() {
    if (voice_ >= 0)
        if (AudioSystem* device = Device()) device->Stop(voice_);
    voice_ = -1;
    endsAt_ = 0;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot) {
    if (oneShot) StartVoice(oneShot, false);
}

int AudioSource::StartVoice(const AudioClipRef& played, bool looping) {
    ++playCount_;
    lastPlayed_ = played;
    AudioSystem* device = Device();
    return device ? device->Play(played, looping, volume) : -1;
}

bool AudioSource::isPlaying() const {
    // With a voice and a device, endsAt_ is not consulted.
    if (voice_ >= 0)
        if (const AudioSystem* device = Device()) return device->IsPlaying(voice_);
    return Engine::HasCurrent() && Now() < endsAt_;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    if (voice_ < 0) return RestFromUpdates();  // nothing playing (or silent): the next Play wakes it
    if (AudioSystem* device = Device()) device->SetVolume(voice_, volume);
}

}  // namespace wl
