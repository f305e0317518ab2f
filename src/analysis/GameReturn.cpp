/*
 * Computes a game's return and spread under optimal play. For each suit class, forEachDealClass
 * yields one deal and its member count. The best hold's total is added, weighted by the member
 * count, and so is its square. tallyHold also records that hold's final-hand class counts.
 * Afterwards, the return comes from the total, the variance from the tallied counts and the class
 * pays, the covariance from the squared best totals, and each class's chance from its count.
 */
#include "analysis/GameReturn.h"

#include "analysis/Combinatorics.h"
#include "analysis/HoldRanking.h"
#include "analysis/SuitClasses.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace analysis {
namespace {

// Sums of squared totals leave 64 bits.
__extension__ typedef __int128 Wide;

}  // namespace

GameReturn computeGameReturn(const cGameTables& tables, const std::atomic<bool>* cancel)
{
    const cPayClasses& pc = tables.classes();
    const auto K = static_cast<std::size_t>(pc.classCount());

    GameReturn result;
    std::int64_t total = 0;
    Wide bestSquares = 0;  // sum of members * totals[best]^2, for the covariance
    cGameTables::cHandTally tally = tables.newTally();

    forEachDealClass(pc, [&](const std::array<int, 5>& cards, int members) {
        // Cancellation is looked at only once every 1024 deal classes.
        if ((result.dealClasses & 1023) == 0 && cancel && cancel->load(std::memory_order_relaxed))
            throw cCancelled();
        const cGameTables::Deal deal = tables.readAscending(cards);
        const auto totals = tables.holdTotals(deal);
        // No counts are asked of bestHold here, because tallyHold gathers the class counts for the
        // chosen hold.
        const unsigned h = bestHold(tables, deal, totals, {});
        total += members * totals[h];
        bestSquares += static_cast<Wide>(members) * totals[h] * totals[h];
        tables.tallyHold(deal, h, members, tally);
        result.deals += members;
        ++result.dealClasses;
    });
    if (result.deals != tables.dealCount())
        throw std::logic_error("the suit classes do not cover every deal");

    result.numerator = total;
    // Each hold total is over holdDenominator, and every deal is summed. So the return is total
    // over dealCount times holdDenominator.
    result.denominator = tables.dealCount() * tables.holdDenominator();
    result.value = static_cast<double>(static_cast<long double>(total) / static_cast<long double>(result.denominator));
    result.chanceDenominator = tables.dealCount() * tables.countDenominator();
    const std::vector<std::int64_t> counts = tables.tallyCounts(tally);

    // E[X^2] from the final hands: their pay per credit is the class pay
    // over the bet it is read at.
    Wide paySquares = 0;
    for (std::size_t c = 0; c < K; ++c) {
        // This is the pay per credit, with integer division. For example, a classPay of 4000 at a
        // kPayBet of 5 gives 800.
        const std::int64_t pay = pc.classPay(static_cast<int>(c)) / cPayClasses::kPayBet;
        paySquares += static_cast<Wide>(counts[c]) * pay * pay;
    }
    const long double rate = static_cast<long double>(total) / static_cast<long double>(result.denominator);
    const long double meanSquare = static_cast<long double>(paySquares) / static_cast<long double>(result.chanceDenominator);
    const long double hold = static_cast<long double>(tables.holdDenominator());
    // Each best total m is totals[h] over holdDenominator. So the average of m squared divides the
    // sum by dealCount and by holdDenominator squared.
    const long double bestSquare = static_cast<long double>(bestSquares) / (static_cast<long double>(tables.dealCount()) * hold * hold);
    // Variance is E[X^2] minus R^2, with X the pay of one hand.
    result.variance = static_cast<double>(meanSquare - rate * rate);
    result.standardDeviation = std::sqrt(result.variance);
    // Covariance is the spread of the best hold's value across deals: E_deal[m^2] minus R^2.
    result.covariance = static_cast<double>(bestSquare - rate * rate);

    for (std::size_t c = 0; c < K; ++c) {
        HandChance chance;
        chance.name = std::string(pc.className(static_cast<int>(c)));
        chance.numerator = counts[c];
        chance.probability = static_cast<double>(static_cast<long double>(counts[c]) /
                                                 static_cast<long double>(result.chanceDenominator));
        result.hands.push_back(std::move(chance));
    }
    return result;
}

double varianceOfDeal(const GameReturn& game, int hands)
{
    const double n = hands;
    // For example, 3 hands give 3 times the variance plus 6 times the covariance, and 1 hand gives
    // the variance alone.
    return n * game.variance + n * (n - 1) * game.covariance;
}

}  // namespace analysis
