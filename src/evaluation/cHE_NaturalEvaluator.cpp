/*
 * Ranks five natural cards, naming the plain Royal Flush and this configuration's pair name.
 */
#include "evaluation/cHE_NaturalEvaluator.h"

#include "evaluation/HandNames.h"

std::string_view cHE_NaturalEvaluator::evaluateCards(const Cards& cards) const
{
    return evaluateNatural(cards, handname::kRoyalFlush, m_highPairName);
}
