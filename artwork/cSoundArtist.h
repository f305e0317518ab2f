#pragma once

#include <QDir>

#include <string_view>
#include <vector>

// The recipes of the game's sounds. Every category plays variations of one
// idea (a greeting, a farewell, a fanfare, a chime, a soft cue, falling
// coins); the file number picks the key, the figure, the instrument and the
// pace, so that each file differs from its neighbours.
class cSoundArtist {
public:
    using Samples = std::vector<float>;

    static Samples startup(int number);     // 1..35, at most about 2.2 s
    static Samples quitting(int number);    // 1..35, at most 1.3 s
    static Samples bigWin(int number);      // 1..35
    static Samples smallWin(int number);    // 1..50
    static Samples nothing(int number);     // 1..70
    static Samples resetCredits(int number);// 1..31
    static Samples about();                 // misc/2
    static Samples super(int number);       // misc/3..7
    // The file of a category of the sound catalogue by its number.
    static Samples make(std::string_view category, int number);

    // Writes every sound file of the sound catalogue below out/Sounds.
    static void writeAll(const QDir& out);
};
