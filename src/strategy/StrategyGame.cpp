/*
 * Joins the strategy code to the analysis engine's notion of a game. It supplies the shared hold
 * tables, the catalogue title, and a 64-bit fingerprint of the game's cards, hand names, pays and
 * hand classes.
 */
#include "strategy/StrategyGame.h"

#include "analysis/Analysis.h"
#include "evaluation/GameCatalogue.h"

#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace strategy {

std::shared_ptr<const analysis::cGameTables> tablesOf(GameRef game, const std::atomic<bool>* cancel)
{
    return analysis::gameTables(game, cancel);
}

std::string titleOf(GameRef game)
{
    const std::string_view name = constants::nameOfGame(game.rules.code);
    // Rules that differ from the catalogue's rules for the same code get no title; this throws
    // instead.
    if (name.empty() || constants::rulesOf(game.rules.code) != game.rules)
        throw std::invalid_argument("a game of rules no game of the catalogue has");
    return std::string(name);
}

std::uint64_t fingerprintOf(const analysis::cPayClasses& classes)
{
    std::vector<unsigned char> bytes;
    // Each value goes in as four bytes, low byte first; bits above 32 are dropped.
    const auto add = [&](long value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>((static_cast<unsigned long>(value) >> (8 * i)) & 0xFF));
    };
    add(classes.cardsInPlay());
    for (int c = 0; c < classes.cardsInPlay(); ++c) {
        add(classes.rank(c));
        add(classes.suit(c));
        add(static_cast<long>(classes.suitBit(c)));
        add(classes.symbol(c));
    }
    add(classes.classCount());
    for (int k = 0; k < classes.classCount(); ++k) {
        const std::string_view name = classes.className(k);
        // The length goes before the name so that a name and the numbers after it cannot run
        // together into the same bytes as a different name.
        add(static_cast<long>(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        add(static_cast<long>(classes.classPay(k)));
    }
    for (int m = 0; m < analysis::cPayClasses::kMultisets; ++m) {
        bytes.push_back(static_cast<unsigned char>(classes.classOfKey(m, false)));
        bytes.push_back(static_cast<unsigned char>(classes.classOfKey(m, true)));
    }
    const auto size = static_cast<uInt>(bytes.size());
    const std::uint64_t crc = crc32(crc32(0L, Z_NULL, 0), bytes.data(), size);
    const std::uint64_t adler = adler32(adler32(0L, Z_NULL, 0), bytes.data(), size);
    // The CRC-32 fills the high 32 bits and the Adler-32 the low 32, so two different checksums of
    // the same bytes make up the fingerprint.
    return (crc << 32) | adler;
}

}  // namespace strategy
