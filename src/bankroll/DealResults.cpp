/*
 * Works out the distribution of one deal's net result in bets, for 1 to 100 hands that share the
 * dealt cards. perfectPlay takes the game's return from analysis. For one hand, the final-hand
 * frequencies are the distribution. For more hands it fetches the outcomes from
 * analysis::bestHoldOutcomes, keeping them for up to four games, and passes them to dealResultsOf.
 * chartPlay builds the same kind of outcome groups from the hold that a strategy chart picks for
 * each deal class. dealResultsOf merges deals whose draws end in the same pays and convolves each
 * group's one-hand pays `hands` times.
 */
#include "bankroll/DealResults.h"

#include "analysis/Analysis.h"
#include "strategy/ChartPlay.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace bankroll {
namespace {

void requireHands(int hands)
{
    // The hand count also bounds the buffers dealResultsOf allocates, whose size is topPay * hands
    // + 1.
    if (hands < 1 || hands > 100)
        throw std::invalid_argument("hands per deal are 1 to 100");
}

// A class's pay in bets: its pay per credit.
std::int64_t payInBets(const analysis::cPayClasses& classes, int cls)
{
    // classPay is scaled by kPayBet; a pay not divisible by it is not a whole number of bets, and
    // the distribution is indexed by whole bets.
    const std::int64_t pay = classes.classPay(cls);
    if (pay % analysis::cPayClasses::kPayBet != 0)
        throw std::logic_error("a class pay that is not a whole pay per credit");
    return pay / analysis::cPayClasses::kPayBet;
}

// One hand's final hands as pays: (pay in bets, draws) with equal pays
// merged, ascending.
using HandPays = std::vector<std::pair<std::int64_t, std::int64_t>>;

HandPays handPays(const analysis::cPayClasses& classes, std::span<const std::int64_t> counts)
{
    // Classes with the same pay merge into one entry; the ordered map leaves the pairs ascending
    // by pay, so back() is the top pay.
    std::map<std::int64_t, std::int64_t> byPay;
    for (std::size_t c = 0; c < counts.size(); ++c) {
        if (counts[c] != 0)
            byPay[payInBets(classes, static_cast<int>(c))] += counts[c];
    }
    return {byPay.begin(), byPay.end()};
}

struct HandPaysHash {
    std::size_t operator()(const HandPays& pays) const noexcept
    {
        // Mixes each pay and then its count, multiplying after every xor, and finally folds the
        // high bits down; equal vectors hash alike because handPays always sorts them.
        std::uint64_t h = 1469598103934665603ull;
        for (const auto& [pay, count] : pays) {
            h = (h ^ static_cast<std::uint64_t>(pay)) * 1099511628211ull;
            h = (h ^ static_cast<std::uint64_t>(count)) * 1099511628211ull;
        }
        return static_cast<std::size_t>(h ^ (h >> 31));
    }
};

// The outcomes of a game's perfect play, kept per game value: the window
// and the analyzer ask for several hand counts of one game in a row.
std::shared_ptr<const std::vector<analysis::DrawOutcome>> keptOutcomes(const cGame& game,
                                                                         const analysis::cGameTables& tables,
                                                                         const std::atomic<bool>* cancel,
                                                                         const Progress& progress)
{
    // Shared by every thread, so lookups and inserts are under the mutex; the long analysis runs
    // outside the lock, so other lookups are not held up.
    static std::mutex mutex;
    static std::vector<std::pair<cGame, std::shared_ptr<const std::vector<analysis::DrawOutcome>>>> kept;
    {
        const std::lock_guard lock(mutex);
        for (const auto& [keptGame, outcomes] : kept) {
            if (keptGame == game)
                return outcomes;
        }
    }
    auto outcomes = std::make_shared<const std::vector<analysis::DrawOutcome>>(
        analysis::bestHoldOutcomes(tables, cancel, progress));
    const std::lock_guard lock(mutex);
    // A few games are enough; the oldest goes first.
    if (kept.size() >= 4)
        kept.erase(kept.begin());
    kept.emplace_back(game, outcomes);
    return outcomes;
}

}  // namespace

double DealResults::meanWith(double cashback) const
{
    // The expected net result of a deal in bets. Each hand stakes one bet, gets back returnRate
    // and earns cashback. For example, 5 hands at 0.995 with 0.002 cash-back give 5 * (0.995 - 1 +
    // 0.002) = -0.015.
    return hands * (returnRate() - 1.0 + cashback);
}

bool DealResults::losesInTheEnd(double cashback) const
{
    // With no cash-back the exact fraction is compared in integers; an even game (numerator equal
    // to denominator) counts as losing, as it also does in the long double branch.
    if (cashback == 0)
        return returnNumerator <= returnDenominator;
    const long double rate = static_cast<long double>(returnNumerator) / static_cast<long double>(returnDenominator);
    return rate + static_cast<long double>(cashback) <= 1.0L;
}

Distribution dealResultsOf(const analysis::cPayClasses& classes, std::span<const analysis::DrawOutcome> outcomes,
                           std::int64_t countDenominator, int hands, const std::atomic<bool>* cancel,
                           const Progress& progress)
{
    requireHands(hands);
    // Deals whose draws end in the same pays alike are worked out once.
    std::unordered_map<HandPays, std::int64_t, HandPaysHash> weights;
    std::int64_t deals = 0;
    std::int64_t topPay = 0;
    for (const analysis::DrawOutcome& outcome : outcomes) {
        HandPays pays = handPays(classes, outcome.counts);
        if (!pays.empty())
            topPay = std::max(topPay, pays.back().first);
        weights[std::move(pays)] += outcome.deals;
        deals += outcome.deals;
    }
    if (deals <= 0)
        throw std::invalid_argument("no deals to work the results out from");

    // The total pay of the deal's hands, 0 .. topPay * hands, in bets.
    const std::size_t size = static_cast<std::size_t>(topPay * hands + 1);
    std::vector<long double> total(size, 0.0L);
    std::vector<double> current(size, 0.0), next(size, 0.0);
    std::vector<std::size_t> live, nextLive;
    std::vector<char> touched(size, 0);
    const auto denominator = static_cast<double>(countDenominator);
    std::size_t done = 0;
    for (const auto& [pays, weight] : weights) {
        // Cancel and progress are checked once every 256 groups, which keeps the atomic load and
        // the callback out of most passes.
        if ((++done & 255) == 0) {
            if (cancel && cancel->load(std::memory_order_relaxed))
                throw analysis::cCancelled();
            if (progress)
                progress(static_cast<double>(done) / static_cast<double>(weights.size()));
        }
        // The hands draw apart: the total of `hands` independent pays.
        live.assign(1, 0);
        // Each group starts at a total of 0 with chance 1; live lists the reached totals, so only
        // those are visited.
        current[0] = 1.0;
        for (int h = 0; h < hands; ++h) {
            nextLive.clear();
            for (std::size_t at : live) {
                const double p = current[at];
                // current is zeroed as it is read, and touched is reset after each hand, so every
                // buffer is all zero again for the next hand and the next group without a full
                // clear.
                current[at] = 0;
                for (const auto& [pay, count] : pays) {
                    const std::size_t to = at + static_cast<std::size_t>(pay);
                    if (!touched[to]) {
                        touched[to] = 1;
                        nextLive.push_back(to);
                    }
                    // count / countDenominator is taken as one hand's chance of this pay under
                    // this group's hold.
                    next[to] += p * (static_cast<double>(count) / denominator);
                }
            }
            for (std::size_t at : nextLive)
                touched[at] = 0;
            std::swap(current, next);
            std::swap(live, nextLive);
        }
        // Each group's convolved totals are weighted by its share of all deals and summed in long
        // double.
        const long double share = static_cast<long double>(weight) / static_cast<long double>(deals);
        for (std::size_t at : live) {
            total[at] += share * current[at];
            current[at] = 0;
        }
    }
    if (progress)
        progress(1.0);

    Distribution result;
    result.lowest = -hands;
    result.probability.resize(size);
    for (std::size_t i = 0; i < size; ++i)
        result.probability[i] = static_cast<double>(total[i]);
    // No deal ends above the last pay any hand can reach.
    while (result.probability.size() > 1 && result.probability.back() == 0)
        result.probability.pop_back();
    return result;
}

DealResults perfectPlay(const cGame& game, int hands, const std::atomic<bool>* cancel, const Progress& progress)
{
    requireHands(hands);
    const auto tables = analysis::gameTables(game, cancel);
    const analysis::GameReturn gameReturn = analysis::gameReturn(game, cancel);
    DealResults made;
    made.hands = hands;
    made.returnNumerator = gameReturn.numerator;
    made.returnDenominator = gameReturn.denominator;
    if (hands == 1) {
        // One hand: how often each final hand comes is all there is.
        const analysis::cPayClasses& classes = tables->classes();
        std::map<std::int64_t, std::int64_t> byPay;
        // hands[c].numerator over chanceDenominator is the chance of ending in class c; classes
        // with equal pays add up.
        for (std::size_t c = 0; c < gameReturn.hands.size(); ++c)
            byPay[payInBets(classes, static_cast<int>(c))] += gameReturn.hands[c].numerator;
        made.results.lowest = -1;
        // The highest pay, the map's last key, sizes the vector. lowest = -1 makes index = pay
        // into net bets, so a hand paying 1 bet nets 0.
        made.results.probability.assign(static_cast<std::size_t>(byPay.rbegin()->first + 1), 0.0);
        for (const auto& [pay, count] : byPay) {
            made.results.probability[static_cast<std::size_t>(pay)] =
                static_cast<double>(static_cast<long double>(count) / static_cast<long double>(gameReturn.chanceDenominator));
        }
        if (progress)
            progress(1.0);
        return made;
    }
    // Several hands: the draws of every deal, then the hands drawn apart.
    const auto share = [&](double from, double to) -> Progress {
        if (!progress)
            return {};
        return [&progress, from, to](double done) { progress(from + (to - from) * done); };
    };
    const auto outcomes = keptOutcomes(game, *tables, cancel, share(0.0, 0.6));
    made.results = dealResultsOf(tables->classes(), *outcomes, tables->countDenominator(), hands, cancel, share(0.6, 1.0));
    return made;
}

DealResults chartPlay(const strategy::cDealSet& deals, std::span<const strategy::HoldPattern> lines, int hands,
                      const std::atomic<bool>* cancel, const Progress& progress)
{
    requireHands(hands);
    const analysis::cGameTables& tables = deals.tables();
    // For each deal class, pickHold chooses one of the class's holds from the chart lines,
    // starting from the first lines firstLineOfCells gives.
    const auto first = strategy::firstLineOfCells(deals, lines);
    const auto K = static_cast<std::size_t>(tables.classes().classCount());

    // The chart's hold of every deal class and where its draws end.
    analysis::cDrawOutcomeGroups groups;
    std::vector<std::int64_t> counts(K);
    std::int64_t chartTotal = 0;
    std::size_t done = 0;
    const std::size_t classes = deals.deals().size();
    for (const strategy::cDealSet::Deal& deal : deals.deals()) {
        // Every 4096 classes, cancel is checked and progress reported up to 0.6; dealResultsOf
        // reports the rest.
        if ((++done & 4095) == 0) {
            if (cancel && cancel->load(std::memory_order_relaxed))
                throw analysis::cCancelled();
            if (progress)
                progress(0.6 * static_cast<double>(done) / static_cast<double>(classes));
        }
        const strategy::ChartPick pick = strategy::pickHold(deals, first, lines.size(), deal);
        const strategy::cDealSet::Hold& hold = deals.holdsOf(deal)[pick.hold];
        std::array<int, 5> cards{};
        for (std::size_t k = 0; k < 5; ++k)
            cards[k] = deal.cards[k];
        // counts is refilled for each class from that hold's draws and is added to groups,
        // weighted by the class's member count.
        tables.holdClassCounts(tables.readAscending(cards), hold.held, counts);
        // Each class adds its hold total times its members, so the return is chartTotal over all
        // deals times holdDenominator.
        chartTotal += deal.members * hold.total;
        groups.add(counts, deal.members);
    }

    DealResults made;
    made.hands = hands;
    made.returnNumerator = chartTotal;
    made.returnDenominator = deals.dealCount() * tables.holdDenominator();
    // The pays are turned into bets and the distribution built exactly as for perfectPlay; the
    // callback maps 0..1 onto 0.6..1.
    made.results = dealResultsOf(tables.classes(), groups.take(), tables.countDenominator(), hands, cancel,
                                 progress ? Progress([&progress](double d) { progress(0.6 + 0.4 * d); }) : Progress());
    return made;
}

}  // namespace bankroll
