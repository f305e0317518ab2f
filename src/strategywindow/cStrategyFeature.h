#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QPushButton;
class QShortcut;
class cTableInterface;

// The Strategy window's place at the table: a "Strategy" button on the felt
// under Statistics (Alt+Y) and the plain key C (chart). The window itself
// lives in a library of its own, reached through openStrategyWindow; one
// window at a time, brought to the front when it is open.
class cStrategyFeature : public QObject {
    Q_OBJECT
public:
    // Becomes a child of the table's window.
    explicit cStrategyFeature(cTableInterface& table);
    ~cStrategyFeature() override;

    QPushButton* strategyButton() const { return cmdStrategy; }
    // The open Strategy window, null when none is.
    QWidget* strategyWindow() const { return m_window; }

    // Opens the Strategy window, or brings it to the front.
    void showStrategy();

private:
    cTableInterface& m_table;
    QPointer<QWidget> m_window;
    QPushButton* cmdStrategy = nullptr;
    QShortcut* m_key = nullptr;
};
