#include "history/cHistoryLauncher.h"

#include "features/cFeatureLoader.h"
#include "history/cHistoryNote.h"
#include "history/cStatisticsControl.h"
#include "table/cTableInterface.h"
#include "windows/MessageBox.h"

#include <QDir>
#include <QWidget>

cHistoryLauncher::cHistoryLauncher(cTableInterface& table, cFeatureLoader& features, cFeatureLoader& windows)
    : QObject(table.controls().window), m_table(table), m_features(features), m_windows(windows),
      m_control(new cStatisticsControl(table)), m_note(new cHistoryNote(table))
{
    connect(m_control, &cStatisticsControl::requested, this, &cHistoryLauncher::showStatistics);
    connect(&features, &cFeatureLoader::loaded, this, &cHistoryLauncher::start);
    // Without the module there is no history: start() says so on the felt.
    connect(&features, &cFeatureLoader::failed, this, &cHistoryLauncher::start);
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
    if (!m_history)
        showWhyOff();
    return m_history;
}

void cHistoryLauncher::showWhyOff()
{
    const QString module = QDir::toNativeSeparators(m_features.path());
    switch (m_features.failure()) {
    case cFeatureLoader::Failure::Missing:
    case cFeatureLoader::Failure::Damaged:
        // "the file <path> is damaged": the player's own words already.
        m_note->showReason(QStringLiteral("History is off: %1.").arg(m_features.errorString()));
        break;
    case cFeatureLoader::Failure::CannotLoad:
        m_note->showReason(QStringLiteral("History is off: the file %1 cannot be opened.").arg(module),
                           m_features.errorString());
        break;
    case cFeatureLoader::Failure::None:
        // Open, but without the history in it.
        m_note->showReason(QStringLiteral("History is off: the file %1 has no hand history.").arg(module));
        break;
    }
}

void cHistoryLauncher::showStatistics()
{
    if (!start()) {
        constants::showMessage(m_table.controls().window,
                               QStringLiteral("The Statistics window is not available: %1").arg(m_features.errorString()));
        return;
    }
    // The window's libraries (Qt Charts) are mapped from here on.
    using Show = void(QObject*);
    Show* show = m_windows.function<Show>(kShowStatistics);
    if (!show) {
        constants::showMessage(m_table.controls().window,
                               QStringLiteral("The Statistics window is not available: %1").arg(m_windows.errorString()));
        return;
    }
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

cPracticeBook cHistoryLauncher::practiceBook()
{
    cPracticeBook book;
    if (!start())
        return book;
    using Fill = bool(QObject*, cPracticeBook&);
    if (Fill* fill = m_features.function<Fill>(kPracticeBook))
        fill(m_history, book);
    return book;
}
