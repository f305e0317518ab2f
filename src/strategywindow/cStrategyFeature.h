#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;
class cTableInterface;

// The Strategy window's place at the table: a "Strategy" button on the felt
// under Statistics (Alt+Y) and the plain key Y, the letter of its access
// key. The window itself lives in a library of its own (in the game, the
// features' module, opened after the first paint), reached through the
// opener the feature is given; one window at a time, brought to the front
// when it is open. It is a tool window of the table: it stays above it, and
// the table's keys work while it has the focus.
class cStrategyFeature : public QObject {
    Q_OBJECT
public:
    // Opens a new Strategy window for the table, owned by parent; null
    // when the window's library cannot be had (openStrategyWindow, or the
    // module's entry point for it).
    using Opener = std::function<QWidget*(cTableInterface& table, QWidget* parent)>;
    // The module's entry point that opens the window.
    static constexpr const char* kOpenEntry = "quintaraOpenStrategy";

    // Becomes a child of the table's window.
    cStrategyFeature(cTableInterface& table, Opener opener);
    ~cStrategyFeature() override;

    QPushButton* strategyButton() const { return cmdStrategy; }
    // The open Strategy window, null when none is.
    QWidget* strategyWindow() const { return m_window; }

    // Opens the Strategy window, or brings it to the front.
    void showStrategy();

private:
    cTableInterface& m_table;
    Opener m_open;
    QPointer<QWidget> m_window;
    QPushButton* cmdStrategy = nullptr;
};
