#pragma once

#include "snapshots/cHandSnapshot.h"
#include "table/cTableLayout.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class MainWindow;
class cDrawSettlement;
struct cDealOutcome;
struct cGame;
class QPushButton;
class QWidget;
class cPlayState;
class frmAbout;

// What a feature beside the play table (the trainer, keyboard play, the hand
// history, and whatever comes next) may use of it: the controls it may touch,
// the areas where its own controls go, the state of play to read, the
// commands it may give as the player would, and the table's news as signals.
// A feature gets this and nothing else of the table: it never looks a
// control up by name, never places a control by coordinates of its own, and
// the table gains connections, not logic.
class cTableInterface : public QObject {
    Q_OBJECT
public:
    // The table's controls a feature may use.
    struct Controls {
        QWidget* window = nullptr;    // the table's window: parent of a feature's controls, windows and messages
        QWidget* payTable = nullptr;  // the pay-table display: a feature may give it a tool tip
    };

    // Made by the window for itself, once its controls are laid out and
    // before its start-up.
    explicit cTableInterface(MainWindow& window);

    const Controls& controls() const { return m_controls; }

    // Puts control on the table in an area (see cTableArea), or above a
    // card; the control becomes a child of the table's window. Whether it
    // shows stays the feature's choice.
    void place(QWidget* control, cTableArea area) const;
    void placeAboveCard(QWidget* control, int position) const;

    // A feature's command on the table: a button with caption (an & marks
    // its Alt key) and tool tip, placed in area and shown, and a key of the
    // table's window; the button and the key both call run, in context's
    // thread and lifetime. Returns the button, a child of the table's window.
    QPushButton* addCommand(const QString& caption, const QString& objectName, cTableArea area,
                            const QString& toolTip, Qt::Key key, QObject* context,
                            std::function<void()> run) const;

    const cPlayState& playState() const;
    // The code of the game being played.
    std::int32_t currentGame() const;
    // The game being played as a value: its rules and the pay table the
    // table pays from. Features that name, pay or analyse a hand use this.
    // The designed game until the player chooses another pay table for it.
    const cGame& game() const;
    // The name of the pay table being played as the choice lists it: "9/6",
    // "as designed", a player's table name.
    QString payTableName() const;
    // Plays game under name in the game of code from now on (each game
    // keeps its own choice); the table shows its pay table and announces
    // gameChanged when code is the game being played. Only between hands:
    // with a hand out it refuses and answers false. Throws
    // std::invalid_argument for a pay table of other rules than code's.
    // royalMeter: game is the table of name with its royal paid from a
    // progressive meter, that many credits per credit at five credits.
    bool choosePayTable(std::int32_t code, const cGame& game, const QString& name,
                        std::optional<std::int16_t> royalMeter = std::nullopt);
    // The royal meter of the game being played (see choosePayTable); none
    // for a table played as it is.
    std::optional<std::int16_t> royalMeter() const;
    // The balance the table started with; the start-up's own signals came
    // before any feature could listen.
    std::int16_t startupBalance() const;
    // Sets the balance on the table to balance and stores it as the stored
    // balance (a balance the player chose to restore), then announces
    // balanceEvent("restore"). Only between hands (no bet, no hand out):
    // otherwise it refuses and answers false. When the store cannot be
    // written the player is told, and the table keeps the balance.
    bool restoreBalance(std::int16_t balance);

    // The player's commands. Each does what pressing its button does, and
    // only while that button is enabled; the answer says whether it was.
    bool dealOrDraw();  // Deal: deals the bet, or draws once a hand is out
    bool betOne();
    bool maxBet();      // bets five (or what the balance allows) and deals
    bool canDealOrDraw() const;
    bool canBet() const;
    // Holds or releases the card at position 0..4 as its HOLD button does;
    // nothing happens outside a dealt hand.
    void holdCard(int position);

    // Asked before each draw with the hand as it stands; a guard that
    // answers false leaves the hand dealt, its holds free to change. One
    // guard at a time; a new one replaces the last.
    using DrawGuard = std::function<bool(const cHandSnapshot& hand)>;
    void setDrawGuard(DrawGuard guard);

    // Several hands per deal. The bet is per hand; the count changes only
    // between hands (the answer says whether it did). A settlement replaces
    // how the table draws and pays (see cDrawSettlement); one at a time,
    // null for none.
    int handsPerDeal() const;
    bool setHandsPerDeal(int hands);
    void setDrawSettlement(cDrawSettlement* settlement);
    // A band across the top of the window for what the designed table has
    // no room for: the window grows by height and the table moves down by
    // as much (areas and places above keep following it); 0 gives the
    // designed window back. Answers the band's rectangle in the window.
    QRect reserveTopBand(int height);

    // Asked with the win of each hand or deal that won, once it is on show
    // and before it joins the balance; answers the credits that join it
    // instead (a double-up). One at a time; an empty one for none.
    using WinOffer = std::function<std::int32_t(std::int32_t win)>;
    void setWinOffer(WinOffer offer);
    // Told by the win offer when it keeps the win on offer while the player
    // decides (the double-up's window opens): the table announces
    // balanceEvent("double-up") with the balance as it is with that win,
    // the balance a session that ends now keeps.
    void winOfferOpened();

    // Asked, when the player closes the table with a balance not saved, for
    // a paragraph the question to cash out adds (the session's grade); an
    // empty answer adds none. One at a time; an empty function for none.
    void setLeaveNote(std::function<QString()> note);

signals:
    // The table's news as it happens; the table announces it here alone.

    // The five cards of a deal are revealed: nothing held, final = dealt.
    // The debug deal announces its rigged hand once more.
    void handDealt(const cHandSnapshot& hand);
    // A card was held or released between the deal and the draw.
    void holdsChanged(const cHandSnapshot& hand);
    // The draw was evaluated and paid; the balance includes the payout.
    void handSettled(const cHandSnapshot& hand);
    // A deal played on several hands was settled: every hand, then (with
    // handSettled) the main hand. hand is the main hand as handSettled has
    // it; its balance includes the total win.
    void dealSettled(const cDealOutcome& outcome, const cHandSnapshot& hand);
    // The hands per deal changed between hands.
    void handsPerDealChanged(int hands);
    // A game selector made its game the current one, or the game being
    // played got another pay table.
    void gameChanged(std::int32_t code);
    // The balance was set or stored outside play: "reset" after a confirmed
    // Reset Balance, "cash-out" with the balance Cash Out stores (or the
    // session's end stores, when the store did not hold it already: see
    // sessionEnding), before the window closes,
    // "quit-without-saving" with the stored balance kept when the player
    // leaves without saving, "restore" after restoreBalance; and
    // "double-up" with the balance including a win a double-up holds (see
    // winOfferOpened).
    void balanceEvent(const QString& kind, std::int16_t balance);
    // A new About box is about to open, modal over the table.
    void aboutOpening(frmAbout* about);
    // The session ends without a question (the desktop logs out, the
    // program is told to stop): a feature ends at once what it holds open
    // (a double-up ends with the win it began with); the table then stores
    // the balance and closes.
    void sessionEnding();

private:
    MainWindow& m_window;
    Controls m_controls;
};
