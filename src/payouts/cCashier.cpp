#include "payouts/cCashier.h"

#include "evaluation/GameCatalogue.h"
#include "payouts/PayTables.h"

namespace {

std::int16_t payFor(std::int32_t code, std::string_view handName, std::int16_t bet)
{
    const constants::PayTable* table = constants::findPayTable(code);
    return table ? constants::payFromTable(*table, handName, bet) : 0;
}

}  // namespace

std::int16_t cCashier::payout(std::string_view handName, std::int16_t bet) const
{
    switch (constants::gameType) {
    case constants::kJacksOrBetter: return payJacksOrBetter(handName, bet);
    case constants::kTensOrBetter: return payTensOrBetter(handName, bet);
    case constants::kBonusPoker: return payBonusPoker(handName, bet);
    case constants::kDoubleBonusPoker: return payDoubleBonusPoker(handName, bet);
    case constants::kJokerPoker: return payJokerPoker(handName, bet);
    case constants::kDoubleJokerPoker: return payDoubleJokerPoker(handName, bet);
    case constants::kDeucesWild: return payDeucesWild(handName, bet);
    case constants::kDeucesAndJoker: return payDeucesAndJoker(handName, bet);
    default: return 0;
    }
}

std::int16_t cCashier::payJacksOrBetter(std::string_view h, std::int16_t b) const { return payFor(constants::kJacksOrBetter, h, b); }
std::int16_t cCashier::payTensOrBetter(std::string_view h, std::int16_t b) const { return payFor(constants::kTensOrBetter, h, b); }
std::int16_t cCashier::payBonusPoker(std::string_view h, std::int16_t b) const { return payFor(constants::kBonusPoker, h, b); }
std::int16_t cCashier::payDoubleBonusPoker(std::string_view h, std::int16_t b) const { return payFor(constants::kDoubleBonusPoker, h, b); }
std::int16_t cCashier::payJokerPoker(std::string_view h, std::int16_t b) const { return payFor(constants::kJokerPoker, h, b); }
std::int16_t cCashier::payDoubleJokerPoker(std::string_view h, std::int16_t b) const { return payFor(constants::kDoubleJokerPoker, h, b); }
std::int16_t cCashier::payDeucesWild(std::string_view h, std::int16_t b) const { return payFor(constants::kDeucesWild, h, b); }
std::int16_t cCashier::payDeucesAndJoker(std::string_view h, std::int16_t b) const { return payFor(constants::kDeucesAndJoker, h, b); }
