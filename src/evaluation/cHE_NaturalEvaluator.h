#pragma once

#include "evaluation/cHandEvaluatorBase.h"

// Names the best hand in five natural cards. One design in two
// configurations: the lowest paying pair and its name.
class cHE_NaturalEvaluator : public cHandEvaluatorBase {
protected:
    cHE_NaturalEvaluator(std::int16_t highPairThreshold, std::string_view highPairName)
        : cHandEvaluatorBase(highPairThreshold), m_highPairName(highPairName)
    {
    }

    std::string_view evaluateCards(const Cards& cards) const override;

private:
    std::string_view m_highPairName;
};
