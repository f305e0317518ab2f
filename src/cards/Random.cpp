/*
 * Serves bounded random integers from one process-wide generator guarded by a mutex. The engine is
 * seeded once on first use; seedRandom reseeds it for repeatable draws, and setRandomSource can
 * put an injected function in its place, which answers every draw until a source that tests false
 * is set.
 */
#include "cards/Random.h"

#include <chrono>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>

namespace constants {
namespace {

struct Generator {
    std::mutex mutex;
    std::mt19937_64 engine{initialSeed()};
    RandomSource source;

    static std::uint64_t initialSeed()
    {
        std::random_device device;
        // Four device words and the clock's tick count are mixed, and two 32-bit outputs form the
        // 64-bit seed.
        std::seed_seq seq{device(), device(), device(), device(),
                          static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())};
        std::uint64_t seed = 0;
        std::uint32_t words[2];
        seq.generate(words, words + 2);
        seed = (std::uint64_t{words[0]} << 32) | words[1];
        return seed;
    }
};

Generator& generator()
{
    static Generator g;
    return g;
}

}  // namespace

std::int16_t randomInt(std::int16_t n)
{
    if (n < 0)
        throw std::invalid_argument("randomInt: negative bound " + std::to_string(n));
    Generator& g = generator();
    std::lock_guard lock(g.mutex);
    // Draws from an injected source are held to the same 0..n bound as the engine's.
    if (g.source) {
        const std::int16_t drawn = g.source(n);
        if (drawn < 0 || drawn > n)
            throw std::out_of_range("randomInt: injected source returned " + std::to_string(drawn));
        return drawn;
    }
    // Both bounds are inclusive: n = 0 always yields 0, and n = 51 yields one of 52 values.
    std::uniform_int_distribution<int> dist(0, n);
    return static_cast<std::int16_t>(dist(g.engine));
}

void seedRandom(std::uint64_t seed)
{
    Generator& g = generator();
    std::lock_guard lock(g.mutex);
    g.engine.seed(seed);
}

void setRandomSource(RandomSource source)
{
    Generator& g = generator();
    std::lock_guard lock(g.mutex);
    g.source = std::move(source);
}

}  // namespace constants
