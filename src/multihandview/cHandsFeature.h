#pragma once

#include "jobs/cBackgroundJob.h"
#include "multihand/cMultiHandDeal.h"
#include "table/cDrawSettlement.h"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <optional>

class QLabel;
class QPushButton;
class QShortcut;
class cOtherHandsView;
class cTableInterface;

// Several hands per deal at the table: the Hands control (Alt+N, or N
// between hands) steps through 1, 3, 5 and 10 hands and remembers the choice
// in its own settings group; with more than one hand it settles each draw
// in the table's place (cMultiHandDeal on the table's game and random
// source), shows the other hands above the table and, beside the bet per
// hand, the stake of the deal ("Stake 15": the bet times the hands). Its
// tool tip gives the variance of a deal at the chosen count, worked out on
// a thread of its own.
class cHandsFeature : public QObject, public cDrawSettlement {
    Q_OBJECT
public:
    explicit cHandsFeature(cTableInterface& table);
    ~cHandsFeature() override;

    QPushButton* handsButton() const { return cmdHands; }
    // The stake of the deal beside the bet; hidden on one hand.
    QLabel* stakeLabel() const { return lblStake; }
    // The other hands; null until several hands are first played.
    cOtherHandsView* otherHands() const { return m_view; }
    int hands() const;

    // Plays count hands from the next deal on; refused (false) while a hand
    // is out or a bet is placed, or for a count not offered.
    bool choose(int count);
    // The next count after the one in play, from 10 back to 1.
    bool chooseNext();

    // The tool tip's text once the variance is known.
    QString varianceText() const;

    // The settings group and key the choice is kept under.
    static int storedHands();
    static void storeHands(int hands);

    // cDrawSettlement
    bool settlesDraw() const override;
    cDealOutcome settle(const cHandSnapshot& held) override;
    void reveal(const cDealOutcome& outcome, int cardPause, const std::function<void(int)>& wait) override;
    // What the deal won per hand, rounded up: the sound is that of a hand
    // that won as much.
    std::int32_t soundWin(const cDealOutcome& outcome) const override;

    // What settle does for the table, as a function of the game, the hand
    // count and the hand as dealt and held: the work the table waits for
    // before its reveal starts.
    static cDealOutcome settleDeal(const cGame& game, int hands, const cHandSnapshot& held,
                                   const constants::RandomSource& source = constants::randomInt);

    // The pause after each other hand is turned up: the other hands of any
    // count together take as long as four cards of the main hand.
    static int handPause(int cardPause, int hands);

    // Works the variance of the game in play out, unless it is known or
    // being worked out: asked when the player points at or uses the control,
    // never at start-up.
    void requestVariance();

signals:
    // The variance of the game in play is known (the tool tip says it).
    void varianceKnown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void forgetVariance();
    void applyCount();
    void showFaceDown();
    void showCaption();
    void showStake();
    QImage smallPicture(std::int16_t position) const;

    cTableInterface& m_table;
    QPushButton* cmdHands = nullptr;
    QLabel* lblStake = nullptr;
    QShortcut* m_key = nullptr;
    cOtherHandsView* m_view = nullptr;
    std::optional<double> m_variance;       // per hand, per credit
    std::optional<double> m_covariance;     // between two hands of a deal
    bool m_working = false;
    // The variance worker: one game at a time, cancelled when the game
    // changes. Last, so that it is joined before the members its answers set.
    cBackgroundJob m_varianceJob{this};
};
