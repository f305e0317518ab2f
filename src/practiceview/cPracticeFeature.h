#pragma once

#include "history/PracticeBook.h"
#include "practiceview/frmPractice.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QPushButton;
class cChartWorker;
class cTableInterface;

// Practice at the table: the Practice button under Speed (or the key R)
// offers practice of the player's own mistakes and the proficiency test of
// the game and pay table in play, each in its own window over the table
// (frmPractice). Neither touches the table's play: no credits, no hand
// dealt, nothing the table announces; the answers go to the history's own
// practice tables through the book the history hands out, and practice of a
// game and pay table carries on from the answers kept there.
class cPracticeFeature : public QObject {
    Q_OBJECT
public:
    // Asked for the history's book each time practice opens (the history
    // may start late, or not at all: an empty book keeps nothing).
    using BookSource = std::function<cPracticeBook()>;

    // Becomes a child of the table's window.
    cPracticeFeature(cTableInterface& table, BookSource books);
    ~cPracticeFeature() override;

    QPushButton* button() const { return cmdPractice; }
    // True once the strategy charts of the game in play are known: the
    // verdicts then name the chart's lines. Asks for them otherwise.
    bool chartsKnown();
    // The window open now, if any.
    frmPractice* window() const { return m_window; }

    // Opens practice, or the proficiency test, of the game in play. seed
    // fixes the order and the test's deals (0: random). shown (tests) runs
    // once the window is made, before it runs modal; the window is closed
    // and gone when these return.
    using Shown = std::function<void(frmPractice&)>;
    void openPractice(std::uint64_t seed = 0, const Shown& shown = {});
    void openTest(std::uint64_t seed = 0, const Shown& shown = {});

    // The proficiency test's length.
    static constexpr int kTestDeals = 50;

signals:
    // The choice of practice or the test is about to run modal over the
    // table (the Practice button or its key).
    void choiceOpening(QWidget* menu);

private:
    void offer();
    void open(frmPractice::Mode mode, std::uint64_t seed, const Shown& shown);

    cTableInterface& m_table;
    BookSource m_books;
    cChartWorker* m_charts = nullptr;
    QPushButton* cmdPractice = nullptr;
    QPointer<frmPractice> m_window;
};
