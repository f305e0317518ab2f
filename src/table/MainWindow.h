#pragma once

#include "assets/cCardManager.h"
#include "table/cHandSnapshot.h"
#include "table/cPlayState.h"
#include "table/cUnsavedBalance.h"

#include <QImage>
#include <QMetaType>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

class QComboBox;
class QEventLoop;
class QLabel;
class QPushButton;
class cCashier;
class cHandEvaluator;
class cPictureBox;
class frmAbout;
class frmSoundManager;

namespace constants {
struct GameInfo;
}

// The play table: the program's first window. Its start-up creates every
// other part of the game, and its commands run the cycle bet, deal, hold,
// draw, evaluate, pay. What the table does is announced by its signals, so
// that features beside the table watch it without adding logic to it.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Lays out the window and runs the start-up. A failure during the
    // start-up ends it there, with a balance of 1000 unless the stored
    // balance had already been read; the window then offers what the
    // completed steps set up.
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The pictures the window reads as it starts, in the order it reads them.
    // The window reads them ahead itself unless they are being read ahead at
    // its picture density already (a program may start that before the
    // application object, to overlap the reading with its set-up).
    static QStringList startupPictures();

    // The wait after each revealed card; by default a local event loop that
    // keeps the window painted and holds back user input until it ends.
    // Tests replace it to record the pauses without waiting.
    using PauseHandler = std::function<void(int milliseconds)>;
    void setPauseHandler(PauseHandler handler);

    const cPlayState& playState() const { return m_state; }
    std::int16_t speed() const { return m_speed; }
    std::int16_t soundLevel() const { return m_soundLevel; }
    const QString& payTablePath() const { return m_payTablePath; }
    // Why the start-up stopped; empty when it completed.
    const QString& startupFailure() const { return m_startupFailure; }
    frmSoundManager* soundManager() const { return m_soundMgr.get(); }
    const cCardManager* cardManager() const { return m_cardMgr.get(); }
    // The balance the table started with (the stored one, 100 for none, or
    // 1000 after a start-up that failed before reading it); no signal from
    // the start-up reaches a watcher connected afterwards.
    std::int16_t startupBalance() const { return m_startupBalance; }

    // Asked before each draw with the hand as it stands; a guard that answers
    // false leaves the hand dealt, its holds free to change.
    using DrawGuard = std::function<bool(const cHandSnapshot& hand)>;
    void setDrawGuard(DrawGuard guard);

    // Holds or releases the card at position 0..4 as its HOLD button does;
    // nothing happens outside a dealt hand.
    void holdCard(int position);

signals:
    // The five cards of a deal are revealed: nothing held, final = dealt.
    // The debug deal announces its rigged hand once more.
    void handDealt(const cHandSnapshot& hand);
    // A card was held or released between the deal and the draw.
    void holdsChanged(const cHandSnapshot& hand);
    // The draw was evaluated and paid; the balance includes the payout.
    void handSettled(const cHandSnapshot& hand);
    // A game selector made its game the current one.
    void gameChanged(std::int32_t code);
    // The balance was set outside play: "reset" after a confirmed Reset
    // Balance, "cash-out" with the balance Cash Out stores, before the
    // window closes.
    void balanceEvent(const QString& kind, std::int16_t balance);
    // A new About box is about to open, modal over the table.
    void aboutOpening(frmAbout* about);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout.
    void buildControls();
    void setTabOrders();
    QPushButton* addButton(const char* name, const QString& text, QRect geometry);
    QLabel* addNumberLabel(const char* name, const QString& text, QRect geometry);

    // Start-up.
    void Form_Load();
    void showDesignedSelectorPictures();
    // The current game's selector shows its pressed picture, the others
    // their released ones.
    void showChosenGame();
    // On a screen of another pixel density (the window moved, or the screen
    // changed), reads every picture again in the size for it.
    void matchScreenDensity();

    // Commands.
    void cmdBetOne_Click();
    void cmdMaxBet_Click();
    void cmdDeal_Click();
    void cmdTest3_Click();
    void cmdSpeed_Click();
    void cmdCashOut_Click();
    // Cash Out's work without the closing: the quitting sound, the store
    // (with a stake on a hand not dealt returned), the "cash-out" event.
    void cashOut();
    void cmdReset_Click();
    void cmdAbout_Click();
    void cboPlaySounds_Validate();
    void selector_Click(const constants::GameInfo& game);

    // Play cycle.
    void dealHand();
    void drawHand();
    void hideResult();
    void applyControls();
    void enableGameSelectors(bool enabled);
    bool checkPlayable();

    // Cards.
    void resetHand();
    void showCardBacks();
    void showHand();
    void showReplacements();
    void showCard(int position);
    void pause(int milliseconds);

    // Holding.
    void toggleHold(int position);
    void enableHoldButtons();
    void disableHoldButtons();
    void clearHoldMarks();

    // Game selection and pay table.
    QString payTableFile(const QString& folder) const;
    void showPayTable();
    void showPayTablePicture(const QImage& picture);
    void refreshPayTable();

    // What the signals carry.
    cHandSnapshot snapshot(std::int16_t bet) const;

    // Sounds and failures.
    void requestSound(const char* category);
    void reportFailure(const std::exception& failure);
    QString describe(const std::exception& failure) const;

    cPlayState m_state;
    std::int16_t m_soundLevel = 0;
    QString m_payTablePath;
    QImage m_cardBack;
    QImage m_background;
    QImage m_holdMark;
    QString m_bannerFile;  // the result banner last shown
    std::int16_t m_speed = 0;
    std::unique_ptr<cHandEvaluator> m_evaluator;
    std::unique_ptr<cCashier> m_cashier;
    std::unique_ptr<cCardManager> m_cardMgr;
    std::unique_ptr<frmSoundManager> m_soundMgr;
    bool m_deckBuilt = false;
    std::int16_t m_startupBalance = 0;
    // Whether the balance and the sound level on the table came from the
    // store (or, for the balance, from a confirmed reset): Cash Out never
    // puts a start-up fallback over a good stored entry.
    bool m_balanceFromStore = false;
    bool m_levelFromStore = false;
    QString m_startupFailure;

    PauseHandler m_pauseHandler;
    DrawGuard m_drawGuard;
    QEventLoop* m_revealLoop = nullptr;
    bool m_closing = false;
    // What the store holds; closing with another balance asks first.
    cUnsavedBalance m_unsaved;
    bool m_leaving = false;  // the window closes without a question
    bool m_askingToLeave = false;

    std::array<cPictureBox*, 5> hand1{};
    std::array<cPictureBox*, 5> picHold{};
    std::array<cPictureBox*, 5> cmdHold{};
    cPictureBox* hand1Results = nullptr;
    cPictureBox* picPayTable = nullptr;
    std::array<cPictureBox*, 8> m_selectors{};  // in the order of constants::kGames
    QPushButton* cmdCashOut = nullptr;
    QPushButton* cmdAbout = nullptr;
    QPushButton* cmdSpeed = nullptr;
    QPushButton* cmdBetOne = nullptr;
    QPushButton* cmdMaxBet = nullptr;
    QPushButton* cmdDeal = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdTest3 = nullptr;
    QPushButton* cmdTest = nullptr;
    QLabel* lblBet = nullptr;
    QLabel* lblLastWin = nullptr;
    QLabel* lblCredits = nullptr;
    QComboBox* cboPlaySounds = nullptr;
};

Q_DECLARE_METATYPE(cHandSnapshot)
