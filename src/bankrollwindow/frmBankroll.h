#pragma once

#include "bankrollwindow/cBankrollFigures.h"
#include "jobs/cBackgroundJob.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <optional>

class QChartView;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class cTableInterface;

// The Bankroll window: for the game and pay table in play, played
// perfectly, how a bankroll fares. The player gives the cash-back, the
// hands per deal, the bankroll (in credits, or in dollars at a credit's
// value) and a trip's length in hands; the window shows the risk of ruin in
// a lifetime and within the trip, the bankrolls for a risk of 1, 5 and
// 50 %, the risk's course over the trip's hands and how a session as long
// as the trip ends, with its percentiles marked.
//
// One bet is what one hand stakes at five credits. The figures are worked
// out off the user interface's thread (cBackgroundJob) a moment after the
// last change, with a progress bar and a button that stops them; a change
// of game or table at the table, or of its hands per deal, is followed.
// Closing the window stops the work.
class frmBankroll : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCreditsPerBet = 5;

    frmBankroll(cTableInterface& table, QWidget* parent = nullptr);
    ~frmBankroll() override;

    // The question the inputs ask now.
    bankrollwindow::cQuestion question() const;
    // The figures on show; null while none are (working, stopped).
    const bankrollwindow::cAnswer* answer() const { return m_answer ? &*m_answer : nullptr; }
    bool working() const;

    // Works the figures out now, for the inputs as they are.
    void workOut();
    // Stops the work in progress; the figures stay blank.
    void stopWork();

    // The bankroll field's value in bets.
    double bankrollInBets() const;

signals:
    // New figures are on show.
    void figuresShown();
    // The work was stopped before it ended.
    void workStopped();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void showTitle();
    void inputsChanged();
    void unitChanged();
    void showProgress(double done);
    void showAnswer(bankrollwindow::cAnswer answer);
    void showFailure(const QString& problem);
    void clearFigures(const QString& blank);
    void drawSurvival();
    void drawSession();
    void updateButtons();
    QString moneyText(double bets) const;

    cTableInterface& m_table;
    cBackgroundJob m_job{this};
    QTimer m_pending;  // the short wait after a change, before the work starts
    std::optional<bankrollwindow::cAnswer> m_answer;
    bool m_working = false;
    bool m_inDollars = false;

    QLabel* lblTitle = nullptr;
    QLabel* lblReturn = nullptr;
    QDoubleSpinBox* spnCashback = nullptr;
    QComboBox* cboHands = nullptr;
    QDoubleSpinBox* spnBankroll = nullptr;
    QComboBox* cboUnit = nullptr;
    QDoubleSpinBox* spnCreditValue = nullptr;
    QSpinBox* spnTrip = nullptr;
    QLabel* lblBankrollBets = nullptr;
    QLabel* lblLifetime = nullptr;
    QLabel* lblTrip = nullptr;
    QLabel* lblTripHeading = nullptr;
    std::array<QLabel*, bankrollwindow::kRisks.size()> lblLifetimeFor{};
    std::array<QLabel*, bankrollwindow::kRisks.size()> lblTripFor{};
    QLabel* lblSession = nullptr;
    QChartView* chtSurvival = nullptr;
    QChartView* chtSession = nullptr;
    QProgressBar* prgWork = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdWorkOut = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdClose = nullptr;
};
