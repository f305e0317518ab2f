#pragma once

#include "evaluation/cHE_NaturalEvaluator.h"

// Jacks or Better, Bonus Poker and Double Bonus Poker: a pair of jacks or
// better is the lowest paying hand.
class cHE_JacksOrBetter : public cHE_NaturalEvaluator {
public:
    cHE_JacksOrBetter();
};
