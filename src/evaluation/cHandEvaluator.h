#pragma once

#include "evaluation/GameRules.h"
#include "evaluation/cHE_JacksOrBetter.h"
#include "evaluation/cHE_JokerPoker.h"
#include "evaluation/cHE_TensOrBetter.h"
#include "evaluation/cHE_WildPoker.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

// The one object through which the table names the final hand. It hands the
// cards to the evaluator of a game and adjusts the answer to the names that
// game pays.
class cHandEvaluator {
public:
    // Creates the four evaluators. Returns 0.
    int HE_Initialize();

    // The name of the best hand for the current game (constants::gameType,
    // read at every call), or the empty text for a hand that pays nothing or
    // an unknown game. Sorts entries 0..4 of hand ascending. Throws
    // constants::cCardIndexError for an entry that is not a card of the deck,
    // and std::logic_error when called before HE_Initialize.
    std::string_view evaluateHand(std::span<std::int16_t> hand) const;

    // The same for a game given by its rules, whatever game is current: reads
    // nothing but its arguments, so any number of threads may call it at once.
    std::string_view evaluateHand(const constants::GameRules& rules, std::span<std::int16_t> hand) const;

private:
    std::unique_ptr<cHE_JacksOrBetter> m_jacksEvaluator;
    std::unique_ptr<cHE_TensOrBetter> m_tensEvaluator;
    std::unique_ptr<cHE_JokerPoker> m_jokerEvaluator;
    std::unique_ptr<cHE_WildPoker> m_wildEvaluator;
};
