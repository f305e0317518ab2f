#pragma once

#include "evaluation/cHE_NaturalEvaluator.h"

// Tens or Better: a pair of tens or better is the lowest paying hand.
class cHE_TensOrBetter : public cHE_NaturalEvaluator {
public:
    cHE_TensOrBetter();
};
