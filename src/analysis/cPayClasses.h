#pragma once

#include "payouts/cGame.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace analysis {

// What every five-card hand of one game is called and what it pays, read
// once from the game value itself (cGame: its rules name the hands, its pay
// table pays them), as the table names and pays them.
//
// The name of a hand depends only on which ranks it holds, which jokers, and
// whether its natural cards that are not wild all share one suit: it does not
// change when the four natural suits are permuted. Each such kind of hand is
// a "key"; the constructor hands one hand of every possible key to the
// evaluator (some ten thousand calls instead of millions) and groups the
// answers into classes, one per name, each with its pay.
//
// Once built, an object only answers questions; it can be shared between
// threads.
class cPayClasses {
public:
    // Every game has at most 13 paying names (Double Double Bonus Poker);
    // sixteen fill a row of the tables' counts exactly.
    static constexpr int kMaxClasses = 16;
    static constexpr int kSymbols = 15;     // 13 ranks, then the jokers 15j and 16j
    static constexpr int kMultisets = 11628;  // multisets of five out of 15 symbols, C(19,5)
    static constexpr int kKeys = 2 * kMultisets;

    // Names a hand of every key of the game (a few milliseconds). Reads
    // nothing but the game, so any thread may build one. Throws
    // std::invalid_argument for rules whose deck is not 52, 53 or 54 cards.
    explicit cPayClasses(cGame game);
    // The same for a game of the catalogue, as designed; throws
    // std::invalid_argument for an unknown game code.
    explicit cPayClasses(std::int32_t gameCode);

    const cGame& game() const { return m_game; }
    // The game's deck is the deck indices 0 .. cardsInPlay()-1 (52, 53 or 54).
    int cardsInPlay() const { return m_cardsInPlay; }

    // Classes are ordered as the game's pay table lists its hands, then any
    // name the table does not pay, and last the class of hands without a name.
    int classCount() const { return static_cast<int>(m_names.size()); }
    std::string_view className(int cls) const { return m_names[static_cast<std::size_t>(cls)]; }
    // Credits paid for a hand of the class at the maximum bet: its pay per
    // credit times kPayBet, whole also where it leaves 16 bits.
    std::int64_t classPay(int cls) const { return m_pays[static_cast<std::size_t>(cls)]; }
    static constexpr std::int16_t kPayBet = 5;

    // The class of five distinct cards of the game (deck indices, any order).
    // Throws std::invalid_argument for cards outside the game or repeated.
    int classOf(std::span<const std::int16_t, 5> cards) const;
    // The same for cards known to be five distinct cards of the game.
    int classOfValid(std::span<const std::int16_t, 5> cards) const
    {
        std::array<int, 5> s{};
        unsigned suits = 0;
        for (std::size_t k = 0; k < 5; ++k) {
            s[k] = m_symbol[static_cast<std::size_t>(cards[k])];
            suits |= m_suitBit[static_cast<std::size_t>(cards[k])];
        }
        sortFive(s);
        return classOfKey(multisetIndex(s), sameSuit(suits));
    }

    // Card facts by deck index, as the game's rules read the cards. symbol: rank-1 for a natural card (a wild deuce is rank 2),
    // 13 and 14 for the jokers. suitBit: 1 << (suit-1) for a natural card that
    // is not wild, 0 for a wild card or a joker.
    int symbol(int card) const { return m_symbol[static_cast<std::size_t>(card)]; }
    unsigned suitBit(int card) const { return m_suitBit[static_cast<std::size_t>(card)]; }
    // rank 1..13 (0 for a joker) and suit 1..4 (14 for a joker).
    int rank(int card) const { return m_rank[static_cast<std::size_t>(card)]; }
    int suit(int card) const { return m_suit[static_cast<std::size_t>(card)]; }
    // The deck index of a natural card of the game; -1 for none.
    int naturalCard(int rank, int suit) const;

    // The index of five ascending symbols among all multisets of five.
    static int multisetIndex(const std::array<int, 5>& ascendingSymbols);
    // The class of a key; -1 for a key no hand of this game has.
    int classOfKey(int multiset, bool sameSuit) const
    {
        return m_keyClass[static_cast<std::size_t>(multiset * 2 + (sameSuit ? 1 : 0))];
    }
    static bool sameSuit(unsigned suitBits) { return (suitBits & (suitBits - 1)) == 0; }

private:
    void nameEveryKey();
    static void sortFive(std::array<int, 5>& s)
    {
        for (std::size_t i = 1; i < 5; ++i) {
            const int v = s[i];
            std::size_t j = i;
            for (; j > 0 && s[j - 1] > v; --j)
                s[j] = s[j - 1];
            s[j] = v;
        }
    }

    cGame m_game;
    int m_cardsInPlay = 0;
    std::vector<std::string> m_names;
    std::vector<std::int64_t> m_pays;
    std::vector<std::int8_t> m_keyClass;
    std::array<std::int8_t, 54> m_symbol{};
    std::array<unsigned, 54> m_suitBit{};
    std::array<std::int8_t, 54> m_rank{};
    std::array<std::int8_t, 54> m_suit{};
};

}  // namespace analysis
