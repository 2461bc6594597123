#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <future>
#include <map>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"

namespace wl {

namespace {

constexpr int kChannels = 32;  // a busy match has a dozen sheep sounding at once
constexpr int kMaxSerial = INT_MAX / kChannels - 1;

int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

/// A clip in the device's format. Mix_QuickLoad_RAW does not copy, so the samples live here.
struct DeviceClip {
    AudioClipRef clip;  // held so that no other clip can take this address while it is cached
    std::vector<Uint8> pcm;
    Mix_Chunk* chunk = nullptr;
};

}  // namespace

struct AudioSystem::Impl {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    std::map<const AudioClip*, DeviceClip> clips;
    std::array<int, kChannels> serial{};  // which play owns each channel
    std::array<int, kChannels> volume{};  // 0 … MIX_MAX_VOLUME, before muting
    int nextSerial = 1;

    ~Impl() {
        Mix_HaltChannel(-1);
        for (auto& [key, entry] : clips)
            if (entry.chunk) Mix_FreeChunk(entry.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    /// Converts a clip (mono int16 at its own rate) on first use; nullptr when it cannot play.
    Mix_Chunk* ChunkFor(const AudioClipRef& clip) {
        if (auto it = clips.find(clip.get()); it != clips.end()) return it->second.chunk;
        DeviceClip& entry = clips[clip.get()];
        entry.clip = clip;
        if (clip->Samples().empty() || !Convert(*clip, entry.pcm)) return nullptr;
        entry.chunk = Mix_QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(entry.pcm.size()));
        return entry.chunk;
    }

    bool Convert(const AudioClip& clip, std::vector<Uint8>& out) const {
        SDL_AudioCVT cvt;
        const int needed =
            SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format, static_cast<Uint8>(channels), frequency);
        const size_t bytes = clip.Samples().size() * sizeof(int16_t);
        if (needed >= 0) {
            out.resize(bytes * static_cast<size_t>(needed ? cvt.len_mult : 1));
            std::memcpy(out.data(), clip.Samples().data(), bytes);
            cvt.buf = out.data();
            cvt.len = static_cast<int>(bytes);
            if (needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
                out.resize(needed ? static_cast<size_t>(cvt.len_cvt) : bytes);
                return true;
            }
        }
        Debug::LogError("audio: clip '" + clip.name + "' cannot be converted: " + SDL_GetError());
        out.clear();
        return false;
    }

    int FreeChannel() const {
        for (int c = 0; c < kChannels; ++c)
            if (!Mix_Playing(c)) return c;
        return -1;
    }

    /// The channel of `voice` while that play still owns it, else -1.
    int ChannelOf(int voice) const {
        if (voice < 0) return -1;
        const int channel = voice % kChannels;
        return serial[static_cast<size_t>(channel)] == voice / kChannels ? channel : -1;
    }

    int Claim(int channel) {
        const int s = nextSerial;
        nextSerial = nextSerial % kMaxSerial + 1;
        serial[static_cast<size_t>(channel)] = s;
        return s * kChannels + channel;
    }
};

AudioSystem::~AudioSystem() {
    if (opening_.valid()) opening_.wait();  // the device is shut by its Impl, on this thread
    impl_.reset();
}

namespace {

// Opens SDL's audio and the mixer; nullptr when there is no device. It runs off the main thread:
// probing the back ends takes tens of milliseconds. Without a device SDL's audio stays started:
// shutting it would wait out the 100 ms sleep of the ALSA back end's hot-plug thread, for nothing.
std::shared_ptr<AudioSystem::Impl> OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Log(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
        return nullptr;
    }
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) != 0) {
        Debug::Log(std::string("audio: the sound device did not open (") + Mix_GetError() + "), playing silently");
        return nullptr;
    }
    auto impl = std::make_shared<AudioSystem::Impl>();
    Mix_QuerySpec(&impl->frequency, &impl->format, &impl->channels);
    Mix_AllocateChannels(kChannels);
    return impl;
}

}  // namespace

void AudioSystem::OpenDevice() {
    if (tried_) return;
    tried_ = true;
#ifdef __EMSCRIPTEN__
    // The browser's audio lives on the page's main thread: it opens there, at once.
    impl_ = OpenMixer();
    if (impl_) SetMuted(muted_);
    return;
#endif
    opening_ = std::async(std::launch::async, [] {
        std::shared_ptr<Impl> opened;
        try {
            opened = OpenMixer();
        } catch (const std::exception& e) {  // nothing leaves the worker: the game plays silently
            Debug::LogError(std::string("audio: the sound device failed to open: ") + e.what());
        }
        SDL_TLSCleanup();  // SDL's per-thread state (its error text) of a thread SDL did not make
        return opened;
    });
}

bool AudioSystem::Ready() {
    if (impl_) return true;
    if (!opening_.valid() || opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    impl_ = opening_.get();
    if (impl_) SetMuted(muted_);
    return impl_ != nullptr;
}

bool AudioSystem::isOpen() { return Ready(); }

bool AudioSystem::WaitUntilOpen() {
    if (opening_.valid()) opening_.wait();
    return Ready();
}

int AudioSystem::Play(const AudioClipRef& clip, bool loop, float volume) {
    if (!clip || !Ready()) return -1;
    Mix_Chunk* chunk = impl_->ChunkFor(clip);
    const int channel = chunk ? impl_->FreeChannel() : -1;
    if (channel < 0) return -1;
    // The volume goes first so the sound never starts at the channel's previous level.
    impl_->volume[static_cast<size_t>(channel)] = MixVolume(volume);
    Mix_Volume(channel, muted_ ? 0 : MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
    return impl_->Claim(channel);
}

void AudioSystem::Stop(int voice) {
    if (!impl_) return;
    if (const int channel = impl_->ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void AudioSystem::SetVolume(int voice, float volume) {
    if (!impl_) return;
    const int channel = impl_->ChannelOf(voice);
    if (channel < 0 || impl_->volume[static_cast<size_t>(channel)] == MixVolume(volume)) return;
    impl_->volume[static_cast<size_t>(channel)] = MixVolume(volume);
    if (!muted_) Mix_Volume(channel, MixVolume(volume));
}

bool AudioSystem::IsPlaying(int voice) const {
    if (!impl_) return false;
    const int channel = impl_->ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    if (!impl_) return;
    for (int c = 0; c < kChannels; ++c) Mix_Volume(c, muted ? 0 : impl_->volume[static_cast<size_t>(c)]);
}

}  // namespace wl
