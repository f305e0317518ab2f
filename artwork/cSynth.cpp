/*
 * Renders notes, clinks and noise additively into a float buffer whose length is fixed at
 * construction, then normalises it in finish. Each call turns its start and end times into sample
 * indices clamped to the buffer, so sounds that ring past the end are cut off there. Steady
 * partials come from a recurrence oscillator, and vibrato partials come from std::sin on an
 * accumulated phase. noise draws on the seeded generator, so the order of calls decides the
 * samples. finish only rescales what was added before it.
 */
#include "cSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace

//                                 ratios                       levels                        atk    decay  rel   vib
const cSynth::Timbre cSynth::kBell{{1, 2.0, 3.0, 4.2, 5.4, 6.8}, {1, 0.5, 0.28, 0.16, 0.08, 0.04}, 0.003, 0.45, 0.05, 0};
const cSynth::Timbre cSynth::kGlass{{1, 3.0, 5.0, 0, 0, 0}, {1, 0.25, 0.08, 0, 0, 0}, 0.004, 0.6, 0.06, 0};
const cSynth::Timbre cSynth::kMarimba{{1, 4.0, 10.0, 0, 0, 0}, {1, 0.35, 0.08, 0, 0, 0}, 0.002, 0.22, 0.04, 0};
const cSynth::Timbre cSynth::kPluck{{1, 2, 3, 4, 5, 6}, {1, 0.5, 0.33, 0.25, 0.2, 0.16}, 0.002, 0.3, 0.05, 0};
// The organ and both brasses have decay 0, so their partials hold until the release. They are also
// the only timbres with vibrato, so they take the std::sin path in note.
const cSynth::Timbre cSynth::kOrgan{{1, 2, 3, 4, 6, 0}, {1, 0.55, 0.3, 0.22, 0.1, 0}, 0.02, 0, 0.08, 0.002};
const cSynth::Timbre cSynth::kBrass{{1, 2, 3, 4, 5, 6}, {1, 0.75, 0.55, 0.38, 0.24, 0.14}, 0.03, 0, 0.07, 0.004};
const cSynth::Timbre cSynth::kBrightBrass{{1, 2, 3, 4, 5, 6}, {1, 0.9, 0.8, 0.62, 0.45, 0.33}, 0.02, 0, 0.06, 0.006};
const cSynth::Timbre cSynth::kSoftSine{{1, 2, 0, 0, 0, 0}, {1, 0.12, 0, 0, 0, 0}, 0.008, 0.12, 0.04, 0};
const cSynth::Timbre cSynth::kWood{{1, 2.76, 5.4, 0, 0, 0}, {1, 0.3, 0.1, 0, 0, 0}, 0.002, 0.07, 0.03, 0};

// The length rounds up: 0.1 s gives 2205 samples. Only finish changes the length afterwards, and
// only downward.
cSynth::cSynth(double seconds, std::uint32_t seed)
    : m_samples(std::size_t(std::ceil(seconds * kSampleRate)), 0.0f), m_random(seed)
{
}

double cSynth::midiToHz(double note)
{
    // Equal temperament on MIDI note numbers: 69 gives 440 Hz, 81 gives 880 Hz and 60 gives about
    // 261.6 Hz.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

std::size_t cSynth::index(double seconds) const
{
    // Rounds to the nearest sample and clamps to [0, size], so negative times map to 0 and late
    // times map to size. Every loop from one index to another therefore stays inside the buffer.
    return std::min(m_samples.size(), std::size_t(std::max(0.0, std::round(seconds * kSampleRate))));
}

double cSynth::random()
{
    // 24 bits of the generator, the same on every platform.
    return double(m_random() >> 8) / double(1u << 24);
}

namespace {

// A sine by the two-term recurrence sin((n+1)w) = 2 cos(w) sin(nw) - sin((n-1)w):
// one multiply per sample instead of a call of std::sin.
class Oscillator {
public:
    // Starts with sin(0) as the current value and sin(-w) as the previous one, so successive
    // next() calls return sin(n w) for n = 0, 1, 2 and so on.
    explicit Oscillator(double hz)
        : m_twoCos(2.0 * std::cos(kTwoPi * hz / cSynth::kSampleRate)), m_prev(-std::sin(kTwoPi * hz / cSynth::kSampleRate))
    {
    }
    double next()
    {
        const double out = m_cur;
        const double following = m_twoCos * m_cur - m_prev;
        m_prev = m_cur;
        m_cur = following;
        return out;
    }

private:
    double m_twoCos;
    double m_prev;
    double m_cur = 0.0;
};

}  // namespace

// Each partial is added in its own pass with its own oscillator and envelope. The envelope rises
// linearly over the attack and then falls by a fixed factor per sample. After duration it is also
// scaled by a linear ramp that reaches zero after release seconds, which is where end lies.
void cSynth::note(double start, double duration, double hz, double amplitude, const Timbre& timbre)
{
    const std::size_t first = index(start);
    const std::size_t end = index(start + duration + timbre.release);
    const double nyquist = kSampleRate / 2.0;
    // A zero attack gives 0 here, so the n < attackEnd test never holds and the envelope starts at
    // full level without a division by zero.
    const std::size_t attackEnd = std::size_t(timbre.attack * kSampleRate);
    const std::size_t releaseStart = std::size_t(duration * kSampleRate);
    const double releaseSamples = std::max(1.0, timbre.release * kSampleRate);
    // Stops at the first zero level, so kGlass plays three partials.
    for (std::size_t k = 0; k < timbre.level.size() && timbre.level[k] > 0; ++k) {
        const double f = hz * timbre.ratio[k];
        // This is a break, so later partials go too. At 2000 Hz, kBell keeps ratio 4.2 (8400 Hz)
        // but stops at 5.4 (10800 Hz), which is above 9922.5 Hz.
        if (f >= nyquist * 0.9)
            break;
        // Higher partials fade sooner, as on struck and plucked things.
        const double decay = timbre.decay > 0 ? timbre.decay / (1.0 + 0.6 * double(k)) : 0.0;
        // This is the per-sample factor for a 1/e fall. For kBell's second partial the decay is
        // 0.45 / 1.6 ≈ 0.28 s, so the factor is exp(-1 / (0.28 · 22050)). A zero decay gives 1,
        // which holds the level.
        const double fall = decay > 0 ? std::exp(-1.0 / (decay * kSampleRate)) : 1.0;
        const double level = amplitude * timbre.level[k];
        Oscillator steady(f);
        double phase = 0;
        double held = 1.0;
        for (std::size_t i = first; i < end; ++i) {
            const std::size_t n = i - first;
            // held is read before it is multiplied, so the first sample after the attack is at
            // full level.
            double env = n < attackEnd ? double(n) / double(attackEnd) : held;
            if (n >= attackEnd)
                held *= fall;
            if (n > releaseStart)
                env *= std::max(0.0, 1.0 - double(n - releaseStart) / releaseSamples);
            double wave;
            if (timbre.vibrato > 0) {
                const double t = double(n) / kSampleRate;
                phase += kTwoPi * f * (1.0 + timbre.vibrato * std::sin(kTwoPi * 5.5 * t)) / kSampleRate;
                wave = std::sin(phase);
            } else {
                wave = steady.next();
            }
            // Adds rather than writes, so overlapping notes sum and may exceed 1 until finish
            // scales them.
            m_samples[i] += float(level * env * wave);
        }
    }
}

void cSynth::clink(double start, double hz, double amplitude)
{
    // Partials of a small metal disc, each with its own short ring.
    static constexpr std::array<double, 4> ratio{1.0, 1.59, 2.14, 2.65};
    static constexpr std::array<double, 4> level{1.0, 0.7, 0.5, 0.35};
    const std::size_t first = index(start);
    const std::size_t end = index(start + 0.25);
    const double attack = 0.0008 * kSampleRate;
    for (std::size_t k = 0; k < ratio.size(); ++k) {
        const double f = hz * ratio[k];
        // This is continue, not break: each partial is tested on its own against 9922.5 Hz.
        if (f >= kSampleRate * 0.45)
            continue;
        // The ring time is 60 ms divided by 1, 1.4, 1.8 and 2.2, so the fourth partial falls by
        // 1/e in about 27 ms.
        const double fall = std::exp(-1.0 / (0.06 / (1.0 + 0.4 * double(k)) * kSampleRate));
        Oscillator ring(f);
        double env = 1.0;
        for (std::size_t i = first; i < end; ++i) {
            const double n = double(i - first);
            m_samples[i] += float(amplitude * level[k] * std::min(1.0, n / attack) * env * ring.next());
            env *= fall;
        }
    }
    noise(start, 0.01, amplitude * 0.4, 0.003, 1.0);
}

void cSynth::noise(double start, double duration, double amplitude, double decay, double brightness)
{
    const std::size_t first = index(start);
    const std::size_t end = index(start + duration);
    double smooth = 0;
    // This is a one-pole low-pass. Brightness 1 gives keep 0, which is raw white noise, while 0.1
    // keeps 90% of the previous value. The clamp bounds keep to [0, 0.98].
    const double keep = 1.0 - std::clamp(brightness, 0.02, 1.0);
    for (std::size_t i = first; i < end; ++i) {
        const double t = double(i - first) / kSampleRate;
        smooth = keep * smooth + (1.0 - keep) * (random() * 2.0 - 1.0);
        m_samples[i] += float(amplitude * std::exp(-t / decay) * smooth);
    }
}

void cSynth::finish(double peak)
{
    // Trim what stays below hearing at the end.
    std::size_t end = m_samples.size();
    float loudest = 0;
    for (float s : m_samples)
        loudest = std::max(loudest, std::abs(s));
    // A silent buffer is left as it is, which also avoids dividing by zero below.
    if (loudest <= 0)
        return;
    // Anything under 0.05% of the peak counts as silence. The end > 1 test in the loop keeps at
    // least one sample.
    const float floor = loudest * 0.0005f;
    while (end > 1 && std::abs(m_samples[end - 1]) < floor)
        --end;
    m_samples.resize(end);

    const float gain = float(peak) / loudest;
    // The fade is the shorter of a quarter of the buffer and 1/16 s (1378 samples).
    const std::size_t fade = std::min(m_samples.size() / 4, std::size_t(kSampleRate / 16));
    for (std::size_t i = 0; i < m_samples.size(); ++i) {
        m_samples[i] *= gain;
        const std::size_t left = m_samples.size() - i;
        // left runs from fade down to 1, so the last sample is scaled by 1/fade rather than 0.
        if (left <= fade)
            m_samples[i] *= float(left) / float(fade);
    }
}
