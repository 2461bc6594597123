/*
 * Builds the game's sounds from lists of notes instead of recorded files. Each public function
 * hands a name and a recipe to one cache helper; the recipe fills a track with notes and turns it
 * into a clip. Turning it into a clip copies the track, so notes have to be added before that, and
 * the actual mixing waits until the samples are asked for. Volumes inside a recipe only balance
 * its notes against each other, because the finished mix is scaled to a fixed peak.
 */
#include "art/Sounds.h"

#include <functional>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "art/Cache.h"
#include "art/Synth.h"

namespace wl::art {
namespace {

// Semitones from A4 of the notes used below.
constexpr float kC4 = -9, kD4 = -7, kE4 = -5, kF4 = -4, kG4 = -2, kA4 = 0, kB4 = 2;
// Twelve steps make an octave, so kC6 is kC5 + 12 = 15, and recipes add or subtract 12 to shift a
// note by an octave.
constexpr float kC5 = 3, kD5 = 5, kE5 = 7, kG5 = 10, kA5 = 12, kB5 = 14;
constexpr float kC6 = 15, kE6 = 19, kG6 = 22, kC7 = 27;

// The loudest sample of an effect lands here whatever its notes add up to: 0.8 × 32767 is about
// 26214. Doubling all volumes in a recipe therefore changes nothing; to make effects louder,
// change this.
constexpr float kEffectPeak = 0.8f;
constexpr float kMusicPeak = 0.45f;  // under the effects

// The key is built from the name alone, so each clip needs its own. Recipes repeat the name in
// ToClip, which stores it in the clip; keep the two the same.
AudioClipRef Clip(const std::string& name, const std::function<AudioClipRef()>& make) {
    return Cached<AudioClip>("clip/" + name, make);
}

// A struck bell: a few inharmonic partials that die away at different speeds.
void Bell(Track& track, float start, float semitones, float volume, float length) {
    const float f = Pitch(semitones);
    // The higher a partial, the faster it fades: after 0.25 s the lowest is at e^-1, about 37 %,
    // and the highest at e^-2.75, about 6 %. The entries must all have the same tuple type, so
    // writing 4 for 4.f in one of them does not compile.
    for (const auto& [ratio, share, decay] :
         {std::tuple{1.f, 1.f, 4.f}, std::tuple{2.76f, 0.4f, 7.f}, std::tuple{5.4f, 0.2f, 11.f}}) {
        // Designated initialisers must follow the order of the fields in Note; fields left out
        // keep their defaults there, such as a 0.02 s release.
        track.Add({.start = start,
                   .length = length,
                   .frequency = f * ratio,
                   .volume = volume * share,
                   .attack = 0.002f,
                   .decay = decay});
    }
}

}  // namespace

AudioClipRef ClipSheepStart() {
    return Clip("sheepStart", [] {
        Track track(0.5f);
        // A quick upward chirp that overlaps the start of the bleat by 0.02 s, so there is no gap
        // between them.
        track.Add({.length = 0.05f, .frequency = 200, .slideTo = 420, .volume = 0.4f});
        // The bleat is layered: one voice slides from 430 to 340 Hz, a quieter one an octave lower
        // from 215 to 170 Hz.
        for (const auto& [octave, volume] : {std::pair{1.f, 1.f}, std::pair{0.5f, 0.45f}}) {
            track.Add({.start = 0.03f,
                       .length = 0.44f,
                       .frequency = 430 * octave,
                       .slideTo = 340 * octave,
                       .volume = volume,
                       .wave = Wave::Saw,
                       .attack = 0.03f,
                       .release = 0.12f,
                       .tone = 0.3f,
                       .wobbleHz = 6,
                       .wobble = 0.02f,
                       .tremoloHz = 27});
        }
        return track.ToClip("sheepStart", kEffectPeak);
    });
}

AudioClipRef ClipHit() {
    return Clip("hit", [] {
        // The third argument seeds the noise generator. It matters only to recipes with a noise
        // note; the others leave it at its default.
        Track track(0.2f, false, 2);
        track.Add({.length = 0.19f, .frequency = 150, .slideTo = 55, .attack = 0.002f, .decay = 16});
        // Noise ignores the frequency, so its colour comes from tone alone: at 0.08 the filter
        // moves just 8 % of the way to each new sample, which leaves a dull thump.
        track.Add({.length = 0.07f, .volume = 0.5f, .wave = Wave::Noise, .attack = 0.001f, .decay = 40, .tone = 0.08f});
        return track.ToClip("hit", kEffectPeak);
    });
}

AudioClipRef ClipSuper() {
    return Clip("super", [] {
        Track track(0.75f);
        const float notes[] = {kC6, kE6, kG6, kC7};
        // Notes start 0.07 s apart but last 0.3 s, so they ring over one another.
        for (int i = 0; i < 4; ++i) {
            const float start = 0.07f * float(i);
            track.Add({.start = start,
                       .length = 0.3f,
                       .frequency = Pitch(notes[i]),
                       .volume = 0.6f,
                       .wave = Wave::Square,
                       .decay = 7,
                       .tone = 0.45f});
            track.Add({.start = start, .length = 0.4f, .frequency = Pitch(notes[i] + 12), .volume = 0.25f, .decay = 6});
        }
        // Starts at 4 × 0.07 s, where a fifth note would fall, and ends at 0.73 s, just inside the
        // track. Samples past the end of a track that does not loop are dropped.
        Bell(track, 0.28f, kC7 + 12, 0.3f, 0.45f);
        return track.ToClip("super", kEffectPeak);
    });
}

AudioClipRef ClipSheepReady() {
    return Clip("sheepReady", [] {
        Track track(0.5f);
        track.Add({.length = 0.5f, .frequency = Pitch(kE6), .attack = 0.002f, .decay = 7});
        // The octave above dies away faster than the main note, so the ding starts bright and
        // turns mellow.
        track.Add({.length = 0.35f, .frequency = Pitch(kE6 + 12), .volume = 0.3f, .attack = 0.002f, .decay = 11});
        return track.ToClip("sheepReady", kEffectPeak);
    });
}

AudioClipRef ClipLifeHunting() {
    return Clip("lifeHunting", [] {
        Track track(0.3f, false, 3);
        // The slide is exponential, so halfway through the pitch is √(330 × 110), about 191 Hz,
        // and not the 220 Hz of a straight line.
        track.Add({.length = 0.24f,
                   .frequency = 330,
                   .slideTo = 110,
                   .wave = Wave::Square,
                   .attack = 0.002f,
                   .decay = 9,
                   .tone = 0.35f});
        track.Add({.length = 0.16f, .frequency = 90, .volume = 0.8f, .decay = 14});
        track.Add({.length = 0.05f, .volume = 0.4f, .wave = Wave::Noise, .attack = 0.001f, .decay = 50, .tone = 0.2f});
        return track.ToClip("lifeHunting", kEffectPeak);
    });
}

AudioClipRef ClipLoose() {
    return Clip("loose", [] {
        Track track(1.7f);
        // Four neighbouring semitones, -2, -3, -4 and -5; the second has no constant of its own.
        const float notes[] = {kG4, kG4 - 1, kF4, kE4};
        for (int i = 0; i < 4; ++i) {
            const bool last = i == 3;
            // The first three notes leave a gap of 0.02 s before the next. Only the last is held
            // and has vibrato, since a wobble of 0 switches it off whatever wobbleHz says.
            track.Add({.start = 0.32f * float(i),
                       .length = last ? 0.75f : 0.3f,
                       .frequency = Pitch(notes[i]),
                       .wave = Wave::Triangle,
                       .attack = 0.02f,
                       .release = last ? 0.3f : 0.05f,
                       .wobbleHz = 5,
                       .wobble = last ? 0.015f : 0.f});
        }
        // A low C, about 131 Hz, that enters together with the last note of the line.
        track.Add({.start = 0.96f,
                   .length = 0.7f,
                   .frequency = Pitch(kC4 - 12),
                   .volume = 0.4f,
                   .attack = 0.05f,
                   .release = 0.3f});
        return track.ToClip("loose", kEffectPeak);
    });
}

AudioClipRef ClipWin() {
    return Clip("win", [] {
        Track track(1.5f);
        // Start in seconds, semitones from A4, length in seconds.
        const std::tuple<float, float, float> line[] = {{0.f, kG4, 0.12f},   {0.12f, kC5, 0.12f}, {0.24f, kE5, 0.12f},
                                                        {0.36f, kG5, 0.24f}, {0.62f, kE5, 0.1f},  {0.74f, kG5, 0.7f}};
        for (const auto& [start, note, length] : line) {
            track.Add({.start = start,
                       .length = length,
                       .frequency = Pitch(note),
                       .volume = 0.55f,
                       .wave = Wave::Square,
                       .release = 0.04f,
                       .tone = 0.4f});
        }
        // The chord comes in with the final melody note at 0.74 s and outlasts it by 0.04 s. Move
        // both starts together.
        for (const float note : {kC5, kE5, kG5, kC6}) {
            track.Add({.start = 0.74f,
                       .length = 0.74f,
                       .frequency = Pitch(note),
                       .volume = 0.3f,
                       .attack = 0.02f,
                       .release = 0.35f});
        }
        return track.ToClip("win", kEffectPeak);
    });
}

AudioClipRef ClipClick() {
    return Clip("click", [] {
        Track track(0.05f, false, 4);
        track.Add(
            {.length = 0.035f, .frequency = 1800, .slideTo = 900, .attack = 0.001f, .decay = 80, .release = 0.005f});
        // The short release is needed here: with the default 0.02 s, longer than the note itself,
        // the fade-out would already hold it to 0.012 / 0.02 = 60 % at its start.
        track.Add(
            {.length = 0.012f, .volume = 0.3f, .wave = Wave::Noise, .attack = 0.001f, .release = 0.005f, .tone = 0.6f});
        return track.ToClip("click", kEffectPeak);
    });
}

AudioClipRef ClipError() {
    return Clip("error", [] {
        Track track(0.38f);
        for (const auto& [start, pitch] : {std::pair{0.f, 150.f}, std::pair{0.19f, 118.f}}) {
            track.Add({.start = start,
                       .length = 0.16f,
                       .frequency = pitch,
                       .wave = Wave::Square,
                       .release = 0.03f,
                       .tone = 0.5f});
            // Detuned by 2 % against the square wave: 153 against 150 Hz beat about three times a
            // second, which roughens the buzz.
            track.Add({.start = start,
                       .length = 0.16f,
                       .frequency = pitch * 1.02f,
                       .volume = 0.6f,
                       .wave = Wave::Saw,
                       .release = 0.03f,
                       .tone = 0.5f});
        }
        return track.ToClip("error", kEffectPeak);
    });
}

AudioClipRef ClipReward() {
    return Clip("reward", [] {
        Track track(0.75f);
        for (int i = 0; i < 3; ++i) {
            // Each repeat is quieter than the one before: 1, 0.8, 0.6.
            const float start = 0.2f * float(i), volume = 1.f - 0.2f * float(i);
            track.Add({.start = start,
                       .length = 0.08f,
                       .frequency = Pitch(kB5),
                       .volume = volume * 0.6f,
                       .wave = Wave::Square,
                       .release = 0.01f,
                       .tone = 0.55f});
            // Starts 0.01 s before the first note ends, exactly as long as that note's release, so
            // the two cross over without a gap.
            track.Add({.start = start + 0.07f,
                       .length = 0.25f,
                       .frequency = Pitch(kE6),
                       .volume = volume * 0.6f,
                       .wave = Wave::Square,
                       .decay = 9,
                       .tone = 0.55f});
        }
        return track.ToClip("reward", kEffectPeak);
    });
}

AudioClipRef ClipMilestone() {
    return Clip("milestone", [] {
        Track track(1.1f);
        const float notes[] = {kC6, kG6, kC7};
        // Each bell starts 0.12 s later and is 0.12 s shorter, so all three end together at 1.1 s,
        // the length of the track.
        for (int i = 0; i < 3; ++i)
            Bell(track, 0.12f * float(i), notes[i], 1.f - 0.15f * float(i), 1.1f - 0.12f * float(i));
        return track.ToClip("milestone", kEffectPeak);
    });
}

AudioClipRef ClipCountDown() {
    return Clip("countDown", [] {
        // One tick at the start of a one-second loop: looped, it ticks once a second.
        Track track(1.f, true, 5);
        track.Add({.length = 0.06f, .frequency = 1250, .slideTo = 1100, .attack = 0.001f, .decay = 60});
        // About an octave below the main tick, to give it body.
        track.Add(
            {.length = 0.05f, .frequency = 620, .volume = 0.5f, .wave = Wave::Triangle, .attack = 0.001f, .decay = 50});
        track.Add(
            {.length = 0.02f, .volume = 0.25f, .wave = Wave::Noise, .attack = 0.001f, .release = 0.01f, .tone = 0.5f});
        return track.ToClip("countDown", kEffectPeak);
    });
}

AudioClipRef ClipAfterMatch() {
    return Clip("afterMatch", [] {
        Track track(0.9f);
        track.Add({.length = 0.1f, .frequency = Pitch(kG5), .volume = 0.7f, .wave = Wave::Triangle, .release = 0.02f});
        track.Add({.start = 0.1f,
                   .length = 0.12f,
                   .frequency = Pitch(kC6),
                   .volume = 0.7f,
                   .wave = Wave::Triangle,
                   .release = 0.02f});
        // The chord follows the two pick-up notes without a pause, as the second ends at 0.1 +
        // 0.12 = 0.22 s. The bell below starts at the same moment.
        for (const float note : {kC6, kE6, kG6}) {
            track.Add({.start = 0.22f,
                       .length = 0.65f,
                       .frequency = Pitch(note),
                       .volume = 0.4f,
                       .decay = 3,
                       .release = 0.2f});
        }
        Bell(track, 0.22f, kC7, 0.35f, 0.6f);
        return track.ToClip("afterMatch", kEffectPeak);
    });
}

AudioClipRef ClipBackgroundMusic() {
    return Clip("backgroundMusic", [] {
        // Four bars at 120 beats a minute, C - Am - F - G, looping: the last bar leads back to
        // the first, and note tails wrap round to the start.
        constexpr float kBeat = 0.5f;
        // 16 beats of 0.5 s make 8 s, or 176400 samples.
        Track track(16 * kBeat, true, 6);
        // One bass root per bar, in the same order as the chords below. In the first two bars it
        // lies an octave under the chord's lowest note; in the last two it is that same note.
        const float roots[] = {kC4 - 12, kA4 - 24, kF4 - 12, kG4 - 12};
        const float chords[4][3] = {
            {kC4, kE4, kG4}, {kA4 - 12, kC4, kE4}, {kF4 - 12, kA4 - 12, kC4}, {kG4 - 12, kB4 - 12, kD4}};
        for (int bar = 0; bar < 4; ++bar) {
            const float start = 4 * kBeat * float(bar);
            for (const float beat : {0.f, 2.f}) {
                // The third beat plays the fifth, 7 semitones above the root.
                const float note = roots[bar] + (beat > 0 ? 7.f : 0.f);
                track.Add({.start = start + beat * kBeat,
                           .length = 0.9f,
                           .frequency = Pitch(note),
                           .volume = 0.5f,
                           .wave = Wave::Triangle,
                           .decay = 3,
                           .release = 0.1f});
            }
            for (const float note : chords[bar]) {
                // Each chord runs 0.3 s into the next bar and fades while the new one swells. The
                // last ends at 8.3 s, so its tail sounds over the first 0.3 s of the loop.
                track.Add({.start = start,
                           .length = 4 * kBeat + 0.3f,
                           .frequency = Pitch(note),
                           .volume = 0.1f,
                           .attack = 0.25f,
                           .release = 0.5f});
            }
            for (int beat = 0; beat < 4; ++beat) {
                // Soft noise ticks halfway between the beats, the first at 0.25 s.
                track.Add({.start = start + (float(beat) + 0.5f) * kBeat,
                           .length = 0.05f,
                           .volume = 0.05f,
                           .wave = Wave::Noise,
                           .attack = 0.002f,
                           .decay = 50,
                           .tone = 0.6f});
            }
        }
        // Start in beats, semitones from A4, length in beats. Each entry starts where the previous
        // one ends, and the last fills beats 14 to 16; keep the sum at 16 when editing, or the
        // tune gets a hole or an overlap.
        const std::tuple<float, float, float> melody[] = {
            {0, kE5, 1},  {1, kG5, 1},     {2, kA5, 0.5f},     {2.5f, kG5, 0.5f}, {3, kE5, 1},     {4, kC5, 1},
            {5, kE5, 1},  {6, kD5, 2},     {8, kC5, 1},        {9, kD5, 1},       {10, kE5, 0.5f}, {10.5f, kG5, 0.5f},
            {11, kA5, 1}, {12, kG5, 1.5f}, {13.5f, kE5, 0.5f}, {14, kD5, 2}};
        for (const auto& [beat, note, beats] : melody) {
            // The extra 0.25 s lets a note fade under its successor: its 0.15 s release begins 0.1
            // s after the next note starts.
            const float start = beat * kBeat, length = beats * kBeat + 0.25f;
            track.Add({.start = start,
                       .length = length,
                       .frequency = Pitch(note),
                       .volume = 0.35f,
                       .wave = Wave::Triangle,
                       .attack = 0.01f,
                       .decay = 2.5f,
                       .release = 0.15f});
            // A faint octave above that decays faster than the melody note, so it colours mainly
            // the onset.
            track.Add({.start = start,
                       .length = length,
                       .frequency = Pitch(note + 12),
                       .volume = 0.07f,
                       .attack = 0.01f,
                       .decay = 4,
                       .release = 0.15f});
        }
        return track.ToClip("backgroundMusic", kMusicPeak);
    });
}

}  // namespace wl::art
