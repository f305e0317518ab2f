/*
 * Text helpers for hold advice: a value ratio to four decimals, and a label naming the held cards.
 */
#include "trainer/HoldAdvice.h"

#include "analysis/HoldAdvice.h"
#include "cards/CardNames.h"

#include <cstdio>

std::string valueText(std::int64_t total, std::int64_t denominator)
{
    char text[32];
    // Always four decimals: 1/3 gives "0.3333".
    std::snprintf(text, sizeof text, "%.4Lf", static_cast<long double>(total) / static_cast<long double>(denominator));
    return text;
}

std::string holdLabel(const cHandSnapshot& hand, std::uint8_t held)
{
    std::string label;
    const std::array<bool, 5> kept = analysis::heldPositions(held);
    for (std::size_t i = 0; i < 5; ++i) {
        if (kept[i]) {
            if (!label.empty())
                label += ' ';
            label += constants::cardName(hand.dealt[i], constants::CardNameForm::Label);
        }
    }
    // Held cards are named in position order, separated by spaces; an empty hold reads "no card".
    return label.empty() ? "no card" : label;
}
