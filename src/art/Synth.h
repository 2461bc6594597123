#pragma once
#include <string>
#include <vector>

#include "art/Dice.h"
#include "platform/core/Sprite.h"

// A small synthesiser for the game's sounds: notes of simple waves with envelopes, mixed into
// a mono buffer and scaled to a peak level.
namespace wl::art {

/// Waveforms of a note.
enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// One sound event in a track.
struct Note {
    float start = 0;        // seconds
    float length = 0.1f;    // seconds, release included
    float frequency = 440;  // Hz at the start
    float slideTo = 0;      // Hz at the end, 0 for a steady pitch (the slide is exponential)
    float volume = 1;
    Wave wave = Wave::Sine;
    float attack = 0.005f;  // seconds of fade-in
    float decay = 0;        // exponential fall per second, 0 to hold
    float release = 0.02f;  // seconds of fade-out at the end, against clicks
    float tone = 1;         // 1 = bright; lower values pass the note through a gentle low-pass
    float wobbleHz = 0;     // vibrato rate
    float wobble = 0;       // vibrato depth as a fraction of the pitch
    float tremoloHz = 0;    // volume flutter rate (the bleat of a sheep)
};

/// A mono buffer at 22050 Hz that notes are mixed into. The notes are kept and mixed when the
/// clip's samples are first asked for, so a clip that is never heard costs next to nothing.
class Track {
public:
    static constexpr int kRate = 22050;

    /// A silent track of the given length; a looping track wraps note tails to its start so
    /// that it repeats without a seam.
    explicit Track(float seconds, bool loop = false, uint32_t seed = 1);

    /// Mixes a note in (at the clip's first use).
    void Add(const Note& note) { notes_.push_back(note); }
    /// The finished clip, scaled so its loudest sample reaches `peak` (0 … 1) of full scale.
    AudioClipRef ToClip(std::string name, float peak) const;

private:
    /// The notes mixed into a buffer of `count_` samples, in the order they were added.
    std::vector<float> Mix() const;
    size_t count_;
    bool loop_;
    uint32_t seed_;
    std::vector<Note> notes_;
};

/// The frequency of a note given in semitones from A4 (440 Hz).
float Pitch(float semitonesFromA4);

}  // namespace wl::art
