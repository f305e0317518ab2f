#include "strategy/Strategy.h"

#include "strategy/ChartFile.h"
#include "strategy/ChartPlay.h"
#include "strategy/cChartGenerator.h"

#include <optional>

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

bool figuresHold(const cDealSet& deals, const cStrategyChart& chart, const std::atomic<bool>* cancel)
{
    const cStrategyChart measured = measureChart(deals, chart.patterns(), chart.tier, chart.game, cancel);
    // Compared as written: every figure, line and name, and the game.
    return writeChart(measured) == writeChart(chart);
}

std::array<cStrategyChart, 2> chartsFor(GameRef game, const cChartCache* cache, const std::atomic<bool>* cancel)
{
    const std::string title = titleOf(game);
    std::optional<cDealSet> deals;
    if (cache) {
        // Naming the game's hands is enough to read the files (milliseconds).
        const analysis::cPayClasses classes(game);
        const cGameVocabulary vocabulary(classes);
        const std::uint64_t fingerprint = fingerprintOf(classes);
        auto shortChart = cache->load(vocabulary, fingerprint, Tier::Short);
        auto fullChart = cache->load(vocabulary, fingerprint, Tier::Full);
        if (shortChart && fullChart) {
            // Two games that name and pay every hand alike share their charts
            // (Jacks or Better and Bonus Poker Deluxe can); each shows its own title.
            shortChart->game = fullChart->game = title;
            // A file is only text: its figures are trusted once the chart's
            // own lines, played on every deal, give them again (the deal set
            // takes about half a second, playing a chart milliseconds; making
            // the charts takes seconds).
            deals.emplace(tablesOf(game, cancel), cancel);
            if (figuresHold(*deals, *shortChart, cancel) && figuresHold(*deals, *fullChart, cancel))
                return {std::move(*shortChart), std::move(*fullChart)};
        }
    }
    if (!deals)
        deals.emplace(tablesOf(game, cancel), cancel);
    auto charts = generateCharts(*deals, title, cancel);
    if (cache) {
        for (const cStrategyChart& chart : charts)
            cache->store(chart);
    }
    return charts;
}

}  // namespace strategy
