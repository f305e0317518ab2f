#pragma once

#include "history/StatisticsRecords.h"

#include <QPointF>
#include <QString>

#include <vector>

// The vertical scale of the balance chart. It fits the balances played: when
// a reset (or a new start) moves the balance far from where the hands were
// played, the axis skips the credits between, so that neither stretch of
// play is flattened; each stretch keeps a band of the axis of its own, with
// its own whole-number ticks, and the line breaks where the balance jumped.
// Chart values are the balances themselves in the lowest band.
class cBalanceChartScale {
public:
    cBalanceChartScale(const std::vector<cBalancePoint>& points, const std::vector<cBalanceMark>& marks);

    // The line of balances, cut where a reset or start set the balance:
    // x the hand number, y the chart value.
    const std::vector<std::vector<QPointF>>& runs() const { return m_runs; }

    // Where a balance lies on the chart.
    double toChart(qint64 balance) const;

    struct Tick {
        double value;   // chart value
        QString label;  // the balance there, a whole number
    };
    // Ticks from the bottom up, each balance once.
    const std::vector<Tick>& ticks() const { return m_ticks; }
    // The gaps of the chart where balances are skipped, bottom to top.
    struct Gap {
        double low;
        double high;
    };
    const std::vector<Gap>& breaks() const { return m_breaks; }
    double low() const { return m_low; }
    double high() const { return m_high; }

    // A whole, round interval between the ticks of hand numbers 0..lastHand.
    static qint64 handInterval(qint64 lastHand);

private:
    struct Band {
        qint64 low;          // balances low..high, on tick steps
        qint64 high;
        qint64 step;
        double chartLow = 0;  // where it lies on the chart
        double chartHigh = 0;
    };

    std::vector<std::vector<QPointF>> m_runs;
    std::vector<Band> m_bands;
    std::vector<Tick> m_ticks;
    std::vector<Gap> m_breaks;
    double m_low = 0;
    double m_high = 1;
};
