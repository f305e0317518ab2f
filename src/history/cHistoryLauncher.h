#pragma once

#include <QObject>
#include <QPointer>

#include "history/PracticeBook.h"
#include "multihand/cDoubleUp.h"

#include <vector>

class cFeatureLoader;
class cHistoryNote;
class cStatisticsControl;
class cTableInterface;

// The hand history as the game starts it: the Statistics control is on the
// table from the start, while the recorder (Qt SQL) comes with the recorder's
// module and the Statistics window (Qt Charts) with the windows' module. The
// history starts as soon as the recorder's module is open, before the first
// hand is dealt, and records the table's start-up balance then; pressing
// Statistics opens the modules at once if they are not open yet. When the
// recorder's module is missing, damaged or cannot be opened, the note on the
// felt says that the history is off and why.
class cHistoryLauncher : public QObject {
    Q_OBJECT
public:
    // The recorder's entry points (see history/HistoryModule.cpp) and the
    // windows' (history/StatisticsModule.cpp).
    static constexpr const char* kStart = "quintaraStartHistory";
    static constexpr const char* kRecordDoubleUp = "quintaraRecordDoubleUp";
    static constexpr const char* kShowStatistics = "quintaraShowStatistics";
    static constexpr const char* kPracticeBook = "quintaraPracticeBook";

    // Becomes a child of the table's window. windows opens after features
    // (cFeatureLoader::openAfter).
    cHistoryLauncher(cTableInterface& table, cFeatureLoader& features, cFeatureLoader& windows);

    cStatisticsControl& control() const { return *m_control; }
    // Shown when the history cannot start (see cHistoryNote); the history
    // itself shows its own when it is off later.
    cHistoryNote& note() const { return *m_note; }
    // The running history (a cHistoryFeature of the recorder's module); null
    // until the module is open, and when it cannot be.
    QObject* history() const { return m_history; }

    // The double-up of the win about to be settled, for the history to keep
    // with its hand.
    void recordDoubleUp(const std::vector<cDoubleUp::Round>& rounds);
    // Practice's reading and writing of the history, starting it first if
    // need be; an empty book when there is no history.
    cPracticeBook practiceBook();

private:
    bool start();
    void showStatistics();
    void showWhyOff();

    cTableInterface& m_table;
    cFeatureLoader& m_features;
    cFeatureLoader& m_windows;
    cStatisticsControl* m_control = nullptr;
    cHistoryNote* m_note = nullptr;
    QPointer<QObject> m_history;
    bool m_started = false;
};
