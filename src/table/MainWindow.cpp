#include "table/MainWindow.h"

#include "access/Accessibility.h"
#include "access/cTableAccess.h"
#include "assets/LoadPicture.h"
#include "evaluation/GameCatalogue.h"
#include "settings/GameSettings.h"
#include "sound/frmSoundManager.h"
#include "table/cDrawnPayTables.h"
#include "table/cTableLayout.h"
#include "windows/MessageBox.h"
#include "windows/cPictureBox.h"
#include "windows/cSoundLevelList.h"
#include "windows/frmAbout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <string>

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_display(*this, m_controls, m_state, devicePixelRatioF()),
      m_payTables(*this, m_display, m_state),
      m_stage(*this, m_display, m_reveal, m_stored,
              {[this](std::string_view category) { requestSound(std::string(category).c_str()); },
               [this] { refreshPayTable(); }, [this] { cmdReset_Click(); }}),
      m_cycle(m_state, m_stage),
      m_desk(m_state, m_stored,
             [this](const QString& kind, std::int16_t balance) { emit m_interface->balanceEvent(kind, balance); })
{
    // Before the first control is made, so that each is described the
    // game's way to assistive technology.
    accessibility::installFactory();
    cTableLayout::dressWindow(*this);
    // On a dense screen every picture comes in its twice-as-large drawing.
    constants::setPictureDensity(m_display.pictures().density());
    // What the window shows first is decoded beside the work of building it.
    if (!constants::isReadingAhead())
        cTablePictures::readAhead(startupPictures());
    m_display.pictures().readDesign();

    qRegisterMetaType<cHandSnapshot>();
    // A table without generated pictures shows its drawn ones once they are.
    connect(&m_payTables.drawn(), &cDrawnPayTables::drawn, this, [this] {
        if (startupFailure().isEmpty() && !m_payTables.tables().designed(m_state.selectorCode()))
            refreshPayTable();
    });
    qRegisterMetaType<cDealOutcome>();
    m_controls = cTableLayout::build(*this);  // in the window's font
    cTableLayout::setTabOrder(m_controls);
    // The one announcer of the table's news.
    m_interface = new cTableInterface(*this);
    m_stage.setAnnouncer(m_interface);
    connectControls();
    m_startup.run({*this, m_controls, m_display, m_payTables, m_state, m_stored, [this] { cmdSpeed_Click(); }});
    constants::endReadAhead();
    m_startupBalance = m_state.credits();
    m_desk.leave().setStored(m_state.credits());

    // What screen readers and other assistive technology learn of the table.
    auto* screenReaders = new cTableAccess(this, m_controls, [this] { return m_payTables.readersSnapshot(); });
    connect(m_interface, &cTableInterface::handSettled, screenReaders, &cTableAccess::refresh);
    connect(m_interface, &cTableInterface::handDealt, screenReaders, &cTableAccess::refresh);
    connect(m_interface, &cTableInterface::gameChanged, screenReaders, &cTableAccess::refresh);
    connect(m_interface, &cTableInterface::balanceEvent, screenReaders, &cTableAccess::refresh);
}

MainWindow::~MainWindow() = default;

void MainWindow::connectControls()
{
    const cTableControls& c = m_controls;
    for (std::size_t i = 0; i < 5; ++i) {
        const int position = static_cast<int>(i);
        connect(c.hand1[i], &cPictureBox::clicked, this, [this, position] { m_cycle.toggleHold(position); });
        connect(c.cmdHold[i], &cPictureBox::clicked, this, [this, position] { m_cycle.toggleHold(position); });
    }
    for (std::size_t g = 0; g < constants::kGames.size(); ++g) {
        const constants::GameInfo& game = constants::kGames[g];
        connect(c.selectors[g], &cPictureBox::clicked, this, [this, &game] { selector_Click(game); });
    }
    m_display.wirePictures();

    connect(c.cmdBetOne, &QPushButton::clicked, this, &MainWindow::cmdBetOne_Click);
    connect(c.cmdMaxBet, &QPushButton::clicked, this, &MainWindow::cmdMaxBet_Click);
    connect(c.cmdDeal, &QPushButton::clicked, this, &MainWindow::cmdDeal_Click);
    connect(c.cmdTest3, &QPushButton::clicked, this, &MainWindow::cmdTest3_Click);
    connect(c.cmdSpeed, &QPushButton::clicked, this, &MainWindow::cmdSpeed_Click);
    connect(c.cmdCashOut, &QPushButton::clicked, this, &MainWindow::cmdCashOut_Click);
    connect(c.cmdReset, &QPushButton::clicked, this, &MainWindow::cmdReset_Click);
    connect(c.cmdAbout, &QPushButton::clicked, this, &MainWindow::cmdAbout_Click);

    connect(c.cboPlaySounds, &cSoundLevelList::levelCommitted, this, &MainWindow::cboPlaySounds_Validate);
    // A level chosen with the mouse hands the keys back to the table (and
    // counts at once, as the list loses the focus).
    connect(c.cboPlaySounds, &cSoundLevelList::levelChosen, this, [this] { setFocus(Qt::OtherFocusReason); });
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_display.paintBackground(painter, m_topBand);
}

// ---------------------------------------------------------------- commands

bool MainWindow::checkPlayable()
{
    const cTablePictures& pictures = m_display.pictures();
    if (m_startup.madeForPlay() && !pictures.cardBack().isNull() && pictures.cards())
        return true;
    constants::showMessage(this, QStringLiteral("Quintara cannot deal: the start-up stopped early.\n\n")
                                     + startupFailure());
    return false;
}

void MainWindow::cmdBetOne_Click()
{
    if (checkPlayable())
        m_cycle.betOne();
}

void MainWindow::cmdMaxBet_Click()
{
    if (checkPlayable())
        m_cycle.maxBet();
}

void MainWindow::cmdDeal_Click()
{
    if (checkPlayable())
        m_cycle.dealOrDraw();
}

void MainWindow::cmdTest3_Click()
{
    // The debug deal: a Max Bet, then the ace of clubs and the four deuces.
    if (m_state.dealt() || !checkPlayable())
        return;
    cmdMaxBet_Click();
    m_cycle.dealTheTestHand();
}

void MainWindow::cmdSpeed_Click()
{
    m_stage.setSpeed(cPlayState::nextSpeed(m_stage.speed()));
    const std::string_view caption = cPlayState::speedCaption(m_stage.speed());
    m_controls.cmdSpeed->setText(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
}

void MainWindow::cmdCashOut_Click()
{
    cashOut();
    m_desk.leave().leave();
    close();
}

void MainWindow::cashOut()
{
    // The player hears of one failure at most, the balance's first: the
    // program ends whatever happens.
    QString failure;
    if (frmSoundManager* sound = soundManager()) {
        try {
            sound->pumpTheJam(QStringLiteral("quitting"));
        } catch (const std::exception& e) {
            failure = constants::failureText(e);
        }
    }
    if (const QString notStored = m_desk.cashOut(); !notStored.isEmpty())
        failure = notStored;
    if (!failure.isEmpty())
        constants::showMessage(this, failure);
}

bool MainWindow::restoreBalance(std::int16_t balance)
{
    if (m_state.phase() != cPlayState::Phase::Ready || m_stage.closing())
        return false;
    m_state.setCredits(balance);
    const QString failure = m_desk.restore(balance, [this] { m_display.showCounters(); });
    if (!failure.isEmpty())
        constants::showMessage(this, failure);
    return true;
}

void MainWindow::endSession()
{
    if (!m_desk.beginSessionEnd())
        return;
    emit m_interface->sessionEnding();
    m_desk.storeAtSessionEnd();
    // A draw being revealed still settles as the window closes.
    connect(m_interface, &cTableInterface::handSettled, this, [this] { m_desk.storeAtSessionEnd(); });
    m_desk.leave().leave();
    // Nothing waits for the player: what is open over the table (a question,
    // a dialog) closes unanswered. Closing the window ends the program; when
    // a close is already under way (the question before leaving was open),
    // that close goes on without a question.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isModal() && window->isVisible())
            window->close();
    }
    close();
}

void MainWindow::cmdReset_Click()
{
    const std::optional<QString> storeFailure = m_desk.reset(this, [this] { m_display.showCounters(); });
    if (!storeFailure)
        return;
    requestSound("reset creds");
    if (!storeFailure->isEmpty())
        reportFailure(cStoreError(*storeFailure, true));
}

void MainWindow::cmdAbout_Click()
{
    requestSound("about");
    frmAbout about(this);
    emit m_interface->aboutOpening(&about);
    about.exec();
}

void MainWindow::cboPlaySounds_Validate()
{
    if (m_controls.cboPlaySounds->currentIndex() < 0)
        return;
    m_stored.setSoundLevel(static_cast<std::int16_t>(m_controls.cboPlaySounds->currentIndex()));
    if (frmSoundManager* sound = soundManager())
        sound->setPlayStatus(m_stored.soundLevel() > 0);
}

bool MainWindow::event(QEvent* event)
{
    // Sent when the window is on another screen; its pixel density is known
    // once the move is done.
    if (event->type() == QEvent::ScreenChangeInternal) {
        QTimer::singleShot(0, this, [this] {
            if (startupFailure().isEmpty() && m_display.pictures().cards() && m_payTables.matchDensity())
                refreshPayTable();
        });
    }
    return QWidget::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closed with a balance the store does not hold: the player chooses
    // whether the session's credits are kept.
    if (!m_desk.leave().mayClose(this, m_state, [this] { cashOut(); }, [this](std::int16_t kept) {
            emit m_interface->balanceEvent(QStringLiteral("quit-without-saving"), kept);
        })) {
        event->ignore();
        return;
    }
    // A reveal in progress finishes without further pauses.
    m_stage.close();
    event->accept();
    if (frmSoundManager* sound = soundManager())
        sound->unload();
}

bool MainWindow::setHandsPerDeal(int hands)
{
    if (hands == m_state.handsPerDeal())
        return true;
    if (!m_state.setHandsPerDeal(hands))
        return false;
    emit m_interface->handsPerDealChanged(hands);
    return true;
}

QRect MainWindow::reserveTopBand(int height)
{
    const QRect band = cTableLayout::reserveTopBand(*this, m_topBand, height);
    m_topBand = band.height();
    return band;
}

// ---------------------------------------------------------------- games

void MainWindow::selector_Click(const constants::GameInfo& game)
{
    // Every picture the new game shows is loaded before anything changes: a
    // file that cannot be loaded leaves the game being played whole (deck,
    // card pictures, pay table), and the player is told which file.
    try {
        if (m_payTables.switchTo(game, m_startup.deckBuilt()))
            emit m_interface->gameChanged(game.code);
    } catch (const std::exception& e) {
        reportFailure(e);
    }
}

QString MainWindow::payTableName() const
{
    return QString::fromStdString(m_payTables.tables().name(m_state.selectorCode()));
}

std::optional<std::int16_t> MainWindow::royalMeter() const
{
    return m_payTables.tables().royalMeter(m_state.selectorCode());
}

bool MainWindow::choosePayTable(std::int32_t code, const cGame& game, const QString& name,
                                std::optional<std::int16_t> royalMeter)
{
    if (!m_state.betweenHands())
        return false;
    if (m_payTables.choose(code, game, name.toStdString(), royalMeter)) {
        refreshPayTable();
        emit m_interface->gameChanged(code);
    }
    return true;
}

void MainWindow::refreshPayTable()
{
    try {
        m_payTables.show();
    } catch (const std::exception& e) {
        // No stale table of another game or bet stays on show.
        m_display.showPayTable(QImage());
        reportFailure(e);
    }
}

// ---------------------------------------------------------------- sounds, failures

void MainWindow::requestSound(const char* category)
{
    frmSoundManager* sound = soundManager();
    if (!sound)
        return;
    try {
        sound->pumpTheJam(QString::fromLatin1(category));
    } catch (const std::exception& e) {
        if (!m_stage.closing())
            reportFailure(e);
    }
}

void MainWindow::reportFailure(const std::exception& failure)
{
    constants::showMessage(this, constants::failureText(failure));
}
