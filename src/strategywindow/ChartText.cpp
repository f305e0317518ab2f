/*
 * Turns a strategy chart into text for the player: percentages, a "1 hand in N" reading of a
 * share, a summary of the return against perfect play, and a complete HTML page. The page has one
 * table row per chart line, an optional highlighted row, and a final row for undecided deals. All
 * text that comes from the chart or the table is HTML-escaped before it goes into the page.
 */
#include "strategywindow/ChartText.h"

#include <QLocale>

#include <cmath>

namespace charttext {

QString tierTitle(strategy::Tier tier)
{
    return tier == strategy::Tier::Short ? QStringLiteral("Short chart") : QStringLiteral("Full chart");
}

QString percent(double share)
{
    const double p = 100.0 * share;
    // Shares under 0.1 % get four decimals so they do not show as 0.00: a share of 0.0004 gives
    // "0.0400 %". Zero keeps two decimals.
    return QStringLiteral("%1 %").arg(p, 0, 'f', p != 0.0 && p < 0.1 ? 4 : 2);
}

QString howOften(double share)
{
    // A share of zero or below gets no "1 hand in" part, which would divide by zero.
    if (share <= 0.0)
        return percent(share);
    const double every = 1.0 / share;
    // A share of 0.02 gives every = 50 and "2.00 %  (1 hand in 50)". Below 1.5 it reads "most
    // hands". The English locale groups thousands, as in "1,234".
    const QString once = every < 1.5 ? QStringLiteral("most hands")
                                     : QStringLiteral("1 hand in %1").arg(QLocale(QLocale::English).toString(
                                           static_cast<qlonglong>(std::llround(every))));
    return QStringLiteral("%1  (%2)").arg(percent(share), once);
}

QString summary(const strategy::cStrategyChart& chart)
{
    return QStringLiteral("Returns %1 % (perfect play: %2 %). Cost against perfect play: %3 points, "
                          "%4 credits per 1,000 hands at 5 credits.")
        .arg(100.0 * chart.returnRate(), 0, 'f', 4)
        .arg(100.0 * chart.perfectRate(), 0, 'f', 4)
        .arg(chart.costPoints(), 0, 'f', 4)
        .arg(chart.costPer1000Hands(), 0, 'f', 2);
}

QString pageTitle(const strategy::cStrategyChart& chart, const cChartTable& table)
{
    return QStringLiteral("%1: %2").arg(table.title(), tierTitle(chart.tier));
}

QString html(const strategy::cStrategyChart& chart, const cChartTable& table, int highlight)
{
    // The escaped title fills both %1 slots, in the page title and the heading.
    const QString title = pageTitle(chart, table).toHtmlEscaped();
    QString page = QStringLiteral(
                       "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>%1</title>\n<style>\n"
                       "body { font-family: 'DejaVu Sans', sans-serif; font-size: 9pt; }\n"
                       "table { border-collapse: collapse; }\n"
                       "th, td { padding: 2px 8px; border-bottom: 1px solid #bbb; text-align: left; vertical-align: top; }\n"
                       "td.n, td.f { text-align: right; white-space: nowrap; }\n"
                       "tr.here td { background: #ffcc00; font-weight: bold; }\n"
                       "</style>\n</head>\n<body>\n<h1>%1</h1>\n<p>Pays per credit: %2.</p>\n<p>%3 lines. %4</p>\n"
                       "<p>Read the chart from the top: the first line that describes your five cards says which "
                       "cards to hold; draw to the rest.</p>\n"
                       "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">\n"
                       "<thead><tr><th width=\"10%\">Line</th><th>Hold</th><th width=\"27%\">Decides the hand</th></tr></thead>\n")
                       // In one pass: a player's table may have a "%1" in its name.
                       .arg(title, table.pays().toHtmlEscaped(), QString::number(chart.lines.size()),
                            summary(chart).toHtmlEscaped());
    for (std::size_t i = 0; i < chart.lines.size(); ++i) {
        // Rows are numbered from 1. Only the row whose index equals highlight is marked, so a
        // negative or out-of-range value marks none.
        page += QStringLiteral("<tr%1><td class=\"n\">%2</td><td>%3</td><td class=\"f\" nowrap>%4</td></tr>\n")
                    .arg(static_cast<int>(i) == highlight ? QStringLiteral(" class=\"here\"") : QString())
                    .arg(i + 1)
                    .arg(QString::fromStdString(chart.lines[i].name).toHtmlEscaped())
                    .arg(howOften(chart.frequency(i)).toHtmlEscaped());
    }
    // The "anything else" row appears only when some deals fit no line, and only when there are
    // deals, since the share divides by them.
    if (chart.undecided > 0 && chart.deals > 0) {
        page += QStringLiteral("<tr><td class=\"n\"></td><td>Anything else: draw five new cards</td>"
                               "<td class=\"f\" nowrap>%1</td></tr>\n")
                    .arg(howOften(static_cast<double>(chart.undecided) / static_cast<double>(chart.deals))
                             .toHtmlEscaped());
    }
    page += QStringLiteral("</table>\n</body>\n</html>\n");
    return page;
}

}  // namespace charttext
