/*
 * Natural ranking where pairs of jacks to aces pay Jacks or Better.
 */
#include "evaluation/cHE_JacksOrBetter.h"

#include "evaluation/HandNames.h"

cHE_JacksOrBetter::cHE_JacksOrBetter() : cHE_NaturalEvaluator(10, handname::kJacksOrBetter) {}
