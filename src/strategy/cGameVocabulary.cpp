/*
 * Collects, from a game's pay classes, the facts a strategy chart needs and turns hold patterns
 * into chart words. The constructor first reads each card's rank and suit and which cards are
 * wild, then builds sample pairs, three and four of a kind and looks up their classes and pays.
 * From those it finds the paying pair ranks, the groups of ranks that pay alike and the kickers
 * that raise a four of a kind, and it reads from each class's name how the hand is made. name()
 * starts from the pattern's family, adds the wild-card count in front and penalty words after, and
 * swaps in shorter words while the text is longer than kLongestName. The object keeps a reference
 * to the classes it was built from, so those must outlive it.
 */
#include "strategy/cGameVocabulary.h"

#include "strategy/HoldFacts.h"

#include "evaluation/HandNames.h"

#include <algorithm>
#include <bit>
#include <map>
#include <stdexcept>
#include <tuple>

namespace strategy {
namespace {

// Words for a count of cards, indexed directly by that count, so only counts 0 to 5 have a word.
constexpr std::array<std::string_view, 6> kNumbers{"No", "One", "Two", "Three", "Four", "Five"};

// Ace and ten to king are spelled out; any other rank is its rankSymbol text with an "s" added, as
// in "2s, 3s or 4s".
std::string plural(int rank)
{
    switch (rank) {
    case 1: return "Aces";
    case 10: return "Tens";
    case 11: return "Jacks";
    case 12: return "Queens";
    case 13: return "Kings";
    default: return std::string(rankSymbol(rank)) + "s";
    }
}

std::string single(int rank)
{
    switch (rank) {
    case 1: return "Ace";
    case 10: return "Ten";
    case 11: return "Jack";
    case 12: return "Queen";
    case 13: return "King";
    default: return std::string(rankSymbol(rank));
    }
}

// Ranks in ace-high order: 2 .. 13, then the ace as 14.
int aceHigh(int rank)
{
    return rank == 1 ? 14 : rank;
}

// Rank r is bit r - 1 of the mask. The sort orders by aceHigh, so the ace sorts above the king:
// ace and king give K, A ascending and A, K descending.
std::vector<int> ranksOf(RankMask mask, bool descending)
{
    std::vector<int> ranks;
    for (int r = 1; r <= 13; ++r) {
        if (mask & (1u << (r - 1)))
            ranks.push_back(r);
    }
    std::sort(ranks.begin(), ranks.end(), [&](int a, int b) {
        return descending ? aceHigh(a) > aceHigh(b) : aceHigh(a) < aceHigh(b);
    });
    return ranks;
}

// "8, 9 or 10": ascending, the ace low when the ranks around it are low.
std::string rankList(RankMask mask, RankMask context, std::string_view last)
{
    std::vector<int> ranks = ranksOf(mask, false);
    // 0x1E covers ranks 2 to 5 and 0x1F00 ranks 9 to king. The ace moves to the front only when
    // the context has a low rank and no high one: ace, 2 and 3 come out with the ace first instead
    // of after the 3.
    const bool aceLow = (context & 0x1E) != 0 && (context & 0x1F00) == 0;
    if (aceLow && !ranks.empty() && ranks.back() == 1) {
        ranks.pop_back();
        ranks.insert(ranks.begin(), 1);
    }
    std::string text;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        if (i > 0)
            text += i + 1 == ranks.size() ? std::string(" ").append(last).append(" ") : std::string(", ");
        text += rankSymbol(ranks[i]);
    }
    return text;
}

// "2s, 3s or 4s": the plurals of the ranks, ascending.
std::string pluralList(RankMask mask)
{
    const std::vector<int> ranks = ranksOf(mask, false);
    std::string text;
    for (std::size_t i = 0; i < ranks.size(); ++i)
        text.append(i == 0 ? "" : i + 1 == ranks.size() ? " or " : ", ").append(plural(ranks[i]));
    return text;
}

// "K Q J": descending.
std::string rankLetters(RankMask mask)
{
    std::string text;
    for (int r : ranksOf(mask, true))
        text.append(text.empty() ? "" : " ").append(rankSymbol(r));
    return text;
}

}  // namespace

cGameVocabulary::cGameVocabulary(const analysis::cPayClasses& classes) : m_classes(classes)
{
    const int n = classes.cardsInPlay();
    for (int c = 0; c < n; ++c) {
        const auto at = static_cast<std::size_t>(c);
        // A card without a suit bit is wild and is stored with rank 0. A card whose own rank is 0
        // counts as a joker; any other wild card sets m_wildDeuces.
        const bool wild = classes.suitBit(c) == 0;
        m_rank[at] = static_cast<std::int8_t>(wild ? 0 : classes.rank(c));
        m_suit[at] = static_cast<std::int8_t>(classes.suit(c));
        if (classes.rank(c) == 0)
            ++m_jokers;
        else if (wild)
            m_wildDeuces = true;
    }
    // Every rank from ace to king is natural, except the deuce in a game where deuces are wild.
    for (int r = 1; r <= 13; ++r) {
        if (!(m_wildDeuces && r == 2))
            m_naturalRanks = static_cast<RankMask>(m_naturalRanks | (1u << (r - 1)));
    }

    // A pair, three and four of a kind of each natural rank, with kickers of
    // other natural ranks: what the game calls them says which ranks pay
    // alike.
    const auto card = [&](int rank, int suit) {
        // A natural rank and suit with no card in the deck makes construction throw, so every
        // lookup below can use the index as it is.
        const int c = classes.naturalCard(rank, suit);
        if (c < 0)
            throw std::logic_error("a natural card is missing from the game's deck");
        return static_cast<std::int16_t>(c);
    };
    // The pays are negated so the map's ascending order puts the best-paying ranks first. The
    // class numbers are part of the key, so two ranks go into one mask only when their pair, three
    // and four of a kind fall in the same three classes.
    std::map<std::tuple<std::int64_t, std::int64_t, std::int64_t, int, int, int>, RankMask> groups;
    for (int r = 1; r <= 13; ++r) {
        if (!(m_naturalRanks & (1u << (r - 1))))
            continue;
        std::vector<int> kickers;
        // Takes the three lowest natural ranks from 3 upward, skipping r, so the ace and the deuce
        // never serve as kickers here. At least ten ranks qualify, so kickers[0..2] always exist.
        for (int k = 3; k <= 13 && kickers.size() < 3; ++k) {
            if (k != r && (m_naturalRanks & (1u << (k - 1))))
                kickers.push_back(k);
        }
        // The kickers have distinct ranks and mixed suits, so each sample is exactly a pair, three
        // or four of a kind: it cannot be two pair, a full house, a flush or a straight.
        const std::array<std::int16_t, 5> pair{card(r, 1), card(r, 2), card(kickers[0], 3), card(kickers[1], 4),
                                               card(kickers[2], 3)};
        const std::array<std::int16_t, 5> three{card(r, 1), card(r, 2), card(r, 3), card(kickers[0], 4),
                                                card(kickers[1], 1)};
        const std::array<std::int16_t, 5> four{card(r, 1), card(r, 2), card(r, 3), card(r, 4), card(kickers[0], 1)};
        const int pairClass = classes.classOf(pair);
        const int threeClass = classes.classOf(three);
        const int fourClass = classes.classOf(four);
        // A rank is high when its plain pair lands in a class that pays.
        if (classes.classPay(pairClass) > 0)
            m_highRanks = static_cast<RankMask>(m_highRanks | (1u << (r - 1)));
        // Best paying first: by the pays, then by the classes themselves.
        auto& mask = groups[{-classes.classPay(fourClass), -classes.classPay(threeClass), -classes.classPay(pairClass),
                             fourClass, threeClass, pairClass}];
        mask = static_cast<RankMask>(mask | (1u << (r - 1)));
    }
    for (const auto& [key, mask] : groups)
        m_groups.push_back(mask);

    // Four of a kind of each natural rank with every natural kicker: the
    // kickers that pay more than the least.
    if (!m_wildDeuces && m_jokers == 0) {
        for (int r = 1; r <= 13; ++r) {
            std::array<std::int64_t, 14> pay{};
            // -1 means no pay has been seen yet; the first kicker's pay seeds it. For example, if
            // four aces pay more with a 2, 3 or 4, then m_kickers[1] ends up holding just those
            // three ranks.
            std::int64_t least = -1;
            for (int k = 1; k <= 13; ++k) {
                if (k == r)
                    continue;
                const std::array<std::int16_t, 5> four{card(r, 1), card(r, 2), card(r, 3), card(r, 4), card(k, 1)};
                pay[static_cast<std::size_t>(k)] = classes.classPay(classes.classOf(four));
                least = least < 0 ? pay[static_cast<std::size_t>(k)] : std::min(least, pay[static_cast<std::size_t>(k)]);
            }
            for (int k = 1; k <= 13; ++k) {
                if (k != r && pay[static_cast<std::size_t>(k)] > least)
                    m_kickers[static_cast<std::size_t>(r)] = static_cast<RankMask>(m_kickers[static_cast<std::size_t>(r)] | (1u << (k - 1)));
            }
            m_paysKickers = m_paysKickers || m_kickers[static_cast<std::size_t>(r)] != 0;
        }
    }

    // The hand names say how the cards make each paying hand.
    for (int k = 0; k < classes.classCount(); ++k) {
        const std::string_view name = classes.className(k);
        Made made = Made::Five;
        // A class that pays nothing is Made::None. A paying class whose name matches none of the
        // names below is treated as made of all five cards.
        if (classes.classPay(k) <= 0)
            made = Made::None;
        else if (name == handname::kJacksOrBetter || name == handname::kTensOrBetter || name == handname::kKingsOrBetter)
            made = Made::Pair;
        else if (name == handname::kTwoPair)
            made = Made::TwoPair;
        else if (name == handname::kThreeOfAKind)
            made = Made::Three;
        else if (name == handname::kFourOfAKind || name == handname::kFourAces || name == handname::kFourTwoThreeFour ||
                 name == handname::kFourFiveToKing || name == handname::kFourTwosToFours ||
                 name == handname::kFourFivesToKings || name == handname::kFourFaces || name == handname::kFourTwosToTens)
            made = Made::Four;
        // Four of a kind with its kicker is made of all five cards (Made::Five).
        else if (name == handname::kFourDeuces)
            made = Made::FourWild;
        m_made.push_back(made);
        // Pairs are left out of m_madeOrder, and so are non-paying classes, since "made hand"
        // lines never list them.
        if (made != Made::None && made != Made::Pair)
            m_madeOrder.push_back(k);
    }
    // stable_sort keeps classes that pay the same in their class order, so the list order is the
    // same for every build.
    std::stable_sort(m_madeOrder.begin(), m_madeOrder.end(),
                     [&](int a, int b) { return classes.classPay(a) > classes.classPay(b); });
}

// Returns the first group whose mask holds the rank, or 0 for a rank in no group, such as the
// deuce in a game where deuces are wild.
RankMask cGameVocabulary::groupOf(int rank) const
{
    for (RankMask group : m_groups) {
        if (group & (1u << (rank - 1)))
            return group;
    }
    return 0;
}

bool cGameVocabulary::classPays(int handClass) const
{
    // An out-of-range class yields false instead of indexing past the pay table.
    return handClass >= 0 && handClass < m_classes.classCount() && m_classes.classPay(handClass) > 0;
}

std::string cGameVocabulary::wildWords(int count) const
{
    // "No deuce", "1 deuce", "2 deuces"; "Joker", "No joker" with one joker
    // in the deck; "2 jokers", "1 wild card" where both kinds are wild.
    const bool jokersOnly = !m_wildDeuces;
    // In a game with no wild cards both flags are true and the deuce words win. "wild card" is
    // used only where both jokers and wild deuces are in play, and the bare "Joker" only with
    // exactly one joker.
    const bool deucesOnly = m_jokers == 0;
    const std::string one = deucesOnly ? "deuce" : jokersOnly ? "joker" : "wild card";
    const std::string many = deucesOnly ? "deuces" : jokersOnly ? "jokers" : "wild cards";
    if (count == 0)
        return "No " + one;
    if (count == 1)
        return jokersOnly && m_jokers == 1 ? "Joker" : "1 " + one;
    return std::to_string(count) + " " + many;
}

std::string cGameVocabulary::groupWords(RankMask ranks) const
{
    // With ranks J, Q, K and A every ace-high gap is 1, which gives "Jacks to Aces". Jacks and
    // aces alone leave a gap of 3, which gives "Jacks and Aces".
    const std::vector<int> list = ranksOf(ranks, false);
    if (list.size() == 1)
        return plural(list[0]);
    // A run of ranks that follow one another, or a list.
    bool run = true;
    for (std::size_t i = 1; i < list.size(); ++i) {
        int gap = aceHigh(list[i]) - aceHigh(list[i - 1]);
        // In a deuces game the deuces are no natural rank: 3 follows the ace.
        if (m_wildDeuces && list[i - 1] == 1)
            gap = 1;
        run = run && gap == 1;
    }
    if (run)
        return plural(list.front()) + " to " + plural(list.back());
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i)
        text.append(i == 0 ? "" : i + 1 == list.size() ? " and " : ", ").append(plural(list[i]));
    return text;
}

std::string cGameVocabulary::kindName(int cards, RankMask ranks) const
{
    // Without ranks, or with all natural ranks, the name is generic. Any count other than 2 or 3
    // is named as four.
    if (ranks == 0 || (ranks & m_naturalRanks) == m_naturalRanks) {
        switch (cards) {
        case 2: return "Any Pair";
        case 3: return "Three of a Kind";
        default: return "Four of a Kind";
        }
    }
    const int count = std::popcount(static_cast<unsigned>(ranks));
    // One rank gives "Pair of Kings" or, with kNumbers, "Three Kings" or "Four Kings".
    if (count == 1) {
        const int r = std::countr_zero(static_cast<unsigned>(ranks)) + 1;
        if (cards == 2)
            return "Pair of " + plural(r);
        return std::string(kNumbers[static_cast<std::size_t>(cards)]) + " " + plural(r);
    }
    // Split into high and low pairs only where some pair pays. If the high ranks are J to A and
    // the pattern has Q and K, the result is "High Pair (Queens to Kings)".
    if (cards == 2 && m_highRanks != 0) {
        const RankMask low = static_cast<RankMask>(m_naturalRanks & ~m_highRanks);
        if ((ranks & ~m_highRanks) == 0)
            return ranks == m_highRanks ? "High Pair" : "High Pair (" + groupWords(ranks) + ")";
        if ((ranks & m_highRanks) == 0)
            return ranks == low ? "Low Pair" : "Low Pair (" + groupWords(ranks) + ")";
    }
    const std::string base = cards == 2 ? "Pair" : cards == 3 ? "Three of a Kind" : "Four of a Kind";
    return base + " (" + groupWords(ranks) + ")";
}

std::string cGameVocabulary::penaltyWords(const HoldPattern& p) const
{
    // The penalty cards by rank where the pattern names its ranks and they
    // are one or two ("K Q J unsuited, no 9 or T penalty"), else by kind
    // ("Q J suited, no straight flush penalty").
    const RankMask fill = p.ranks != 0 && p.wild <= 0 ? penaltyRanks(p.ranks, *this) : RankMask{0};
    const bool byRank = fill != 0 && std::popcount(static_cast<unsigned>(fill)) <= 2;
    const std::string cards = byRank ? rankList(fill, static_cast<RankMask>(fill | p.ranks), "or") : "";
    switch (p.without) {
    case Penalty::None:
        return "";
    case Penalty::Flush:
        return ", no flush penalty";
    case Penalty::StraightFlush:
        return byRank ? ", no suited " + cards + " penalty" : ", no straight flush penalty";
    case Penalty::Straight:
        return byRank ? ", no " + cards + " penalty" : ", no straight penalty";
    }
    return "";
}

std::string cGameVocabulary::name(const HoldPattern& p) const
{
    // A negative card count means the pattern does not fix one, hence "Some".
    const std::string count = p.cards >= 0 ? std::to_string(p.cards) : "Some";
    // ", 2 high cards", ", no high card".
    const auto highWords = [&]() -> std::string {
        // High-card words are left out when the pattern sets no count, or the game has no paying
        // pair.
        if (p.high < 0 || m_highRanks == 0)
            return "";
        if (p.high == 0)
            return ", no high card";
        return ", " + std::to_string(p.high) + (p.high == 1 ? " high card" : " high cards");
    };
    // "an Outside Straight", "an Inside Straight Flush", "a Straight, 2 ways":
    // the straights the natural cards can still make.
    const auto straightWords = [&](std::string_view hand) {
        const std::string name(hand);
        // With four cards, a single way to the straight is named "Inside" and two ways "Outside";
        // any other count is given as a number of ways.
        if (p.cards == 4 && p.straights == 1)
            return "an Inside " + name;
        if (p.cards == 4 && p.straights == 2)
            return "an Outside " + name;
        if (p.straights > 0)
            return "a " + name + ", " + std::to_string(p.straights) + (p.straights == 1 ? " way" : " ways");
        return "a " + name;
    };
    std::string text;
    // The wild-card count goes in front only in a wild game and when the pattern fixes a count.
    // Draw-five, high-card and wild-only lines turn it off below.
    bool showWild = hasWildCards() && p.wild >= 0;
    switch (p.family) {
    case Family::DrawFive:
        text = "Draw five new cards";
        showWild = false;
        break;
    case Family::MadeHand: {
        std::vector<std::string_view> names;
        // Bit k of p.hands stands for class k. Following m_madeOrder lists the hands from the best
        // paid down.
        for (int k : m_madeOrder) {
            if (p.hands & (1u << k))
                names.push_back(m_classes.className(k));
        }
        for (std::size_t i = 0; i < names.size(); ++i)
            text.append(i == 0 ? "" : i + 1 == names.size() ? " or " : ", ").append(names[i]);
        // A long run of hands by its ends ("Full House down to Two Pair"):
        // the hands of a line are always a run in the order of their pays.
        const std::size_t room = kLongestName - (showWild ? wildWords(p.wild).size() + 2 : 0);
        // More than four names, or three or more that do not fit, shrink to the two ends. For
        // example, five names give "Full House down to Two Pair", and if that is still too long it
        // becomes "Full House to Two Pair".
        if (names.size() > 2 && (names.size() > 4 || text.size() > room)) {
            text = std::string(names.front()) + " down to " + std::string(names.back());
            if (text.size() > room)
                text = std::string(names.front()) + " to " + std::string(names.back());
        }
        if (names.empty())
            text = "No paying hand";
        break;
    }
    case Family::Kind:
        text = kindName(p.cards, p.ranks);
        break;
    case Family::TwoPair:
        text = "Two Pair";
        break;
    case Family::ToRoyal:
        text = p.ranks != 0 ? rankLetters(p.ranks) + " suited" : count + " to a Royal Flush";
        break;
    case Family::ToStraightFlush:
        text = count + " to " + straightWords("Straight Flush") + highWords();
        break;
    case Family::ToFlush:
        text = count + " to a Flush" + highWords();
        break;
    case Family::ToStraight:
        text = count + " to " + straightWords("Straight") + highWords();
        break;
    case Family::HighCards:
        // One named rank gives "Single Ace", several give letters such as "K Q J", and none gives
        // a count of high cards.
        if (p.ranks != 0 && std::has_single_bit(static_cast<unsigned>(p.ranks)))
            text = "Single " + single(std::countr_zero(static_cast<unsigned>(p.ranks)) + 1);
        else if (p.ranks != 0)
            text = rankLetters(p.ranks);
        else if (p.cards == 1)
            text = "Single High Card";
        else
            text = count + " High Cards";
        // suited 1 and 0 add a word; any other value, or a single card, adds nothing.
        if (p.cards != 1 && p.suited == 1)
            text += " suited";
        else if (p.cards != 1 && p.suited == 0)
            text += " unsuited";
        showWild = false;
        break;
    case Family::KindWithKicker: {
        // "Three Aces with a 2, 3 or 4", "Pair of 2s, 3s or 4s with an A, 2, 3 or 4".
        const int kind = p.cards - 1;
        const RankMask context = static_cast<RankMask>(p.kickers | p.ranks);
        const std::string list = rankList(p.kickers, context, "or");
        // The article is "an" when the list starts with an ace or an 8, since both are said with a
        // vowel sound.
        const bool an = list.rfind("A", 0) == 0 || list.rfind("8", 0) == 0;
        const std::string kindWords = std::popcount(static_cast<unsigned>(p.ranks)) == 1
                                          ? (kind == 2 ? "Pair of " : std::string(kNumbers[static_cast<std::size_t>(kind)]) + " ") +
                                                plural(std::countr_zero(static_cast<unsigned>(p.ranks)) + 1)
                                          : (kind == 2 ? "Pair of " : std::string(kNumbers[static_cast<std::size_t>(kind)]) + " ") +
                                                pluralList(p.ranks);
        text = kindWords + " with " + (an ? "an " : "a ") + list;
        break;
    }
    case Family::WildOnly: {
        // "Two Deuces", "Both Jokers", "Three Wild Cards".
        const bool jokersOnly = !m_wildDeuces;
        const bool deucesOnly = m_jokers == 0;
        const std::string many = deucesOnly ? "Deuces" : jokersOnly ? "Jokers" : "Wild Cards";
        if (p.wild == 1)
            text = deucesOnly ? "One Deuce" : jokersOnly && m_jokers == 1 ? "Joker" : jokersOnly ? "One Joker" : "One Wild Card";
        else if (jokersOnly && p.wild == m_jokers)
            text = "Both Jokers";
        else
            text = std::string(kNumbers[static_cast<std::size_t>(p.wild)]) + " " + many;
        showWild = false;
        break;
    }
    }
    if (showWild)
        text = wildWords(p.wild) + ": " + text;
    // Penalty words come last, after the wild prefix, so "1 deuce: ..." always leads the text.
    text += penaltyWords(p);
    // Shorter words where a line would not fit on one line of a chart.
    const auto shorten = [&](std::string_view from, std::string_view to) {
        // Each phrase is replaced one match at a time and only while the text is too long, so a
        // short name keeps its full words.
        for (std::size_t at; text.size() > kLongestName && (at = text.find(from)) != std::string::npos;)
            text.replace(at, from.size(), to);
    };
    shorten("straight flush penalty", "SF penalty");
    shorten("Straight Flush", "SF");
    // " high cards" must go before " high card", or the plural would turn into " highs".
    shorten(" high cards", " high");
    shorten(" high card", " high");
    shorten("no high", "0 high");
    shorten("wild card", "wild");
    shorten("Straight", "Str.");
    shorten(" to a ", " to ");
    return text;
}

}  // namespace strategy
