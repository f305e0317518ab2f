#include "strategy/Strategy.h"

#include "strategy/ChartPlay.h"
#include "strategy/cChartGenerator.h"

namespace strategy {

int maxLines(const cGameVocabulary& game, Tier tier)
{
    if (game.hasWildCards())
        return tier == Tier::Short ? 20 : 60;
    return tier == Tier::Short ? 15 : 40;
}

cStrategyChart measureChart(const cDealSet& deals, std::span<const HoldPattern> lines, Tier tier,
                            const std::string& title, const std::atomic<bool>* cancel)
{
    const ChartPlay play = playChart(deals, lines, cancel);
    cStrategyChart chart;
    chart.tier = tier;
    chart.game = title;
    chart.fingerprint = fingerprintOf(deals.tables().classes());
    for (std::size_t i = 0; i < lines.size(); ++i)
        chart.lines.push_back({lines[i], deals.vocabulary().name(lines[i]), play.decides[i]});
    chart.undecided = play.decides.back();
    chart.total = play.total;
    chart.perfectTotal = play.perfectTotal;
    chart.denominator = play.denominator;
    chart.deals = play.deals;
    return chart;
}

std::array<cStrategyChart, 2> generateCharts(const cDealSet& deals, const std::string& title,
                                             const std::atomic<bool>* cancel)
{
    cChartGenerator generator(deals, cancel);
    const int lengths[] = {maxLines(deals.vocabulary(), Tier::Full), maxLines(deals.vocabulary(), Tier::Short)};
    const auto charts = generator.generate(lengths, kLeastGain);
    return {measureChart(deals, charts[1], Tier::Short, title, cancel),
            measureChart(deals, charts[0], Tier::Full, title, cancel)};
}

std::array<cStrategyChart, 2> chartsFor(GameRef game, const cChartCache* cache, const std::atomic<bool>* cancel)
{
    if (cache) {
        // Naming the game's hands is enough to check the files (milliseconds);
        // the hold tables are built only when the charts must be made.
        const analysis::cPayClasses classes(game);
        const cGameVocabulary vocabulary(classes);
        const std::uint64_t fingerprint = fingerprintOf(classes);
        auto shortChart = cache->load(vocabulary, fingerprint, Tier::Short);
        auto fullChart = cache->load(vocabulary, fingerprint, Tier::Full);
        if (shortChart && fullChart) {
            // Two games that name and pay every hand alike share their charts
            // (Jacks or Better and Bonus Poker Deluxe can); each shows its own title.
            shortChart->game = fullChart->game = titleOf(game);
            return {std::move(*shortChart), std::move(*fullChart)};
        }
    }
    const cDealSet deals(tablesOf(game, cancel), cancel);
    auto charts = generateCharts(deals, titleOf(game), cancel);
    if (cache) {
        for (const cStrategyChart& chart : charts)
            cache->store(chart);
    }
    return charts;
}

}  // namespace strategy
