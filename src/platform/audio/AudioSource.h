#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"

namespace wl {

/// Plays clips on its object. Headless (no audio device) it is silent but keeps its state,
/// so tests can see what played.
class AudioSource : public Component {
    WL_COMPONENT(AudioSource)
public:
    ~AudioSource() override;
    AudioClipRef clip;
    bool loop = false;
    float volume = 1;
    bool playOnAwake = false;

    void Play();
    void Stop();
    /// Plays `oneShot` once without changing `clip`.
    void PlayOneShot(const AudioClipRef& oneShot);
    bool isPlaying() const;
    /// How many times Play/PlayOneShot has started a clip (for tests and the dump).
    int playCount() const { return playCount_; }
    const AudioClip* lastPlayed() const { return lastPlayed_.get(); }

    void Awake() override;
    void Update() override;  // keeps the device's volume in step
    void OnDisable() override { Stop(); }

private:
    int channel_ = -1;
    int playCount_ = 0;
    double endsAt_ = 0;  // game time the clip ends (for isPlaying when silent)
    AudioClipRef lastPlayed_;
};

/// The sound device. Silent unless opened; SDL_mixer underneath.
class AudioSystem : public EngineSystem {
public:
    ~AudioSystem() override;
    /// Opens the device; false (silent from then on) when there is none.
    bool OpenDevice();
    bool isOpen() const { return open_; }
    /// Starts a clip; returns a channel or -1 when silent.
    int Play(const AudioClipRef& clip, bool loop, float volume);
    void Stop(int channel);
    void SetVolume(int channel, float volume);
    bool IsPlaying(int channel) const;
    /// Master mute (the window's focus loss, tests).
    void SetMuted(bool muted);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
    bool open_ = false;
};

}  // namespace wl
