#include "analysis/RoyalMeter.h"

#include "analysis/Combinatorics.h"
#include "analysis/HoldRanking.h"
#include "analysis/SuitClasses.h"
#include "cards/CardNames.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace analysis {
namespace {

__extension__ typedef __int128 Wide;

constexpr std::int64_t kMillion = 1'000'000;

// One hold of one deal: its value a + b·M, over the tables' hold
// denominator, M being the royal's pay per credit.
struct Line {
    std::int64_t a = 0;
    std::int64_t b = 0;
};

using Lines = std::array<Line, 32>;

Lines linesOf(const cGameTables& tables, const cGameTables::Deal& deal, int royal,
              const std::array<std::int64_t, 32>& totals)
{
    const auto royals = tables.holdClassTotals(deal, royal);
    const std::int64_t royalPay = tables.classes().classPay(royal);
    Lines lines{};
    for (std::size_t h = 0; h < 32; ++h) {
        lines[h].b = royals[h] * cPayClasses::kPayBet;
        lines[h].a = totals[h] - royals[h] * royalPay;
    }
    return lines;
}

std::int64_t narrow(Wide value)
{
    if (value > std::numeric_limits<std::int64_t>::max() || value < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("a return at a royal meter leaves 64 bits");
    return static_cast<std::int64_t>(value);
}

// The least whole number at least num / den, for den > 0.
Wide ceilDiv(Wide num, Wide den)
{
    const Wide q = num / den;
    return (num % den != 0 && num > 0) ? q + 1 : q;
}

void requireMeter(RoyalMeter meter)
{
    if (meter.tenths < 0 || meter.tenths > kMaxRoyalMeter.tenths)
        throw std::invalid_argument("a royal meter is 0 to 10,000 per credit, not " + std::to_string(meter.tenths / 10) +
                                    "." + std::to_string(meter.tenths % 10 < 0 ? -(meter.tenths % 10) : meter.tenths % 10));
}

// A place where a deal's best hold changes, at the meter p/q per credit,
// and what that changes in the sums of the return.
struct Change {
    std::int64_t p = 0;
    std::int64_t q = 1;
    std::int64_t dA = 0;
    std::int64_t dB = 0;
};

bool earlier(std::int64_t p1, std::int64_t q1, std::int64_t p2, std::int64_t q2)
{
    return static_cast<Wide>(p1) * q2 < static_cast<Wide>(p2) * q1;
}

// A card as a player writes it in a line of text: "Q♥", "T♠", "Joker".
std::string cardLabel(int card)
{
    std::string text = constants::cardName(card, constants::CardNameForm::Label);
    if (text.rfind("10", 0) == 0)
        text.replace(0, 2, "T");
    return text;
}

// Adds a word to a text of words separated by blanks.
void addWord(std::string& text, std::string_view word)
{
    if (!text.empty())
        text.push_back(' ');
    text.append(word);
}

// Rank order for showing cards: the jokers, then the ace down to the deuce.
int showOrder(const cPayClasses& pc, int card)
{
    const int rank = pc.rank(card);
    return rank == 0 ? 20 : (rank == 1 ? 14 : rank);
}

std::string_view rankLabel(const cPayClasses& pc, int card)
{
    const int rank = pc.rank(card);
    static constexpr std::array<const char*, 14> kRanks{"Joker", "A", "2", "3", "4", "5", "6",
                                                        "7",     "8", "9", "T", "J", "Q", "K"};
    return kRanks[static_cast<std::size_t>(rank)];
}

// "Q T suited", "J J", "A", "draw five": the ranks held, high to low, and
// "suited" when two or more natural cards that are not wild share one suit
// and no other natural card is held.
std::string holdPattern(const cPayClasses& pc, const std::vector<int>& held)
{
    if (held.empty())
        return "draw five";
    std::string text;
    unsigned suits = 0;
    int natural = 0;
    for (int card : held) {
        addWord(text, rankLabel(pc, card));
        if (pc.suitBit(card) != 0) {
            suits |= pc.suitBit(card);
            ++natural;
        }
    }
    if (natural >= 2 && cPayClasses::sameSuit(suits))
        text += " suited";
    return text;
}

TurningPoint describe(const cPayClasses& pc, const cGameTables::Deal& deal, unsigned hold, unsigned over,
                      std::int64_t tenths, int members)
{
    // The cards as shown: the new hold's, then the others, high to low.
    std::array<int, 5> order{0, 1, 2, 3, 4};
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const bool heldX = (hold >> x) & 1u;
        const bool heldY = (hold >> y) & 1u;
        if (heldX != heldY)
            return heldX;
        return showOrder(pc, deal.card[static_cast<std::size_t>(x)]) > showOrder(pc, deal.card[static_cast<std::size_t>(y)]);
    });
    TurningPoint point;
    point.meter = RoyalMeter{tenths};
    point.deals = members;
    std::vector<int> newHold;
    std::vector<int> oldHold;
    std::string heldText;
    std::string otherText;
    for (std::size_t i = 0; i < 5; ++i) {
        const auto from = static_cast<unsigned>(order[i]);
        const int card = deal.card[from];
        point.cards[i] = static_cast<std::int16_t>(card);
        if ((hold >> from) & 1u) {
            point.hold = static_cast<std::uint8_t>(point.hold | (1u << i));
            newHold.push_back(card);
            addWord(heldText, cardLabel(card));
        } else {
            addWord(otherText, cardLabel(card));
        }
        if ((over >> from) & 1u) {
            point.over = static_cast<std::uint8_t>(point.over | (1u << i));
            oldHold.push_back(card);
        }
    }
    // The old hold's cards high to low too.
    std::sort(oldHold.begin(), oldHold.end(), [&](int x, int y) { return showOrder(pc, x) > showOrder(pc, y); });
    std::string text = heldText;
    if (!otherText.empty()) {
        if (!text.empty())
            text.append(" with ");
        text.append(otherText);
    }
    point.change = holdPattern(pc, newHold);
    point.change.append(" over ").append(holdPattern(pc, oldHold));
    text.append(": ").append(point.change);
    point.description = std::move(text);
    return point;
}

}  // namespace

std::vector<TurningChange> groupByChange(const std::vector<TurningPoint>& points)
{
    std::vector<TurningChange> groups;
    for (const TurningPoint& point : points) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const TurningChange& g) { return g.change == point.change; });
        if (group == groups.end()) {
            groups.push_back(TurningChange{point.change, point.meter, point.meter, 0, 0});
            group = groups.end() - 1;
        }
        group->first = std::min(group->first, point.meter);
        group->last = std::max(group->last, point.meter);
        ++group->classes;
        group->deals += point.deals;
    }
    std::sort(groups.begin(), groups.end(), [](const TurningChange& x, const TurningChange& y) {
        if (x.first != y.first)
            return x.first < y.first;
        return x.change < y.change;
    });
    return groups;
}

int royalClass(const cPayClasses& classes)
{
    const cPayTable& table = classes.game().payTable;
    const int row = table.royalRow();
    if (row < 0)
        throw std::invalid_argument("the pay table has no royal flush line");
    const std::string_view name = table.rows()[static_cast<std::size_t>(row)].handName;
    for (int cls = 0; cls < classes.classCount(); ++cls) {
        if (classes.className(cls) == name)
            return cls;
    }
    throw std::invalid_argument("the game names no hand " + std::string(name));
}

cRoyalMeterModel::cRoyalMeterModel(const cGameTables& tables, const std::atomic<bool>* cancel)
{
    const cPayClasses& pc = tables.classes();
    const int royal = royalClass(pc);
    m_baseMeter = RoyalMeter::perCredit(pc.classPay(royal) / cPayClasses::kPayBet);
    m_denominator = tables.dealCount() * tables.holdDenominator();

    std::vector<Change> changes;
    std::int64_t classes = 0;
    forEachDealClass(pc, [&](const std::array<int, 5>& cards, int members) {
        if ((classes++ & 1023) == 0 && cancel && cancel->load(std::memory_order_relaxed))
            throw cCancelled();
        const cGameTables::Deal deal = tables.readAscending(cards);
        const auto totals = tables.holdTotals(deal);
        const Lines lines = linesOf(tables, deal, royal, totals);
        const unsigned base = bestHold(tables, deal, totals, {});
        m_baseA += members * lines[base].a;
        m_baseB += members * lines[base].b;

        // The upper envelope from a meter of 0: the best hold there (of two
        // equally good, the one that gains more as the meter rises), then
        // each time the line that overtakes it first.
        std::size_t c = 0;
        for (std::size_t h = 1; h < 32; ++h) {
            if (lines[h].a > lines[c].a || (lines[h].a == lines[c].a && lines[h].b > lines[c].b))
                c = h;
        }
        m_startA += members * lines[c].a;
        m_startB += members * lines[c].b;
        // Only holds worth more than that one at the highest meter can take
        // over below it; most deals have none or a few.
        const auto atMost = [&](std::size_t h) { return lines[h].a * 10 + lines[h].b * kMaxRoyalMeter.tenths; };
        std::array<std::uint8_t, 32> rising{};
        std::size_t risingCount = 0;
        for (std::size_t h = 0; h < 32; ++h) {
            if (lines[h].b > lines[c].b && atMost(h) > atMost(c))
                rising[risingCount++] = static_cast<std::uint8_t>(h);
        }
        while (risingCount > 0) {
            std::size_t next = 32;
            for (std::size_t k = 0; k < risingCount; ++k) {
                const std::size_t g = rising[k];
                if (lines[g].b <= lines[c].b)
                    continue;
                if (next == 32) {
                    next = g;
                    continue;
                }
                // Where g meets c: (a_c - a_g) / (b_g - b_c).
                const Wide lhs = static_cast<Wide>(lines[c].a - lines[g].a) * (lines[next].b - lines[c].b);
                const Wide rhs = static_cast<Wide>(lines[c].a - lines[next].a) * (lines[g].b - lines[c].b);
                if (lhs < rhs || (lhs == rhs && lines[g].b > lines[next].b))
                    next = g;
            }
            if (next == 32)
                break;
            Change change;
            change.p = lines[c].a - lines[next].a;
            change.q = lines[next].b - lines[c].b;
            if (static_cast<Wide>(change.p) * 10 > static_cast<Wide>(kMaxRoyalMeter.tenths) * change.q)
                break;
            const std::int64_t g = std::gcd(change.p, change.q);
            change.p /= g;
            change.q /= g;
            change.dA = members * (lines[next].a - lines[c].a);
            change.dB = members * (lines[next].b - lines[c].b);
            changes.push_back(change);
            c = next;
        }
    });

    std::sort(changes.begin(), changes.end(),
              [](const Change& x, const Change& y) { return earlier(x.p, x.q, y.p, y.q); });
    std::int64_t sumA = m_startA;
    std::int64_t sumB = m_startB;
    for (const Change& change : changes) {
        sumA += change.dA;
        sumB += change.dB;
        if (!m_pieces.empty() && m_pieces.back().p == change.p && m_pieces.back().q == change.q) {
            m_pieces.back().sumA = sumA;
            m_pieces.back().sumB = sumB;
        } else {
            m_pieces.push_back(Piece{change.p, change.q, sumA, sumB});
        }
    }
    m_pieces.shrink_to_fit();
}

std::ptrdiff_t cRoyalMeterModel::pieceAt(std::int64_t tenths) const
{
    // The first piece that starts above the meter: p/q > tenths/10.
    const auto after = std::partition_point(m_pieces.begin(), m_pieces.end(), [&](const Piece& piece) {
        return static_cast<Wide>(piece.p) * 10 <= static_cast<Wide>(tenths) * piece.q;
    });
    return (after - m_pieces.begin()) - 1;
}

MeterReturn cRoyalMeterModel::returnAt(RoyalMeter meter, CashBack cashBack) const
{
    requireMeter(meter);
    const std::ptrdiff_t at = pieceAt(meter.tenths);
    const std::int64_t sumA = at < 0 ? m_startA : m_pieces[static_cast<std::size_t>(at)].sumA;
    const std::int64_t sumB = at < 0 ? m_startB : m_pieces[static_cast<std::size_t>(at)].sumB;
    const Wide optimal = static_cast<Wide>(sumA) * 10 + static_cast<Wide>(sumB) * meter.tenths;
    const Wide base = static_cast<Wide>(m_baseA) * 10 + static_cast<Wide>(m_baseB) * meter.tenths;
    std::int64_t denominator = m_denominator * 10;
    // Lowest terms for the two together.
    const std::int64_t g = std::gcd(std::gcd(narrow(optimal), narrow(base)), denominator);
    MeterReturn result;
    result.meter = meter;
    result.cashBack = cashBack;
    result.numerator = narrow(optimal / g);
    result.baseStrategyNumerator = narrow(base / g);
    result.denominator = denominator / g;
    const auto ratio = [&](std::int64_t numerator) {
        return static_cast<double>(static_cast<long double>(numerator) / static_cast<long double>(result.denominator) +
                                   static_cast<long double>(cashBack.millionths) / kMillion);
    };
    result.value = ratio(result.numerator);
    result.baseStrategyValue = ratio(result.baseStrategyNumerator);
    return result;
}

std::optional<RoyalMeter> cRoyalMeterModel::breakEven(CashBack cashBack) const
{
    // Perfect play at M returns (sumA + sumB·M) / D; the goal is a return of
    // at least (1,000,000 - cash-back) / 1,000,000.
    const Wide goal = static_cast<Wide>(kMillion - cashBack.millionths) * m_denominator;
    const auto reaches = [&](std::int64_t sumA, std::int64_t sumB, std::int64_t p, std::int64_t q) {
        return (static_cast<Wide>(sumA) * q + static_cast<Wide>(sumB) * p) * kMillion >= goal * q;
    };
    if (reaches(m_startA, m_startB, 0, 1))
        return RoyalMeter{0};
    // The first piece that starts at or above the goal; the return reaches it
    // on the piece before, which is a line.
    const auto first = std::partition_point(m_pieces.begin(), m_pieces.end(), [&](const Piece& piece) {
        return !reaches(piece.sumA, piece.sumB, piece.p, piece.q);
    });
    const std::int64_t sumA = first == m_pieces.begin() ? m_startA : std::prev(first)->sumA;
    const std::int64_t sumB = first == m_pieces.begin() ? m_startB : std::prev(first)->sumB;
    if (sumB <= 0)
        return std::nullopt;
    // The least tenth t with (10·sumA + sumB·t) · 1,000,000 >= 10 · goal.
    const Wide tenths = ceilDiv(goal * 10 - static_cast<Wide>(sumA) * 10 * kMillion, static_cast<Wide>(sumB) * kMillion);
    if (tenths > kMaxRoyalMeter.tenths)
        return std::nullopt;
    return RoyalMeter{static_cast<std::int64_t>(std::max<Wide>(tenths, 0))};
}

std::vector<TurningPoint> turningPoints(const cGameTables& tables, RoyalMeter meter, const std::atomic<bool>* cancel)
{
    requireMeter(meter);
    const cPayClasses& pc = tables.classes();
    const int royal = royalClass(pc);
    const std::int64_t baseTenths = pc.classPay(royal) / cPayClasses::kPayBet * 10;
    const std::int64_t low = std::min(baseTenths, meter.tenths);
    const std::int64_t high = std::max(baseTenths, meter.tenths);

    std::vector<TurningPoint> points;
    std::int64_t classes = 0;
    forEachDealClass(pc, [&](const std::array<int, 5>& cards, int members) {
        if ((classes++ & 1023) == 0 && cancel && cancel->load(std::memory_order_relaxed))
            throw cCancelled();
        const cGameTables::Deal deal = tables.readAscending(cards);
        const Lines lines = linesOf(tables, deal, royal, tables.holdTotals(deal));
        // Ten times the values at a meter, over the tables' denominator: the
        // order the ranking needs.
        const auto valuesAt = [&](std::int64_t tenths) {
            std::array<std::int64_t, 32> values{};
            for (std::size_t h = 0; h < 32; ++h)
                values[h] = lines[h].a * 10 + lines[h].b * tenths;
            return values;
        };
        std::int64_t at = low;
        unsigned held = bestHold(tables, deal, valuesAt(at), {});
        while (true) {
            // The first tenth after `at` where a hold that gains more with
            // the meter is worth as much as the one played.
            std::int64_t next = std::numeric_limits<std::int64_t>::max();
            for (std::size_t g = 0; g < 32; ++g) {
                const Line& now = lines[held];
                if (lines[g].b <= now.b)
                    continue;
                const Wide meets = ceilDiv(static_cast<Wide>(now.a - lines[g].a) * 10, lines[g].b - now.b);
                next = std::min<std::int64_t>(next, static_cast<std::int64_t>(std::max<Wide>(meets, at + 1)));
            }
            if (next > high)
                break;
            const unsigned best = bestHold(tables, deal, valuesAt(next), {});
            if (best != held)
                points.push_back(describe(pc, deal, best, held, next, members));
            held = best;
            at = next;
        }
    });
    std::sort(points.begin(), points.end(), [](const TurningPoint& x, const TurningPoint& y) {
        if (x.meter != y.meter)
            return x.meter < y.meter;
        return x.description < y.description;
    });
    return points;
}

}  // namespace analysis
