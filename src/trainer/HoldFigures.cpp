/*
 * Turns the advisor's exact hold values into the texts the trainer shows. holdFigures scales both
 * totals to credits for the bet and adds decimals until totals that differ also read differently.
 * holdLabel joins the names of the held cards.
 */
#include "trainer/HoldFigures.h"

#include "analysis/HoldAdvice.h"
#include "cards/CardNames.h"

#include <cstdio>

HoldFigures holdFigures(const analysis::HoldAdvice& advice, std::int16_t bet)
{
    // A bet of 0 or less counts as one credit, so the figures come out per credit bet.
    const long double credits = bet > 0 ? bet : 1;
    const auto figure = [&](std::int64_t total, int decimals) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*Lf", decimals,
                      credits * static_cast<long double>(total) / static_cast<long double>(advice.denominator));
        return std::string(text);
    };
    HoldFigures figures;
    // Example: 0.501 and 0.504 both print 0.50, so three decimals are tried; after four the
    // figures stand even if still alike.
    for (int decimals = 2; decimals <= 4; ++decimals) {
        figures = {figure(advice.bestTotal, decimals), figure(advice.playerTotal, decimals)};
        if (advice.bestTotal == advice.playerTotal || figures.best != figures.player)
            break;
    }
    return figures;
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
    return label.empty() ? "no card" : label;
}
