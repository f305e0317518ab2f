#pragma once

#include <QObject>

class QPushButton;
class cTableInterface;

// The Statistics control on the felt beside the title, and its key S. It
// needs nothing of the history, so the table shows it from its first paint;
// what answers it (the Statistics window) may be loaded later.
class cStatisticsControl : public QObject {
    Q_OBJECT
public:
    // Becomes a child of the table's window.
    explicit cStatisticsControl(cTableInterface& table);

    QPushButton* button() const { return cmdStatistics; }

signals:
    // The button was pressed, or the key.
    void requested();

private:
    QPushButton* cmdStatistics = nullptr;
};
