#pragma once

#include "strategy/cStrategyChart.h"
#include "strategywindow/cChartTable.h"

#include <QString>

// A strategy chart's figures and lines as the player reads them, on the
// screen, on paper and in an exported page.
namespace charttext {

// "Short chart" / "Full chart".
QString tierTitle(strategy::Tier tier);
// A share as a percentage: "28.22 %", small shares with more decimals
// ("0.0255 %").
QString percent(double share);
// How often a line decides the hand: "12.98 %  (1 hand in 8)".
QString howOften(double share);
// The chart's return and its cost against perfect play:
// "Returns 99.4676 % (perfect play: 99.5439 %). Cost against perfect play:
// 0.0763 points, 3.81 credits per 1,000 hands at 5 credits."
QString summary(const strategy::cStrategyChart& chart);
// The title of a chart of the table: "Jacks or Better 8/5: Short chart".
QString pageTitle(const strategy::cStrategyChart& chart, const cChartTable& table);
// The chart of the table as a page of its own (title, the table's pays,
// figures, numbered lines, how to read it); highlight marks a line
// (0-based, -1 for none).
QString html(const strategy::cStrategyChart& chart, const cChartTable& table, int highlight = -1);

}  // namespace charttext
