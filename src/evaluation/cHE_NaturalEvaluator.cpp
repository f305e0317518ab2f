#include "evaluation/cHE_NaturalEvaluator.h"

#include "evaluation/HandNames.h"

std::string_view cHE_NaturalEvaluator::evaluateHand(std::span<std::int16_t> hand) const
{
    sortHand(hand);
    return evaluateNatural(hand, handname::kRoyalFlush, m_highPairName);
}
