#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

// The game's sound categories: the names callers ask for, the folders below
// "Sounds/" that hold their wave files and how many files each has. The
// sound manager plays from it, the artwork generator writes the files it
// lists, and the artwork tests check them.
namespace constants {

// How a category's next file is chosen.
enum class SoundRotation {
    Single,    // always the same file
    InMemory,  // from a random start each run, advanced in memory
    Stored,    // from the number kept in the settings store between runs
};

struct SoundCategory {
    std::string_view name;    // as callers ask for it, e.g. "big win"
    std::string_view folder;  // below Sounds/, ends in '/'
    std::int16_t first;       // the number of the first file
    std::int16_t count;       // files first .. first + count - 1, named <number>.wav
    SoundRotation rotation;

    constexpr std::int16_t last() const { return static_cast<std::int16_t>(first + count - 1); }
};

// In the order the sound manager compares a requested name with them.
inline constexpr std::array<SoundCategory, 8> kSoundCategories{{
    {"about", "misc/", 2, 1, SoundRotation::Single},
    {"super", "misc/", 3, 5, SoundRotation::InMemory},
    {"big win", "big win/", 1, 35, SoundRotation::InMemory},
    {"small win", "small win/", 1, 50, SoundRotation::InMemory},
    {"nothing", "nothing/", 1, 70, SoundRotation::InMemory},
    {"reset creds", "reset creds/", 1, 31, SoundRotation::InMemory},
    {"quitting", "quitting/", 1, 35, SoundRotation::Stored},
    {"startup", "startup/", 1, 35, SoundRotation::Stored},
}};

// The category of a name, compared exactly; nullptr for none.
constexpr const SoundCategory* findSoundCategory(std::string_view name)
{
    for (const SoundCategory& category : kSoundCategories) {
        if (category.name == name)
            return &category;
    }
    return nullptr;
}

// The category of a name the program itself uses; a name missing from the
// catalogue does not compile where this is evaluated at compile time.
constexpr const SoundCategory& soundCategory(std::string_view name)
{
    const SoundCategory* category = findSoundCategory(name);
    if (!category)
        throw std::invalid_argument("not a sound category");
    return *category;
}

}  // namespace constants
