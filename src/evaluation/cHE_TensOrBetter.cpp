/*
 * Natural ranking where pairs of tens to aces pay Tens or Better.
 */
#include "evaluation/cHE_TensOrBetter.h"

#include "evaluation/HandNames.h"

cHE_TensOrBetter::cHE_TensOrBetter() : cHE_NaturalEvaluator(9, handname::kTensOrBetter) {}
