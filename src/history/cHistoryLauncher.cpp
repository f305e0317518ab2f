#include "history/cHistoryLauncher.h"

#include "features/cFeatureLoader.h"
#include "history/cStatisticsControl.h"
#include "table/cTableInterface.h"
#include "windows/MessageBox.h"

#include <QWidget>

cHistoryLauncher::cHistoryLauncher(cTableInterface& table, cFeatureLoader& features)
    : QObject(table.controls().window), m_table(table), m_features(features),
      m_control(new cStatisticsControl(table))
{
    connect(m_control, &cStatisticsControl::requested, this, &cHistoryLauncher::showStatistics);
    connect(&features, &cFeatureLoader::loaded, this, &cHistoryLauncher::start);
    // The module opens right after the first paint; should a hand be dealt
    // before that, the history starts first, so that it keeps the hand.
    connect(&table, &cTableInterface::handDealt, this, &cHistoryLauncher::start);
    if (features.isLoaded())
        start();
}

bool cHistoryLauncher::start()
{
    if (m_started)
        return m_history;
    m_started = true;
    using Start = QObject*(cTableInterface&);
    if (Start* startHistory = m_features.function<Start>(kStart))
        m_history = startHistory(m_table);
    return m_history;
}

void cHistoryLauncher::showStatistics()
{
    if (!start()) {
        constants::showMessage(m_table.controls().window,
                               QStringLiteral("The Statistics window is not available: %1").arg(m_features.errorString()));
        return;
    }
    using Show = void(QObject*);
    if (Show* show = m_features.function<Show>(kShowStatistics))
        show(m_history);
}

void cHistoryLauncher::recordDoubleUp(const std::vector<cDoubleUp::Round>& rounds)
{
    if (!start())
        return;
    using Record = void(QObject*, const std::vector<cDoubleUp::Round>&);
    if (Record* record = m_features.function<Record>(kRecordDoubleUp))
        record(m_history, rounds);
}
