/*
 * Maps tiers to and from their names, and turns a chart's exact integer totals into rates by
 * dividing them over its shared denominator.
 */
#include "strategy/cStrategyChart.h"

namespace strategy {
namespace {

double ratio(std::int64_t numerator, std::int64_t denominator)
{
    // Divides in long double before narrowing, so the large 64-bit totals keep as much precision
    // as the type allows.
    return static_cast<double>(static_cast<long double>(numerator) / static_cast<long double>(denominator));
}

}  // namespace

std::string_view tierName(Tier tier)
{
    return tier == Tier::Short ? "short" : "full";
}

std::optional<Tier> tierNamed(std::string_view name)
{
    if (name == "short")
        return Tier::Short;
    if (name == "full")
        return Tier::Full;
    return std::nullopt;
}

double cStrategyChart::returnRate() const
{
    return ratio(total, denominator);
}

double cStrategyChart::perfectRate() const
{
    return ratio(perfectTotal, denominator);
}

double cStrategyChart::costPoints() const
{
    // Perfect 0.995439 against a chart's 0.995430 differ by 0.000009, which gives 0.0009 points.
    return ratio(perfectTotal - total, denominator) * 100.0;
}

double cStrategyChart::costPer1000Hands() const
{
    // Each hand bets 5 credits and returns 5 times the rate.
    return ratio(perfectTotal - total, denominator) * 5.0 * 1000.0;
}

double cStrategyChart::frequency(std::size_t line) const
{
    // A line out of range, or a chart with no deals, gives 0 instead of dividing by zero.
    return line < lines.size() && deals > 0 ? ratio(lines[line].decides, deals) : 0.0;
}

std::vector<HoldPattern> cStrategyChart::patterns() const
{
    std::vector<HoldPattern> out;
    out.reserve(lines.size());
    for (const ChartLine& line : lines)
        out.push_back(line.pattern);
    return out;
}

}  // namespace strategy
