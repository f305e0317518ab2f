#pragma once

#include "snapshots/cDealOutcome.h"
#include "snapshots/cHandSnapshot.h"
#include "table/cBalanceDesk.h"
#include "table/cStoredValues.h"
#include "table/cPayTablesOnShow.h"
#include "table/cPlayCycle.h"
#include "table/cPlayState.h"
#include "table/cRevealPause.h"
#include "table/cTableDisplay.h"
#include "table/cTableInterface.h"
#include "table/cTableStage.h"
#include "table/cTableStartup.h"
#include "windows/cTableControls.h"

#include <QImage>
#include <QMetaType>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class cDrawnPayTables;
class cDrawSettlement;
class frmAbout;
class frmSoundManager;

namespace constants {
struct GameInfo;
}

// The play table: the program's first window. Its start-up (cTableStartup)
// creates every other part of the game, and its commands run the cycle bet,
// deal, hold, draw, evaluate, pay (cPlayCycle, played on the window as its
// cTableStage). Its layout is cTableLayout's, its rules cPlayState's, and
// what it shows cTableDisplay's. What the table does is announced by
// the signals of its cTableInterface, through which the features beside it
// reach it, so that they watch and extend it without adding logic.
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
    static QStringList startupPictures() { return cTablePictures::startupFiles(cPayTablesOnShow::startupFile()); }

    // The wait after each revealed card; by default a local event loop that
    // keeps the window painted and holds back user input until it ends.
    // Tests replace it to record the pauses without waiting.
    using PauseHandler = cRevealPause::Handler;
    void setPauseHandler(PauseHandler handler) { m_reveal.setHandler(std::move(handler)); }

    // What features beside the table may use of it.
    cTableInterface& tableInterface() const { return *m_interface; }
    // The designed controls, for the table's own parts and its tests.
    const cTableControls& controls() const { return m_controls; }

    const cPlayState& playState() const { return m_state; }
    std::int16_t speed() const { return m_stage.speed(); }
    std::int16_t soundLevel() const { return m_stored.soundLevel(); }
    const QString& payTablePath() const { return m_payTables.folder(); }
    // Why the start-up stopped; empty when it completed.
    const QString& startupFailure() const { return m_startup.failure(); }
    frmSoundManager* soundManager() const { return m_startup.soundManager(); }
    // The card-picture cache; null when the start-up stopped before it.
    const cCardManager* cardManager() const { return m_display.pictures().cards(); }
    // The balance the table started with (the stored one, 100 for none, or
    // 1000 after a start-up that failed before reading it); no signal from
    // the start-up reaches a watcher connected afterwards.
    std::int16_t startupBalance() const { return m_startupBalance; }

    // The run-time drawn pay-table pictures, for tests that wait for them.
    cDrawnPayTables& drawnPayTables() const { return m_payTables.drawn(); }

    // What cTableInterface offers the features beside the table (each is
    // documented there); the table's tests use them directly.
    using DrawGuard = cTableInterface::DrawGuard;
    void setDrawGuard(DrawGuard guard) { m_cycle.setDrawGuard(std::move(guard)); }
    using WinOffer = cTableInterface::WinOffer;
    void setWinOffer(WinOffer offer) { m_cycle.setWinOffer(std::move(offer)); }
    // Null for the table's own single hand.
    void setDrawSettlement(cDrawSettlement* settlement) { m_cycle.setDrawSettlement(settlement); }
    const cGame& game() const { return m_state.game(); }
    QString payTableName() const;
    bool choosePayTable(std::int32_t code, const cGame& game, const QString& name,
                        std::optional<std::int16_t> royalMeter = std::nullopt);
    std::optional<std::int16_t> royalMeter() const;
    void holdCard(int position)
    {
        if (position >= 0 && position < 5)
            m_cycle.toggleHold(position);
    }
    bool setHandsPerDeal(int hands);
    QRect reserveTopBand(int height);
    // The height of that band; 0 for the designed window.
    int topBand() const { return m_topBand; }
    bool restoreBalance(std::int16_t balance);
    void winOfferOpened() { m_desk.winOffered(); }
    void setLeaveNote(std::function<QString()> note) { m_desk.leave().setNote(std::move(note)); }

    // Ends the session without a question, as the desktop or the system ask
    // when the player logs out or the machine shuts down (see cSessionEnd):
    // features end what they hold open, the balance is stored as Cash Out
    // stores it (a stake not dealt returned, the stake of a dealt hand spent,
    // a win in a double-up as it was when the double-up began), what is open
    // over the table closes unanswered, and the window closes, which ends
    // the program. Later calls do nothing.
    void endSession();


protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void connectControls();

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
    bool checkPlayable();
    void refreshPayTable();

    // Sounds and failures.
    void requestSound(const char* category);
    void reportFailure(const std::exception& failure);

    cPlayState m_state;
    cTableControls m_controls;
    cTableDisplay m_display;
    cPayTablesOnShow m_payTables;
    cTableInterface* m_interface = nullptr;
    cTableStartup m_startup;
    std::int16_t m_startupBalance = 0;
    cStoredValues m_stored;
    cRevealPause m_reveal;
    cTableStage m_stage;
    cPlayCycle m_cycle;
    int m_topBand = 0;
    // What the store holds, Cash Out's store and the session's end;
    // closing with another balance asks first.
    cBalanceDesk m_desk;
};

Q_DECLARE_METATYPE(cHandSnapshot)
Q_DECLARE_METATYPE(cDealOutcome)
