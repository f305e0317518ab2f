/*
 * Compares a player's hold with the hold a strategy chart plays on the same deal, and puts any
 * gain of the chart's hold into words, per credit bet.
 */
#include "trainer/ChartExplanation.h"

#include "analysis/Analysis.h"

#include <cstdio>

std::string creditsDifference(std::int64_t total, std::int64_t denominator)
{
    const long double value = static_cast<long double>(total) / static_cast<long double>(denominator);
    char text[48];
    // Small gains get four decimals: 3/1000 is 0.003, below 0.005, so it shows "0.0030", while
    // 16/100 shows "0.16".
    std::snprintf(text, sizeof text, "%.*Lf", value < 0.005L ? 4 : 2, value);
    return text;
}

std::optional<std::string> chartExplanation(const cGame& game, const strategy::cStrategyChart& chart,
                                            const strategy::cChartPlayer& player,
                                            const std::array<std::int16_t, 5>& dealt, std::uint8_t held)
{
    const strategy::cChartPlayer::Choice choice = player.choose(dealt);
    // A negative line means no chart line describes the deal; a hold equal to the chart's leaves
    // nothing to say.
    if (choice.line < 0 || choice.held == held)
        return std::nullopt;
    const analysis::HoldValue chartValue = analysis::holdValue(game, dealt, choice.held);
    const analysis::HoldValue heldValue = analysis::holdValue(game, dealt, held);
    // Silent also when the chart's hold is worth the same or less.
    if (chartValue.total <= heldValue.total)
        return std::nullopt;
    const int playerLine = player.lineOf(dealt, held);
    const auto nameOf = [&chart](int line) { return chart.lines.at(static_cast<std::size_t>(line)).name; };
    const std::string says = nameOf(choice.line) + " (line " + std::to_string(choice.line + 1) + "), worth " +
                             creditsDifference(chartValue.total - heldValue.total, chartValue.denominator) +
                             " credits more per credit bet.";
    if (playerLine < 0)
        return "Your hold is not on the chart; the chart says: " + says;
    return "You held: " + nameOf(playerLine) + " (line " + std::to_string(playerLine + 1) + "). The chart says: " + says;
}
