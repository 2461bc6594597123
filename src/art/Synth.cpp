#include "art/Synth.h"

#include <algorithm>
#include <cmath>

namespace wl::art {
namespace {

// sin(2π·phase) for phase 0 … 1 by the refined parabola (error under 0.1 %): a libm call per
// sample is slow in unoptimised builds and the ear cannot tell the difference.
float SineCycle(float phase) {
    const float u = 2 * phase - 1;
    float y = 4 * u - 4 * u * (u < 0 ? -u : u);
    y += 0.225f * (y * (y < 0 ? -y : y) - y);
    return -y;
}

float Fraction(float v) { return v - std::floor(v); }

// One cycle of the wave at phase 0 … 1.
float WaveAt(Wave wave, float phase, Dice& noise) {
    switch (wave) {
        case Wave::Sine: return SineCycle(phase);
        case Wave::Triangle: return 4 * std::abs(phase - 0.5f) - 1;
        case Wave::Square: return phase < 0.5f ? 0.7f : -0.7f;
        case Wave::Saw: return 0.8f * (2 * phase - 1);
        case Wave::Noise: return noise.Range(-1.f, 1.f);
    }
    return 0;
}

// Attack and release as a factor at time t; the decay is applied by the caller step by step.
float Edges(const Note& note, float t) {
    float level = note.attack > 0 && t < note.attack ? t / note.attack : 1.f;
    const float left = note.length - t;
    if (note.release > 0 && left < note.release) level *= std::max(0.f, left / note.release);
    return level;
}

// Mixes one note into `samples`.
void MixNote(std::vector<float>& samples, bool loop, Dice& noise, const Note& note) {
    const long first = std::lround(note.start * Track::kRate);
    const long count = std::max(1L, std::lround(note.length * Track::kRate));
    const long size = long(samples.size());
    // Pitch slide and decay advance by a constant factor per sample, which keeps pow and exp
    // out of the sample loop.
    const float slideStep = note.slideTo > 0 ? std::pow(note.slideTo / note.frequency, 1.f / float(count)) : 1.f;
    const float decayStep = std::exp(-note.decay / Track::kRate);
    // A one-pole low-pass; tone 1 leaves the wave as it is.
    const float smoothing = std::clamp(note.tone, 0.02f, 1.f);
    float frequency = note.frequency, decay = 1, phase = 0, filtered = 0;
    for (long i = 0; i < count; ++i, frequency *= slideStep, decay *= decayStep) {
        long at = first + i;
        if (loop) at %= size;
        if (at < 0 || at >= size) continue;
        const float t = float(i) / Track::kRate;
        float f = frequency;
        if (note.wobble > 0) f *= 1 + note.wobble * SineCycle(Fraction(note.wobbleHz * t));
        phase += f / Track::kRate;
        if (phase >= 1) phase -= std::floor(phase);
        filtered += (WaveAt(note.wave, phase, noise) - filtered) * smoothing;
        float level = Edges(note, t) * decay * note.volume;
        if (note.tremoloHz > 0) level *= 0.65f + 0.35f * SineCycle(Fraction(note.tremoloHz * t));
        samples[size_t(at)] += filtered * level;
    }
}

}  // namespace

Track::Track(float seconds, bool loop, uint32_t seed)
    : count_(size_t(std::lround(seconds * kRate))), loop_(loop), seed_(seed) {}

std::vector<float> Track::Mix() const {
    std::vector<float> samples(count_, 0.f);
    Dice noise(seed_);
    for (const Note& note : notes_) MixNote(samples, loop_, noise, note);
    return samples;
}

AudioClipRef Track::ToClip(std::string name, float peak) const {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kRate;
    clip->pendingCount = count_;
    clip->synthesise = [track = *this, peak](std::vector<int16_t>& out) {
        const std::vector<float> mixed = track.Mix();
        float loudest = 0;
        for (const float s : mixed) loudest = std::max(loudest, std::abs(s));
        const float gain = loudest > 0 ? peak * 32767.f / loudest : 0.f;
        out.reserve(mixed.size());
        for (const float s : mixed) out.push_back(int16_t(std::clamp(std::lround(s * gain), -32767L, 32767L)));
    };
    return clip;
}

float Pitch(float semitonesFromA4) { return 440.f * std::pow(2.f, semitonesFromA4 / 12.f); }

}  // namespace wl::art
