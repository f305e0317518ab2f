#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

// A mono sample buffer and the few instruments the game's sounds are made
// of: additive tones with an envelope, metallic clinks and filtered noise.
// All randomness comes from a generator seeded by the caller, so the same
// recipe always gives the same samples.
class cSynth {
public:
    static constexpr int kSampleRate = 22050;

    struct Timbre {
        std::array<double, 6> ratio;      // frequency of each partial, times the note's
        std::array<double, 6> level;      // its amplitude; 0 ends the list
        double attack;                    // seconds to full level
        double decay;                     // seconds per 1/e fall after the attack; 0 holds
        double release;                   // seconds to silence at the note's end
        double vibrato;                   // depth as a fraction of the frequency (5.5 Hz)
    };

    // Timbres shared by the recipes.
    static const Timbre kBell;
    static const Timbre kGlass;
    static const Timbre kMarimba;
    static const Timbre kPluck;
    static const Timbre kOrgan;
    static const Timbre kBrass;
    static const Timbre kBrightBrass;
    static const Timbre kSoftSine;
    static const Timbre kWood;

    cSynth(double seconds, std::uint32_t seed);

    static double midiToHz(double note);

    // A note of a timbre from start for duration seconds (its release and
    // decay may ring past the duration, up to the buffer's end).
    void note(double start, double duration, double hz, double amplitude, const Timbre& timbre);

    // A coin's clink: a short burst of inharmonic partials around hz.
    void clink(double start, double hz, double amplitude);

    // Noise with an exponential fall, smoothed to take the edge off when
    // brightness is low (0..1).
    void noise(double start, double duration, double amplitude, double decay, double brightness);

    // A uniform number in [0, 1) from the buffer's own generator.
    double random();

    // Trims trailing silence, scales the buffer to the given peak and fades
    // out its last moments, so that a cut ring does not click.
    void finish(double peak);

    const std::vector<float>& samples() const { return m_samples; }

private:
    std::size_t index(double seconds) const;

    std::vector<float> m_samples;
    std::mt19937 m_random;
};
