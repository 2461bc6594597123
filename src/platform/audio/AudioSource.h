#pragma once
#include <future>
#include <memory>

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

    /// Restarts `clip` (nothing when there is none), stopping what this source played before.
    void Play();
    void Stop();
    /// Plays `oneShot` once without changing `clip` or stopping it; it plays to its end.
    void PlayOneShot(const AudioClipRef& oneShot);
    /// The device's word when it plays; silent, until the clip's length of game time has passed.
    bool isPlaying() const;
    /// How many times Play/PlayOneShot has started a clip (for tests and the dump).
    int playCount() const { return playCount_; }
    const AudioClip* lastPlayed() const { return lastPlayed_.get(); }

    void Awake() override;
    void Update() override;  // keeps the device's volume in step
    void OnDisable() override { Stop(); }

private:
    /// Counts the play and hands the clip to the device; the device's voice or -1.
    int StartVoice(const AudioClipRef& played, bool looping);

    int voice_ = -1;
    int playCount_ = 0;
    double endsAt_ = 0;  // game time the clip ends (for isPlaying when silent)
    AudioClipRef lastPlayed_;
};

/// The sound device. Silent unless opened; SDL_mixer underneath. A play is known by its voice,
/// which stops meaning anything once the device has given the channel to another play, so a
/// source never stops or reports a sound that is not its own.
class AudioSystem : public EngineSystem {
public:
    ~AudioSystem() override;
    /// Starts opening the device, once, off the main thread; plays before it is open are silent,
    /// and without a device the game stays silent.
    void OpenDevice();
    /// True once the device has opened.
    bool isOpen();
    /// Waits for the opening to finish (tests); true when the device is open.
    bool WaitUntilOpen();
    /// Starts a clip; returns its voice, or -1 when silent or every channel is busy.
    int Play(const AudioClipRef& clip, bool loop, float volume);
    void Stop(int voice);
    /// `volume` 0 … 1.
    void SetVolume(int voice, float volume);
    bool IsPlaying(int voice) const;
    /// Master mute (the window's focus loss, tests).
    void SetMuted(bool muted);

    struct Impl;

private:
    /// Takes over the opened device when the opening has finished; false while silent.
    bool Ready();

    std::future<std::shared_ptr<Impl>> opening_;
    std::shared_ptr<Impl> impl_;
    bool tried_ = false;
    bool muted_ = false;
};

}  // namespace wl
