#pragma once

#include "analysis/cPayClasses.h"
#include "strategy/HoldPattern.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace strategy {

// What a chart needs to know about one game, read from the game's own hand
// classes: which cards are wild, which pairs pay, which ranks of a kind the
// pay table tells apart, and the names of its hands. It names patterns in
// plain words for that game ("High Pair", "Four to a Royal Flush with one
// deuce").
class cGameVocabulary {
public:
    explicit cGameVocabulary(const analysis::cPayClasses& classes);

    const analysis::cPayClasses& classes() const { return m_classes; }
    int cardsInPlay() const { return m_classes.cardsInPlay(); }

    // Card facts by deck index: a wild card has rank 0 here.
    int rank(int card) const { return m_rank[static_cast<std::size_t>(card)]; }
    int suit(int card) const { return m_suit[static_cast<std::size_t>(card)]; }
    bool isWild(int card) const { return m_rank[static_cast<std::size_t>(card)] == 0; }
    bool hasWildCards() const { return m_jokers > 0 || m_wildDeuces; }

    // The natural ranks (without the deuces where they are wild), the ranks
    // whose natural pair pays, and the ranks of a royal flush.
    RankMask naturalRanks() const { return m_naturalRanks; }
    RankMask highRanks() const { return m_highRanks; }
    static constexpr RankMask kRoyalRanks = 0x1E01;  // A, 10, J, Q, K

    // Ranks that pay alike as a pair, three and four of a kind, highest
    // paying group first; every natural rank is in exactly one.
    const std::vector<RankMask>& rankGroups() const { return m_groups; }
    RankMask groupOf(int rank) const;

    bool classPays(int handClass) const;

    // The ranks of the fifth card beside four of a kind of a rank that make
    // the four pay more than they pay with the least kicker (Double Double
    // Bonus Poker pays four aces more with a 2, 3 or 4); 0 where the game
    // pays no kicker. paysKickers: the game pays one for some rank.
    RankMask kickersOf(int rank) const { return m_kickers[static_cast<std::size_t>(rank)]; }
    bool paysKickers() const { return m_paysKickers; }

    // How the cards of a paying hand make it: all five, four or three of a
    // kind (wild cards included), two pairs, four wild cards, or a pair.
    enum class Made : std::uint8_t { None, Pair, Three, Four, TwoPair, FourWild, Five };
    Made madeKind(int handClass) const { return m_made[static_cast<std::size_t>(handClass)]; }
    // The paying hands other than pairs, best paying first: what "made hand"
    // lines are made of.
    const std::vector<int>& madeHandOrder() const { return m_madeOrder; }

    // The pattern in the words of players' charts: "4 to a Royal Flush",
    // "Q J suited, no flush penalty", "K Q J unsuited", "Single Ace",
    // "1 deuce: 4 to a Straight Flush", "Full House down to Two Pair". A
    // name is at most kLongestName characters ("SF" stands for a straight
    // flush where the words would not fit).
    std::string name(const HoldPattern& pattern) const;
    static constexpr std::size_t kLongestName = 50;

private:
    std::string wildWords(int count) const;
    std::string kindName(int cards, RankMask ranks) const;
    std::string penaltyWords(const HoldPattern& pattern) const;
    std::string groupWords(RankMask ranks) const;

    const analysis::cPayClasses& m_classes;
    std::array<std::int8_t, 54> m_rank{};
    std::array<std::int8_t, 54> m_suit{};
    int m_jokers = 0;
    bool m_wildDeuces = false;
    RankMask m_naturalRanks = 0;
    RankMask m_highRanks = 0;
    std::vector<RankMask> m_groups;
    std::vector<Made> m_made;
    std::vector<int> m_madeOrder;
    std::array<RankMask, 14> m_kickers{};
    bool m_paysKickers = false;
};

}  // namespace strategy
