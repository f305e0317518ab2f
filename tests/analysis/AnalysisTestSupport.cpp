/*
 * Helpers for the analysis tests: they turn card names into deck indices and hold masks, name a
 * hold back, and value a hold the slow way. plainHoldTotal tries every draw of the missing cards
 * from the cards not dealt, names each final hand with cHandEvaluator and pays it with cCashier at
 * the maximum bet. Tests compare that total with analysis::holdValues by cross-multiplying, as
 * valueIs does.
 */
#include "AnalysisTestSupport.h"

#include "cards/CardNames.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "evaluation/cHandEvaluator.h"
#include "payouts/PayTables.h"
#include "payouts/cCashier.h"

#include <sstream>
#include <stdexcept>

namespace {

// Splits on whitespace; runs of spaces yield no empty words.
std::vector<std::string> words(std::string_view text)
{
    std::istringstream in{std::string(text)};
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

}  // namespace

std::array<std::int16_t, 5> dealOf(std::int32_t gameCode, std::string_view names)
{
    // findGame's result is used without a check, so the code must name a known game.
    const constants::GameInfo& game = *constants::findGame(gameCode);
    const auto list = words(names);
    if (list.size() != 5)
        throw std::invalid_argument("five cards expected: " + std::string(names));
    std::array<std::int16_t, 5> deal{};
    for (std::size_t i = 0; i < 5; ++i) {
        const auto position = constants::cardPosition(list[i]);
        // A name the game's deck does not reach, such as a joker in a 52-card game, is refused.
        if (!position || *position > game.lastCardIndex)
            throw std::invalid_argument("no card " + list[i] + " in the game");
        deal[i] = *position;
    }
    return deal;
}

std::uint8_t holdOf(std::int32_t gameCode, std::string_view deal, std::string_view held)
{
    const auto dealt = words(deal);
    std::uint8_t mask = 0;
    for (const std::string& card : words(held)) {
        std::size_t i = 0;
        // The first dealt name that matches sets bit i; holding "1s 11s" of "1s 13s 12s 11s 3s"
        // gives bits 0 and 3, mask 9.
        while (i < dealt.size() && dealt[i] != card)
            ++i;
        if (i == dealt.size())
            throw std::invalid_argument("held card " + card + " is not dealt");
        mask = static_cast<std::uint8_t>(mask | (1u << i));
    }
    (void)gameCode;
    return mask;
}

std::string describeHold(std::int32_t gameCode, const std::array<std::int16_t, 5>& deal, std::uint8_t held)
{
    (void)gameCode;
    std::string text;
    for (std::size_t i = 0; i < 5; ++i) {
        // Bits follow holdOf's order, so mask 31 lists all five cards in deal order.
        if (held & (1u << i)) {
            if (!text.empty())
                text.push_back(' ');
            text += constants::cardName(deal[i], constants::CardNameForm::Written);
        }
    }
    return text.empty() ? "-" : text;
}

PlainHoldTotal plainHoldTotal(std::int32_t gameCode, const std::array<std::int16_t, 5>& deal, std::uint8_t held)
{
    const constants::GameInfo& game = *constants::findGame(gameCode);
    cHandEvaluator evaluator;
    evaluator.HE_Initialize();
    const cCashier cashier;

    std::vector<std::int16_t> kept;
    for (std::size_t i = 0; i < 5; ++i) {
        if (held & (1u << i))
            kept.push_back(deal[i]);
    }
    std::vector<std::int16_t> left;
    // Every dealt card is left out, discards included, so a discard is never drawn again; a
    // 52-card game leaves 47.
    for (std::int16_t c = 0; c <= game.lastCardIndex; ++c) {
        bool dealt = false;
        for (std::int16_t d : deal)
            dealt = dealt || d == c;
        if (!dealt)
            left.push_back(c);
    }
    const std::size_t drawn = 5 - kept.size();
    PlainHoldTotal result;
    // pick holds strictly increasing indices into left, starting with the first combination 0 to
    // drawn-1. With drawn 0 it is empty and the loop runs once, for the pat hand.
    std::vector<std::size_t> pick(drawn);
    for (std::size_t i = 0; i < drawn; ++i)
        pick[i] = i;
    while (true) {
        std::array<std::int16_t, 5> hand{};
        std::size_t k = 0;
        for (std::int16_t c : kept)
            hand[k++] = c;
        for (std::size_t i : pick)
            hand[k++] = left[i];
        // Paid at kMaxBet, so the total is in credits at the maximum bet, and the tests scale
        // holdValues by kMaxBet to match.
        result.payTotal += cashier.payout(game, evaluator.evaluateHand(game.rules(), hand), constants::kMaxBet);
        ++result.draws;
        // Next combination of `drawn` out of left.size().
        std::size_t i = drawn;
        // Finds the rightmost index below its highest place, left.size()-drawn+i-1; with 47 left
        // and drawn 2, {3,46} moves to {4,5}, and {45,46} ends the loop.
        while (i > 0 && pick[i - 1] == left.size() - drawn + i - 1)
            --i;
        if (i == 0)
            break;
        ++pick[i - 1];
        for (std::size_t j = i; j < drawn; ++j)
            pick[j] = pick[j - 1] + 1;
    }
    return result;
}

bool valueIs(const analysis::HoldValue& value, std::int64_t numerator, std::int64_t denominator)
{
    // Cross-multiplying compares the fractions exactly, with no floating point: 866/47 matches a
    // total of 1732 over 94.
    return value.total * denominator == numerator * value.denominator;
}
