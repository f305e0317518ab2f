#pragma once

#include <QObject>
#include <QPointer>

#include "multihand/cDoubleUp.h"

#include <vector>

class cFeatureLoader;
class cHistoryNote;
class cStatisticsControl;
class cTableInterface;

// The hand history as the game starts it: the Statistics control is on the
// table from the start, while the recorder and the Statistics window (Qt SQL,
// Qt Charts) come with the features' module. The history starts as soon as
// the module is open, before the first hand is dealt, and records the
// table's start-up balance then; pressing Statistics opens the module at
// once if it is not open yet. When the module is missing, damaged or cannot
// be opened, the note on the felt says that the history is off and why.
class cHistoryLauncher : public QObject {
    Q_OBJECT
public:
    // The module's entry points (see history/HistoryModule.cpp).
    static constexpr const char* kStart = "quintaraStartHistory";
    static constexpr const char* kShowStatistics = "quintaraShowStatistics";
    static constexpr const char* kRecordDoubleUp = "quintaraRecordDoubleUp";

    // Becomes a child of the table's window.
    cHistoryLauncher(cTableInterface& table, cFeatureLoader& features);

    cStatisticsControl& control() const { return *m_control; }
    // Shown when the history cannot start (see cHistoryNote); the history
    // itself shows its own when it is off later.
    cHistoryNote& note() const { return *m_note; }
    // The running history (a cHistoryFeature of the module); null until the
    // module is open, and when it cannot be.
    QObject* history() const { return m_history; }

    // The double-up of the win about to be settled, for the history to keep
    // with its hand.
    void recordDoubleUp(const std::vector<cDoubleUp::Round>& rounds);

private:
    bool start();
    void showStatistics();
    void showWhyOff();

    cTableInterface& m_table;
    cFeatureLoader& m_features;
    cStatisticsControl* m_control = nullptr;
    cHistoryNote* m_note = nullptr;
    QPointer<QObject> m_history;
    bool m_started = false;
};
