/*
 * Composes each game sound from note figures, chords, noise bursts and clinks played into a
 * cSynth, then returns its samples. Each category has a recipe that picks root key, voice, tempo
 * and figure from the sound's number by remainders, so neighbouring numbers sound different. Each
 * synth is seeded with a base for its category plus the number. make sends a category name to its
 * recipe, and writeAll renders every number of every catalogued category to a WAV file under
 * Sounds/.
 */
#include "cSoundArtist.h"

#include "cSynth.h"
#include "cWaveWriter.h"
#include "evaluation/SoundCatalogue.h"

#include <QString>

#include <array>
#include <cmath>
#include <string>
#include <stdexcept>
#include <utility>

namespace {

using Samples = cSoundArtist::Samples;

// One note of a figure: its pitch relative to the figure's root and its length in beats.
struct Step {
    int semitones;  // above the root
    int beats;
};
using Figure = std::vector<Step>;

// A key for file i that moves round the circle of fifths (or fourths), kept
// within a tritone of the home note.
int key(int home, int i, int interval)
{
    // For example, with interval 7, i = 3 gives 21 % 12 = 9, which is above 6, so the key sits 3
    // semitones below home; i = 1 gives 7, so 5 below.
    const int offset = (i * interval) % 12;
    return home + (offset > 6 ? offset - 12 : offset);
}

// Plays a figure from start and returns the time it ends.
double play(cSynth& synth, double start, double beat, int root, const Figure& figure, double amplitude,
            const cSynth::Timbre& timbre, double ringFactor = 1.0)
{
    // Each note except the last is cut to 90% of its slot, leaving a slight gap. The last rings
    // for its slot times ringFactor and may run past the returned end time.
    double t = start;
    for (std::size_t n = 0; n < figure.size(); ++n) {
        const double length = beat * figure[n].beats;
        const bool last = n + 1 == figure.size();
        synth.note(t, last ? length * ringFactor : length * 0.9, cSynth::midiToHz(root + figure[n].semitones), amplitude,
                   timbre);
        t += length;
    }
    return t;
}

void chord(cSynth& synth, double start, double length, int root, std::initializer_list<int> notes, double amplitude,
           const cSynth::Timbre& timbre)
{
    // All the notes start together; offsets may be negative, so -12 adds the octave below the
    // root.
    for (int n : notes)
        synth.note(start, length, cSynth::midiToHz(root + n), amplitude, timbre);
}

void drumRoll(cSynth& synth, double start, double length, double amplitude)
{
    // A hit every 45 ms, each 50 ms long so they overlap, rising from 40% to full amplitude across
    // the roll.
    for (double t = 0; t < length; t += 0.045)
        synth.noise(start + t, 0.05, amplitude * (0.4 + 0.6 * t / length), 0.018, 0.2);
}

void coinShower(cSynth& synth, double start, double span, int coins, double centreHz, double amplitude)
{
    for (int c = 0; c < coins; ++c) {
        // Denser at first, thinning out as the pile settles.
        const double u = (c + synth.random() * 0.8) / coins;
        const double t = start + span * std::pow(u, 1.5);
        const double hz = centreHz * (0.8 + 0.45 * synth.random());
        synth.clink(t, hz, amplitude * (0.55 + 0.45 * synth.random()) * (1.0 - 0.4 * u));
    }
}

}  // namespace

Samples cSoundArtist::startup(int number)
{
    // Numbers start at 1. Figure, voice and tempo are picked by remainders of 7, 5 and 4, so their
    // combination repeats only every 140 numbers.
    const int i = number - 1;
    static const std::array<Figure, 7> greetings{{
        {{0, 1}, {4, 1}, {7, 1}, {12, 1}},
        {{0, 1}, {7, 1}, {12, 1}, {16, 1}},
        {{0, 1}, {2, 1}, {4, 1}, {7, 1}, {9, 1}, {12, 1}},
        {{7, 1}, {0, 1}, {4, 1}, {7, 1}, {12, 1}},
        {{0, 1}, {4, 1}, {7, 1}, {11, 1}, {12, 1}},
        {{0, 2}, {12, 1}, {7, 1}, {16, 1}},
        {{0, 1}, {5, 1}, {9, 1}, {12, 1}},
    }};
    static const std::array<const cSynth::Timbre*, 5> voices{&cSynth::kBell, &cSynth::kMarimba, &cSynth::kOrgan,
                                                             &cSynth::kPluck, &cSynth::kGlass};
    // Home note 62 moved by fifths: number 2 has i = 1, offset 7, which is above 6, so its root is
    // 57.
    const int root = key(62, i, 7);
    const cSynth::Timbre& voice = *voices[std::size_t(i % 5)];
    const double beat = 0.09 + 0.015 * (i % 4);
    cSynth synth(2.3, 100u + std::uint32_t(number));
    const double end = play(synth, 0.0, beat, root, greetings[std::size_t(i % 7)], 0.5, voice, 1.0);
    // The closing chord starts where the figure ends and spans from an octave below the root to
    // notes more than an octave above it.
    chord(synth, end, 0.75, root, {-12, 12, 16, 19}, 0.22, voice);
    synth.finish(0.8);
    return synth.samples();
}

Samples cSoundArtist::quitting(int number)
{
    const int i = number - 1;
    static const std::array<Figure, 7> farewells{{
        {{12, 1}, {7, 1}, {4, 1}, {0, 3}},
        {{12, 1}, {9, 1}, {7, 1}, {0, 3}},
        {{16, 1}, {12, 1}, {7, 1}, {0, 3}},
        {{7, 1}, {4, 1}, {2, 1}, {0, 3}},
        {{12, 2}, {7, 1}, {0, 3}},
        {{9, 1}, {7, 1}, {4, 1}, {0, 3}},
        {{12, 1}, {4, 1}, {7, 1}, {0, 3}},
    }};
    static const std::array<const cSynth::Timbre*, 5> voices{&cSynth::kGlass, &cSynth::kPluck, &cSynth::kBell,
                                                             &cSynth::kOrgan, &cSynth::kMarimba};
    // Moves by fourths instead of fifths, from home note 60.
    const int root = key(60, i, 5);
    const cSynth::Timbre& voice = *voices[std::size_t(i % 5)];
    const double beat = 0.11 + 0.01 * (i % 3);
    // The window waits for this sound, so the buffer itself sets the limit.
    cSynth synth(1.3, 200u + std::uint32_t(number));
    const double end = play(synth, 0.0, beat, root, farewells[std::size_t(i % 7)], 0.55, voice, 0.6);
    // Every farewell ends on a 3-beat root, so end - 3 * beat is where that last note starts; the
    // chord under it lasts 60% of it.
    chord(synth, end - 3 * beat, 3 * beat * 0.6, root, {-12, 4, 7}, 0.14, voice);
    synth.finish(0.7);
    return synth.samples();
}

Samples cSoundArtist::bigWin(int number)
{
    const int i = number - 1;
    static const std::array<Figure, 5> fanfares{{
        {{7, 1}, {7, 1}, {7, 1}, {12, 3}, {7, 1}, {12, 1}, {16, 6}},
        {{0, 1}, {4, 1}, {7, 1}, {12, 3}, {7, 1}, {12, 6}},
        {{0, 2}, {0, 1}, {0, 1}, {4, 2}, {4, 1}, {4, 1}, {7, 2}, {12, 6}},
        {{12, 1}, {7, 1}, {4, 1}, {7, 1}, {12, 2}, {16, 2}, {19, 6}},
        {{0, 1}, {7, 1}, {0, 1}, {7, 1}, {12, 2}, {14, 2}, {16, 6}},
    }};
    static const std::array<const cSynth::Timbre*, 3> voices{&cSynth::kBrass, &cSynth::kBrightBrass, &cSynth::kOrgan};
    const int root = key(60, i, 7);
    const Figure& figure = fanfares[std::size_t(i % 5)];
    const cSynth::Timbre& voice = *voices[std::size_t(i % 3)];
    const double beat = 0.085 + 0.01 * (i % 7);
    cSynth synth(3.2, 300u + std::uint32_t(number));

    const double end = play(synth, 0.0, beat, root, figure, 0.45, voice, 1.3);
    // Harmony and bass under the last, long note.
    const double hold = beat * figure.back().beats;
    // end - hold is where the last note starts. The harmony outlasts the note by 30%, matching the
    // ringFactor of 1.3 above.
    chord(synth, end - hold, hold * 1.3, root, {-12, 4, 7}, 0.2, voice);
    // Even indices add bells two octaves up, 70 ms apart; indices 1, 4, 7 and so on add a cymbal.
    if (i % 2 == 0) {
        // A sparkle of bells over the final chord.
        for (int n = 0; n < 6; ++n)
            synth.note(end - hold + n * 0.07, 0.2, cSynth::midiToHz(root + 24 + std::array{0, 4, 7, 12, 16, 19}[std::size_t(n)]),
                       0.16, cSynth::kBell);
    }
    if (i % 3 == 1)
        synth.noise(end - hold, hold + 0.3, 0.07, 0.3, 0.9);  // cymbal
    synth.finish(0.85);
    return synth.samples();
}

Samples cSoundArtist::smallWin(int number)
{
    const int i = number - 1;
    static const std::array<Figure, 5> chimes{{
        {{0, 1}, {4, 2}},
        {{0, 1}, {7, 2}},
        {{0, 1}, {12, 2}},
        {{4, 1}, {7, 1}, {12, 2}},
        {{0, 1}, {4, 1}, {7, 2}},
    }};
    static const std::array<const cSynth::Timbre*, 3> voices{&cSynth::kBell, &cSynth::kGlass, &cSynth::kMarimba};
    // The high home note 78, moved by fourths, puts small wins well above the other cues.
    const int root = key(78, i, 5);
    const double beat = 0.07 + 0.01 * (i % 4);
    cSynth synth(0.9, 400u + std::uint32_t(number));
    play(synth, 0.0, beat, root, chimes[std::size_t(i % 5)], 0.5, *voices[std::size_t(i % 3)], 1.5);
    synth.finish(0.7);
    return synth.samples();
}

Samples cSoundArtist::nothing(int number)
{
    const int i = number - 1;
    static const std::array<Figure, 5> cues{{
        {{0, 2}},
        {{0, 1}, {-3, 2}},
        {{0, 1}, {-2, 2}},
        {{0, 1}, {-5, 2}},
        {{0, 1}, {0, 2}},
    }};
    static const std::array<const cSynth::Timbre*, 3> voices{&cSynth::kSoftSine, &cSynth::kWood, &cSynth::kMarimba};
    const int root = key(55, i, 7);
    const double beat = 0.08 + 0.01 * (i % 7);
    cSynth synth(0.45, 500u + std::uint32_t(number));
    // The default ringFactor of 1 lets the last note fill its whole slot.
    play(synth, 0.0, beat, root, cues[std::size_t(i % 5)], 0.5, *voices[std::size_t(i % 3)]);
    synth.finish(0.35);
    return synth.samples();
}

Samples cSoundArtist::resetCredits(int number)
{
    const int i = number - 1;
    // The shower lasts 0.9 to 1.4 s according to i % 6, and the synth gets 0.45 s more for the
    // settling clinks.
    const double span = 0.9 + 0.1 * (i % 6);
    cSynth synth(span + 0.45, 600u + std::uint32_t(number));
    if (i % 2 == 0)
        synth.noise(0.0, 0.12, 0.25, 0.04, 0.1);  // the tray's thump
    // The coin count cycles through 18 to 32 and the pitch through 2600 to 4040 Hz; i = 1 gives 25
    // coins at 3500 Hz.
    coinShower(synth, 0.02, span, 18 + (i * 7) % 15, 2600.0 + 180.0 * ((i * 5) % 9), 0.35);
    // The last coin spins down on the tray.
    const double settle = span + 0.05;
    for (int n = 0; n < 4; ++n)
        synth.clink(settle + 0.09 * n - 0.012 * n * n, 3000.0 + 150.0 * (i % 5), 0.22 * (1.0 - 0.2 * n));
    synth.finish(0.75);
    return synth.samples();
}

Samples cSoundArtist::about()
{
    cSynth synth(1.6, 700u);
    const double end = play(synth, 0.0, 0.1, 72, {{0, 1}, {4, 1}, {7, 1}, {9, 1}, {12, 1}, {16, 2}}, 0.45,
                            cSynth::kGlass);
    chord(synth, end - 0.2, 0.5, 72, {0, 7, 12}, 0.15, cSynth::kGlass);
    synth.finish(0.7);
    return synth.samples();
}

Samples cSoundArtist::super(int number)
{
    // Super sounds are numbered from 3, so number 3 gives i = 0 and the first fanfare.
    const int i = number - 3;
    static const std::array<Figure, 5> fanfares{{
        {{7, 1}, {7, 1}, {7, 1}, {12, 4}, {12, 1}, {14, 1}, {16, 1}, {19, 8}},
        {{0, 1}, {4, 1}, {7, 1}, {12, 2}, {7, 1}, {12, 1}, {16, 2}, {24, 8}},
        {{12, 2}, {12, 1}, {12, 1}, {16, 2}, {16, 1}, {16, 1}, {19, 2}, {24, 8}},
        {{0, 1}, {7, 1}, {12, 1}, {16, 3}, {14, 1}, {16, 1}, {19, 8}},
        {{7, 1}, {12, 1}, {16, 1}, {19, 3}, {16, 1}, {19, 1}, {24, 8}},
    }};
    // Roots step round 55 plus 0, 5, 2, 7 and 3 semitones by i % 5, and the beat lengthens 8 ms
    // per number, so later supers play slower.
    const int root = 55 + std::array{0, 5, 2, 7, 3}[std::size_t(i % 5)];
    const Figure& figure = fanfares[std::size_t(i % 5)];
    const double beat = 0.1 + 0.008 * i;
    cSynth synth(3.8, 800u + std::uint32_t(number));

    drumRoll(synth, 0.0, 0.6, 0.3);
    // The fanfare enters once the 0.6 s drum roll has ended.
    const double end = play(synth, 0.6, beat, root, figure, 0.45, cSynth::kBrightBrass);
    const double hold = beat * figure.back().beats;
    chord(synth, end - hold, hold, root, {-12, 0, 4, 7}, 0.2, cSynth::kBrass);
    synth.noise(end - hold, hold + 0.4, 0.08, 0.4, 0.9);
    // Coins shower from the start of the final chord for 1.6 s, their pitch rising 200 Hz per
    // number.
    coinShower(synth, end - hold, 1.6, 28, 2900.0 + 200.0 * i, 0.2);
    synth.finish(0.9);
    return synth.samples();
}

// Names must match the catalogue exactly; an unknown name throws std::invalid_argument, and
// "about" ignores number.
cSoundArtist::Samples cSoundArtist::make(std::string_view category, int number)
{
    if (category == "startup") return startup(number);
    if (category == "quitting") return quitting(number);
    if (category == "big win") return bigWin(number);
    if (category == "small win") return smallWin(number);
    if (category == "nothing") return nothing(number);
    if (category == "reset creds") return resetCredits(number);
    if (category == "about") return about();
    if (category == "super") return super(number);
    throw std::invalid_argument("no recipe for the sound category \"" + std::string(category) + "\"");
}

void cSoundArtist::writeAll(const QDir& out)
{
    // Each category's folder is made first; each file name is the number appended to the folder
    // path, from category.first to category.last().
    for (const constants::SoundCategory& category : constants::kSoundCategories) {
        const QString folder = QStringLiteral("Sounds/")
                               + QString::fromLatin1(category.folder.data(), qsizetype(category.folder.size()));
        // mkpath also succeeds when the folder already exists, so writing again over earlier
        // output works.
        if (!out.mkpath(folder))
            throw std::runtime_error("cannot create " + out.filePath(folder).toStdString());
        for (int n = category.first; n <= category.last(); ++n)
            cWaveWriter::write(make(category.name, n), cSynth::kSampleRate,
                               out.filePath(folder + QString::number(n) + QStringLiteral(".wav")));
    }
}
