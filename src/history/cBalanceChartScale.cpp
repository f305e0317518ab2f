#include "history/cBalanceChartScale.h"

#include "history/StatisticsRecords.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The stretches of balances that no reset or start divides.
struct Run {
    std::vector<cBalancePoint> points;
    qint64 low = 0;
    qint64 high = 0;
    bool any = false;

    void take(qint64 balance)
    {
        low = any ? std::min(low, balance) : balance;
        high = any ? std::max(high, balance) : balance;
        any = true;
    }
};

// 1, 2 or 5 times a power of ten, at least `rough`, at least 1.
qint64 roundStep(double rough)
{
    qint64 power = 1;
    while (true) {
        for (const qint64 m : {1, 2, 5}) {
            if (static_cast<double>(m * power) >= rough)
                return m * power;
        }
        power *= 10;
    }
}

qint64 floorTo(qint64 value, qint64 step)
{
    const qint64 q = value / step;
    return (value % step != 0 && value < 0 ? q - 1 : q) * step;
}

qint64 ceilTo(qint64 value, qint64 step)
{
    return -floorTo(-value, step);
}

bool setsBalance(const cBalanceMark& mark)
{
    return mark.kind != QLatin1String("cash-out");
}

// The least span a stretch counts with, so that a few hands at one balance
// still get room to show their moves.
constexpr qint64 kLeastSpan = 20;
constexpr int kMostBands = 4;

}  // namespace

cBalanceChartScale::cBalanceChartScale(const std::vector<cBalancePoint>& points,
                                       const std::vector<cBalanceMark>& marks)
{
    // Cut the line where a reset or start lies between two hands.
    std::vector<Run> runs(1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            const bool cut = std::any_of(marks.begin(), marks.end(), [&](const cBalanceMark& m) {
                return setsBalance(m) && m.afterHand >= points[i - 1].hand && m.afterHand < points[i].hand;
            });
            if (cut)
                runs.emplace_back();
        }
        runs.back().points.push_back(points[i]);
        runs.back().take(points[i].balance);
    }
    // Each event joins the stretch it starts (a reset, a start: the hands
    // played after it) or ends (a cash-out: the hands before it). A balance
    // set after the last hand is a stretch of its own, without a line.
    Run* trailing = nullptr;
    for (const cBalanceMark& m : marks) {
        Run* home = nullptr;
        if (setsBalance(m)) {
            for (Run& run : runs) {
                if (!run.points.empty() && run.points.front().hand > m.afterHand) {
                    home = &run;
                    break;
                }
            }
            if (!home) {
                if (runs.back().any) {
                    runs.emplace_back();
                    trailing = nullptr;
                }
                home = &runs.back();
                trailing = home;
            }
        } else if (trailing) {
            home = trailing;
        } else {
            for (Run& run : runs) {
                if (!run.points.empty() && (run.points.front().hand <= m.afterHand || !home))
                    home = &run;
            }
            if (!home)
                home = &runs.back();
        }
        home->take(m.balance);
    }
    runs.erase(std::remove_if(runs.begin(), runs.end(), [](const Run& r) { return !r.any; }), runs.end());
    if (runs.empty()) {
        runs.emplace_back();
        runs.back().take(0);
    }

    // Stretches whose balances lie close together share a band: close means
    // the gap between them is no wider than the two stretches' own spans.
    std::vector<std::pair<qint64, qint64>> ranges;
    for (const Run& run : runs)
        ranges.emplace_back(run.low, run.high);
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<qint64, qint64>> merged;
    for (const auto& r : ranges) {
        if (!merged.empty()) {
            auto& last = merged.back();
            const qint64 room = std::max(last.second - last.first, kLeastSpan) + std::max(r.second - r.first, kLeastSpan);
            if (r.first - last.second <= room) {
                last.second = std::max(last.second, r.second);
                continue;
            }
        }
        merged.push_back(r);
    }
    while (merged.size() > kMostBands) {
        std::size_t closest = 0;
        for (std::size_t i = 1; i + 1 < merged.size(); ++i) {
            if (merged[i + 1].first - merged[i].second < merged[closest + 1].first - merged[closest].second)
                closest = i;
        }
        merged[closest].second = merged[closest + 1].second;
        merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(closest) + 1);
    }

    // Each band a little wider than its balances, on whole tick steps; bands
    // that meet once rounded become one.
    for (const auto& [low, high] : merged) {
        const qint64 span = std::max(high - low, kLeastSpan);
        const qint64 margin = std::max<qint64>(2, span / 20);
        const qint64 step = roundStep(static_cast<double>(span + 2 * margin) / 4.0);
        Band band{floorTo(low - margin, step), ceilTo(high + margin, step), step};
        if (!m_bands.empty() && band.low <= m_bands.back().high) {
            Band& last = m_bands.back();
            const qint64 joined = std::max(band.high, last.high) - last.low;
            last.step = roundStep(static_cast<double>(joined) / 4.0);
            last.low = floorTo(last.low, last.step);
            last.high = ceilTo(std::max(band.high, last.high), last.step);
            continue;
        }
        m_bands.push_back(band);
    }
    // Never beyond the balances a player can have.
    for (Band& b : m_bands) {
        b.low = std::max<qint64>(b.low, kLowestBalance);
        b.high = std::min<qint64>(b.high, kHighestBalance);
    }

    // Heights: as many chart units as the band has credits, but no band less
    // than a quarter of the tallest, with a gap between bands.
    qint64 tallest = 0;
    for (const Band& b : m_bands)
        tallest = std::max(tallest, b.high - b.low);
    double total = 0;
    for (const Band& b : m_bands)
        total += std::max<double>(static_cast<double>(b.high - b.low), static_cast<double>(tallest) / 4.0);
    const double gap = total * 0.14;
    double at = static_cast<double>(m_bands.front().low);
    for (std::size_t i = 0; i < m_bands.size(); ++i) {
        Band& b = m_bands[i];
        if (i > 0) {
            m_breaks.push_back({at, at + gap});
            at += gap;
        }
        b.chartLow = at;
        b.chartHigh = at + std::max<double>(static_cast<double>(b.high - b.low), static_cast<double>(tallest) / 4.0);
        at = b.chartHigh;
        for (qint64 v = b.low; v <= b.high; v += b.step)
            m_ticks.push_back({toChart(v), QString::number(v)});
    }
    m_low = m_bands.front().chartLow;
    m_high = m_bands.back().chartHigh;

    for (const Run& run : runs) {
        if (run.points.empty())
            continue;
        m_runs.emplace_back();
        for (const cBalancePoint& p : run.points)
            m_runs.back().emplace_back(static_cast<double>(p.hand), toChart(p.balance));
    }
    std::sort(m_runs.begin(), m_runs.end(), [](const auto& a, const auto& b) { return a.front().x() < b.front().x(); });
}

double cBalanceChartScale::toChart(qint64 balance) const
{
    // The band that holds the balance, or the nearest one.
    const Band* band = &m_bands.front();
    for (const Band& b : m_bands) {
        if (balance >= b.low)
            band = &b;
    }
    if (balance > band->high && band != &m_bands.back()) {
        const Band& next = *(band + 1);
        if (next.low - balance < balance - band->high)
            band = &next;
    }
    const double share = static_cast<double>(std::clamp(balance, band->low, band->high) - band->low)
                         / static_cast<double>(band->high - band->low);
    return band->chartLow + share * (band->chartHigh - band->chartLow);
}

qint64 cBalanceChartScale::handInterval(qint64 lastHand)
{
    return roundStep(static_cast<double>(std::max<qint64>(lastHand, 1)) / 8.0);
}
