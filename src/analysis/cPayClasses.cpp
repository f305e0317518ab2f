/*
 * Turns one game's rules and pay table into a lookup from every "key" (five card symbols plus
 * whether the natural cards share a suit) to a class with a name and a pay. The constructor checks
 * the deck size and fills the per-card arrays (symbol, rank, suit, suit bit). It then calls
 * nameEveryKey, which reads those arrays, so it must run last. nameEveryKey builds one
 * representative hand per possible key, has the game name it, and groups the keys by name. classOf
 * later only reads the finished key table.
 */
#include "analysis/cPayClasses.h"

#include "analysis/Combinatorics.h"
#include "cards/Deck.h"
#include "evaluation/HandNames.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace analysis {
namespace {

// The first joker takes the symbol just after the 13 rank symbols 0..12, and the second joker
// takes the one after it.
constexpr int kJokerSymbol = 13;

}  // namespace

// Worked example: the largest key {14,14,14,14,14} becomes {14,15,16,17,18}, which gives 14 + 105
// + 560 + 2380 + 8568 = 11627, the last of the C(19,5) = 11628 multisets.
int cPayClasses::multisetIndex(const std::array<int, 5>& s)
{
    // Five ascending symbols s0 <= ... <= s4 in 0..14 become the strictly
    // ascending s0 < s1+1 < ... < s4+4 in 0..18, ranked among all sets of five.
    return static_cast<int>(choose(s[0], 1) + choose(s[1] + 1, 2) + choose(s[2] + 2, 3) + choose(s[3] + 3, 4) +
                            choose(s[4] + 4, 5));
}

cPayClasses::cPayClasses(std::int32_t gameCode) : cPayClasses(constants::designedGame(gameCode)) {}

cPayClasses::cPayClasses(cGame game) : m_game(std::move(game))
{
    const constants::GameRules& rules = m_game.rules;
    // Accepts only decks whose last index lies between 51 and the deck's last possible index, that
    // is, 52 to 54 cards.
    if (rules.lastCardIndex < 51 || rules.lastCardIndex > constants::kLastDeckIndex)
        throw std::invalid_argument("a game plays with 52 to 54 cards, not " + std::to_string(rules.cardsInPlay()));
    m_cardsInPlay = rules.cardsInPlay();
    const constants::CardFaces& faces = rules.cards();
    // Entries past the game's deck keep symbol -1.
    m_symbol.fill(-1);
    for (int c = 0; c < m_cardsInPlay; ++c) {
        const cCard& card = faces[static_cast<std::size_t>(c)];
        const auto at = static_cast<std::size_t>(c);
        // A joker gets suit bit 0. With a zero bit it never breaks the same-suit test, since
        // sameSuit(0) holds.
        if (card.getSuit() == cCard::kJokerSuit) {
            m_rank[at] = 0;
            m_suit[at] = cCard::kJokerSuit;
            m_symbol[at] = static_cast<std::int8_t>(card.getValue() == cCard::kFirstJoker ? kJokerSymbol : kJokerSymbol + 1);
            m_suitBit[at] = 0;
        } else {
            // Any value above king counts as wild, and the wild value is read as a deuce. A wild
            // card also gets suit bit 0, so it never decides whether a hand is suited.
            const bool wild = card.getValue() > cCard::kKing;
            const int rank = card.getValue() == cCard::kWildValue ? cCard::kDeuce : card.getValue();
            if (rank < cCard::kAce || rank > cCard::kKing || card.getSuit() < 1 || card.getSuit() > 4)
                throw std::logic_error("deck card " + card.toString() + " is no card of the game");
            m_rank[at] = static_cast<std::int8_t>(rank);
            m_suit[at] = static_cast<std::int8_t>(card.getSuit());
            m_symbol[at] = static_cast<std::int8_t>(rank - 1);
            m_suitBit[at] = wild ? 0u : 1u << (card.getSuit() - 1);
        }
    }
    nameEveryKey();
}

// Linear scan that returns the first matching card. Jokers have rank 0, so they never match a rank
// from 1 to 13.
int cPayClasses::naturalCard(int rank, int suit) const
{
    for (int c = 0; c < m_cardsInPlay; ++c) {
        if (m_rank[static_cast<std::size_t>(c)] == rank && m_suit[static_cast<std::size_t>(c)] == suit)
            return c;
    }
    return -1;
}

void cPayClasses::nameEveryKey()
{
    // Per symbol: the cards that carry it and whether they are wild.
    std::array<std::vector<int>, kSymbols> cardsOf;
    std::array<bool, kSymbols> wild{};
    for (int c = 0; c < m_cardsInPlay; ++c) {
        // A symbol is marked wild if any one of its cards carries no suit bit.
        cardsOf[static_cast<std::size_t>(m_symbol[static_cast<std::size_t>(c)])].push_back(c);
        if (m_suitBit[static_cast<std::size_t>(c)] == 0)
            wild[static_cast<std::size_t>(m_symbol[static_cast<std::size_t>(c)])] = true;
    }

    std::vector<std::string> found;
    std::vector<std::int64_t> foundPay;
    // Slots left at -1 mark keys that no hand of this game can make.
    m_keyClass.assign(kKeys, -1);

    std::array<int, 5> s{};
    // These nested non-decreasing loops visit each of the 11628 symbol multisets once. Each one is
    // then tried as a flush and as a non-flush.
    for (s[0] = 0; s[0] < kSymbols; ++s[0])
    for (s[1] = s[0]; s[1] < kSymbols; ++s[1])
    for (s[2] = s[1]; s[2] < kSymbols; ++s[2])
    for (s[3] = s[2]; s[3] < kSymbols; ++s[3])
    for (s[4] = s[3]; s[4] < kSymbols; ++s[4]) {
        const int multiset = multisetIndex(s);
        for (const bool flush : {true, false}) {
            // Give every card of the multiset a suit: on a flush every natural
            // card that is not wild is a spade; otherwise the k-th card of a
            // rank takes the k-th suit, and if that still leaves all of them
            // spades, the last one becomes a heart. Wild cards take the suits
            // in turn.
            std::array<int, 5> cards{};
            bool possible = true;
            int natural = 0;
            int lastNatural = -1;
            int spades = 0;
            for (int k = 0; k < 5 && possible; ++k) {
                const auto sym = static_cast<std::size_t>(s[static_cast<std::size_t>(k)]);
                int copy = 0;
                // The symbols are ascending, so equal symbols sit next to each other. copy counts
                // the equal ones before k: for {3,3,3,7,9} at k = 2, copy is 2, so this position
                // takes the third card of that symbol.
                while (copy < k && s[static_cast<std::size_t>(k - copy - 1)] == s[static_cast<std::size_t>(k)])
                    ++copy;
                // The game has no further card of this symbol, for example a fifth card of one
                // rank, so no hand has this key.
                if (static_cast<std::size_t>(copy) >= cardsOf[sym].size()) {
                    possible = false;
                    break;
                }
                if (static_cast<int>(sym) >= kJokerSymbol) {
                    // Each joker symbol carries a single card, so only the first copy of it
                    // exists.
                    cards[static_cast<std::size_t>(k)] = cardsOf[sym][static_cast<std::size_t>(copy)];
                    continue;
                }
                int suit = copy + 1;
                if (!wild[sym]) {
                    ++natural;
                    lastNatural = k;
                    if (flush) {
                        // Two natural cards of one rank can never share a suit, so a flush with a
                        // pair is impossible.
                        if (copy > 0)
                            possible = false;
                        suit = 1;
                    }
                    spades += suit == 1 ? 1 : 0;
                }
                cards[static_cast<std::size_t>(k)] = naturalCard(static_cast<int>(sym) + 1, suit);
            }
            if (!possible)
                continue;
            if (!flush) {
                // With fewer than two natural, non-wild cards the suit bits are zero or a single
                // bit. Such a hand always tests as suited, so its non-flush key stays -1.
                if (natural < 2)
                    continue;  // one natural card or none always counts as one suit
                // When every natural card has a distinct rank, each one took suit 1. Example:
                // {0,4,7,9,11} with no wilds. Moving the last natural card to suit 2 then makes
                // the hand off-suit.
                if (spades == natural) {
                    const auto k = static_cast<std::size_t>(lastNatural);
                    cards[k] = naturalCard(s[k] + 1, 2);
                }
            }

            std::array<std::int16_t, 5> hand{};
            unsigned suits = 0;
            for (std::size_t k = 0; k < 5; ++k) {
                hand[k] = static_cast<std::int16_t>(cards[k]);
                suits |= m_suitBit[static_cast<std::size_t>(cards[k])];
            }
            // Checks that the representative hand really has the suitedness of the key it stands
            // for.
            if (sameSuit(suits) != flush)
                throw std::logic_error("no hand found for a key of the naming table");

            const std::string name(m_game.nameHand(hand));
            auto at = std::find(found.begin(), found.end(), name);
            if (at == found.end()) {
                found.push_back(name);
                // The pay is stored at the five-credit bet as a 64-bit value. The first key that
                // meets a name fixes that class's pay.
                foundPay.push_back(std::int64_t{m_game.payTable.perCredit(name)} * kPayBet);
                at = found.end() - 1;
            }
            // Uses the same slot layout that classOfKey reads: multiset * 2, plus 1 for suited.
            m_keyClass[static_cast<std::size_t>(multiset * 2 + (flush ? 1 : 0))] =
                static_cast<std::int8_t>(at - found.begin());
        }
    }

    // Order the classes as the pay table lists them, then other names in the
    // order of strength, and the hands without a name last.
    const auto rows = m_game.payTable.rows();
    const auto order = [&](const std::string& name) {
        // The unnamed class sorts after everything else. Names the pay table lists come first, in
        // row order. A name missing from handname::kEvery gets 100 plus the list's size, which is
        // still ahead of the unnamed class.
        if (name.empty())
            return 1000;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].handName == name)
                return static_cast<int>(r);
        }
        const auto* known = std::find(handname::kEvery.begin(), handname::kEvery.end(), name);
        return 100 + static_cast<int>(known - handname::kEvery.begin());
    };
    std::vector<int> byOrder(found.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        byOrder[i] = static_cast<int>(i);
    // A stable sort keeps discovery order among names that score the same.
    std::stable_sort(byOrder.begin(), byOrder.end(), [&](int a, int b) {
        return order(found[static_cast<std::size_t>(a)]) < order(found[static_cast<std::size_t>(b)]);
    });
    if (found.size() > static_cast<std::size_t>(kMaxClasses))
        throw std::logic_error("the game names more kinds of hand than the analysis can hold");
    // newIndex maps each class's discovery index to its sorted position. The loop below uses it to
    // renumber every key and leaves the -1 slots untouched.
    std::vector<std::int8_t> newIndex(found.size());
    for (std::size_t i = 0; i < byOrder.size(); ++i) {
        newIndex[static_cast<std::size_t>(byOrder[i])] = static_cast<std::int8_t>(i);
        m_names.push_back(found[static_cast<std::size_t>(byOrder[i])]);
        m_pays.push_back(foundPay[static_cast<std::size_t>(byOrder[i])]);
    }
    for (auto& cls : m_keyClass) {
        if (cls >= 0)
            cls = newIndex[static_cast<std::size_t>(cls)];
    }
    // An unnamed class that was found already sorts last. Otherwise an empty-named class paying 0
    // is appended so that it always exists.
    if (m_names.empty() || !m_names.back().empty()) {
        // Every game has hands that pay nothing; keep the class even so.
        m_names.emplace_back();
        m_pays.push_back(0);
    }
}

int cPayClasses::classOf(std::span<const std::int16_t, 5> cards) const
{
    std::array<int, 5> s{};
    unsigned suits = 0;
    for (std::size_t k = 0; k < 5; ++k) {
        const int c = cards[k];
        // Checks the range and looks for duplicates by comparing each card with every earlier one.
        if (c < 0 || c >= m_cardsInPlay)
            throw std::invalid_argument("card " + std::to_string(c) + " is not in the game's deck");
        for (std::size_t j = 0; j < k; ++j) {
            if (cards[j] == c)
                throw std::invalid_argument("card " + std::to_string(c) + " appears twice");
        }
        s[k] = m_symbol[static_cast<std::size_t>(c)];
        suits |= m_suitBit[static_cast<std::size_t>(c)];
    }
    std::sort(s.begin(), s.end());
    // The suit bits are ORed together, so jokers and wild cards add nothing. A key never reached
    // during naming yields -1, and that is thrown here as a logic error.
    const int cls = classOfKey(multisetIndex(s), sameSuit(suits));
    if (cls < 0)
        throw std::logic_error("a hand of the game has no class");
    return cls;
}

}  // namespace analysis
