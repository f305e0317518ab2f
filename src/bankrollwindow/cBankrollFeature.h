#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;
class cTableInterface;

// The Bankroll window's place at the table: a "Bankroll" button in the black
// band under Speed and Hint (Alt+K) and the plain key K. The window itself
// needs Qt Charts, so it lives in a library of its own (in the game, the
// windows' module, opened with the first window that needs it), reached
// through the opener the feature is given; one window at a time, brought to
// the front when it is open. It is a tool window of the table: it stays
// above it, and the table's keys work while it has the focus.
class cBankrollFeature : public QObject {
    Q_OBJECT
public:
    // Opens a new Bankroll window for the table, owned by parent; null when
    // the window's library cannot be had (openBankrollWindow, or the
    // module's entry point for it).
    using Opener = std::function<QWidget*(cTableInterface& table, QWidget* parent)>;
    // The module's entry point that opens the window.
    static constexpr const char* kOpenEntry = "quintaraOpenBankroll";

    // Becomes a child of the table's window.
    cBankrollFeature(cTableInterface& table, Opener opener);
    ~cBankrollFeature() override;

    QPushButton* bankrollButton() const { return cmdBankroll; }
    // The open Bankroll window, null when none is.
    QWidget* bankrollWindow() const { return m_window; }

    // Opens the Bankroll window, or brings it to the front.
    void showBankroll();

private:
    cTableInterface& m_table;
    Opener m_open;
    QPointer<QWidget> m_window;
    QPushButton* cmdBankroll = nullptr;
};
