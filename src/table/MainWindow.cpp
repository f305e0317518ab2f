#include "table/MainWindow.h"

#include "access/Accessibility.h"
#include "access/cTableAccess.h"
#include "assets/LoadPicture.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "evaluation/cHandEvaluator.h"
#include "payouts/cCashier.h"
#include "settings/GameSettings.h"
#include "sound/frmSoundManager.h"
#include "table/cDrawnPayTables.h"
#include "table/cDrawSettlement.h"
#include "table/cHandPayMessage.h"
#include "table/cTableLayout.h"
#include "windows/MessageBox.h"
#include "windows/cPictureBox.h"
#include "windows/cSoundLevelList.h"
#include "windows/frmAbout.h"
#include "windows/frmResetBalance.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <span>
#include <string>

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_display(*this, m_controls, m_state, devicePixelRatioF()),
      m_payTables(*this, m_display, m_state),
      m_desk(m_state, m_stored, [this](const QString& kind, std::int16_t balance) { emit balanceEvent(kind, balance); })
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
        if (m_startupFailure.isEmpty() && !m_payTables.tables().designed(constants::gameType))
            refreshPayTable();
    });
    qRegisterMetaType<cDealOutcome>();
    m_controls = cTableLayout::build(*this);  // in the window's font
    cTableLayout::setTabOrder(m_controls);
    connectControls();
    Form_Load();
    constants::endReadAhead();
    m_startupBalance = m_state.credits();
    // A damaged settings file, read line by line at the start-up, is named
    // to the player once the table is up.
    QTimer::singleShot(0, this, [this] {
        if (const std::optional<QString> notice = takeSettingsRepairNotice())
            constants::showMessage(this, *notice);
    });
    m_desk.leave().setStored(m_state.credits());

    // What screen readers and other assistive technology learn of the table.
    auto* screenReaders = new cTableAccess(this, m_controls, [this] { return m_payTables.readersSnapshot(); });
    connect(this, &MainWindow::handSettled, screenReaders, &cTableAccess::refresh);
    connect(this, &MainWindow::handDealt, screenReaders, &cTableAccess::refresh);
    connect(this, &MainWindow::gameChanged, screenReaders, &cTableAccess::refresh);
    connect(this, &MainWindow::balanceEvent, screenReaders, &cTableAccess::refresh);

    m_interface = new cTableInterface(*this);
}

MainWindow::~MainWindow() = default;

void MainWindow::connectControls()
{
    const cTableControls& c = m_controls;
    for (std::size_t i = 0; i < 5; ++i) {
        const int position = static_cast<int>(i);
        connect(c.hand1[i], &cPictureBox::clicked, this, [this, position] { toggleHold(position); });
        connect(c.cmdHold[i], &cPictureBox::clicked, this, [this, position] { toggleHold(position); });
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

// ---------------------------------------------------------------- start-up

void MainWindow::Form_Load()
{
    try {
        m_soundMgr = std::make_unique<frmSoundManager>();

        m_display.readButtons();

        m_evaluator = std::make_unique<cHandEvaluator>();
        m_evaluator->HE_Initialize();

        constants::buildDeck();
        m_deckBuilt = true;

        m_display.pictures().readCardBack();
        resetHand();

        m_display.pictures().readCards(constants::deck);

        m_cashier = std::make_unique<cCashier>();

        constants::selectGame(constants::kJacksOrBetter);
        m_payTables.setFolder(cPayTablesOnShow::folderOf(*constants::findGame(constants::kJacksOrBetter)));
        m_display.showChosenGame();

        m_state.setCredits(m_stored.readBalance());

        m_payTables.show();

        m_display.showHoldButtons(false);
        m_display.clearHoldMarks();
        m_display.hideResult();

        m_controls.cboPlaySounds->addLevels();
        m_controls.cboPlaySounds->setCurrentIndex(m_stored.readSoundLevel());

        m_soundMgr->setPlayStatus(m_stored.soundLevel() > 0);
        m_soundMgr->pumpTheJam(QStringLiteral("startup"));

        cmdSpeed_Click();
        cmdSpeed_Click();
    } catch (const std::exception& failure) {
        m_startupFailure = constants::failureText(failure);
        // A balance already read from the store is the player's: a damaged
        // entry after it (a sound level, a sound number) does not cost it.
        if (!m_stored.balanceFromStore())
            m_state.setCredits(1000);
        m_display.showCounters();
    }
}

// ---------------------------------------------------------------- commands

bool MainWindow::checkPlayable()
{
    const cTablePictures& pictures = m_display.pictures();
    if (m_evaluator && m_deckBuilt && !pictures.cardBack().isNull() && pictures.cards() && m_cashier)
        return true;
    constants::showMessage(this, QStringLiteral("Quintara cannot deal: the start-up stopped early.\n\n")
                                     + m_startupFailure);
    return false;
}

void MainWindow::cmdBetOne_Click()
{
    if (!checkPlayable() || !m_state.betOne())
        return;
    if (m_state.bet() == 1)
        m_display.showCardBacks();
    m_display.applyControls();
    m_display.clearHoldMarks();
    m_display.hideResult();
    refreshPayTable();
    if (m_state.bet() == cPlayState::kMaxBet)
        dealHand();
}

void MainWindow::cmdMaxBet_Click()
{
    if (!checkPlayable())
        return;
    if (m_state.maxBetNeedsFunds()) {
        constants::showMessage(this, QStringLiteral("You don't have enough credits!  Time to hit the ATM!\n\n"
                                                    "Please add some funds to your balance."));
        cmdReset_Click();
    }
    if (!m_state.canTopUpToMaxBet()) {
        const int steps = m_state.maxBetSteps();
        for (int k = 0; k < steps && !m_state.dealt(); ++k)
            cmdBetOne_Click();
        return;
    }
    m_state.topUpToMaxBet();
    refreshPayTable();
    dealHand();
}

void MainWindow::cmdDeal_Click()
{
    if (!checkPlayable())
        return;
    if (m_state.dealt()) {
        if (m_drawGuard && !m_drawGuard(snapshot(m_state.bet())))
            return;
        drawHand();
    } else if (m_state.bet() > 0)
        dealHand();
}

void MainWindow::cmdTest3_Click()
{
    // The debug deal: a Max Bet, then the ace of clubs and the four deuces.
    if (m_state.dealt() || !checkPlayable())
        return;
    cmdMaxBet_Click();
    cPlayState::Cards cards{};
    for (std::size_t i = 0; i < 5; ++i)
        cards[i] = static_cast<std::int16_t>(constants::kFirstAceIndex + 3 + i);
    m_state.placeCards(cards);
    showHand();
    if (m_state.dealt())
        emit handDealt(snapshot(m_state.bet()));
}

void MainWindow::cmdSpeed_Click()
{
    m_speed = cPlayState::nextSpeed(m_speed);
    const std::string_view caption = cPlayState::speedCaption(m_speed);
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
    if (m_soundMgr) {
        try {
            m_soundMgr->pumpTheJam(QStringLiteral("quitting"));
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
    if (m_state.phase() != cPlayState::Phase::Ready || m_closing)
        return false;
    m_state.setCredits(balance);
    const QString failure = m_desk.restore(balance, [this] { m_display.showCounters(); });
    if (!failure.isEmpty())
        constants::showMessage(this, failure);
    return true;
}

void MainWindow::winOfferOpened()
{
    m_desk.winOffered();
}

void MainWindow::endSession()
{
    if (!m_desk.beginSessionEnd())
        return;
    emit sessionEnding();
    m_desk.storeAtSessionEnd();
    // A draw being revealed still settles as the window closes.
    connect(this, &MainWindow::handSettled, this, [this] { m_desk.storeAtSessionEnd(); });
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
    frmResetBalance dialog(this);
    dialog.exec();
    if (dialog.m_reallyReset) {
        // The balance the player confirmed, read back from the store; when
        // the store failed, the confirmed number itself.
        const bool stored = dialog.storeFailure().isEmpty();
        m_state.setCredits(m_stored.afterReset(dialog.newBalance(), stored));
        if (stored)
            m_desk.leave().setStored(m_state.credits());
    }
    m_display.showCounters();
    if (dialog.m_reallyReset) {
        emit balanceEvent(QStringLiteral("reset"), m_state.credits());
        requestSound("reset creds");
        if (!dialog.storeFailure().isEmpty())
            reportFailure(cStoreError(dialog.storeFailure(), true));
    }
}

void MainWindow::cmdAbout_Click()
{
    requestSound("about");
    frmAbout about(this);
    emit aboutOpening(&about);
    about.exec();
}

void MainWindow::cboPlaySounds_Validate()
{
    if (m_controls.cboPlaySounds->currentIndex() < 0)
        return;
    m_stored.setSoundLevel(static_cast<std::int16_t>(m_controls.cboPlaySounds->currentIndex()));
    if (m_soundMgr)
        m_soundMgr->setPlayStatus(m_stored.soundLevel() > 0);
}

bool MainWindow::event(QEvent* event)
{
    // Sent when the window is on another screen; its pixel density is known
    // once the move is done.
    if (event->type() == QEvent::ScreenChangeInternal) {
        QTimer::singleShot(0, this, [this] {
            if (m_startupFailure.isEmpty() && m_display.pictures().cards() && m_payTables.matchDensity())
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
            emit balanceEvent(QStringLiteral("quit-without-saving"), kept);
        })) {
        event->ignore();
        return;
    }
    // A reveal in progress finishes without further pauses.
    m_closing = true;
    m_reveal.stop();
    event->accept();
    if (m_soundMgr)
        m_soundMgr->unload();
}

// ---------------------------------------------------------------- play cycle

void MainWindow::dealHand()
{
    m_display.hideResult();
    repaint();
    m_state.beginDeal();
    m_display.showCardBacks();
    m_display.applyControls();
    m_display.clearHoldMarks();
    repaint();
    m_state.dealFiveCards(constants::lastCardIndex);
    showHand();
    emit handDealt(snapshot(m_state.bet()));
}

void MainWindow::drawHand()
{
    if (m_settlement && m_settlement->settlesDraw())
        drawDeal();
    else
        drawSingleHand();
}

void MainWindow::drawSingleHand()
{
    m_state.replaceDiscards(constants::lastCardIndex);
    showReplacements();

    const std::int16_t bet = m_state.bet();
    std::string result;
    std::int32_t win = 0;
    QString failure;
    try {
        // Named by the rules of the game played: a family's at its base game's selector.
        const std::string_view name = m_evaluator->evaluateHand(game().rules, std::span<std::int16_t>(m_state.hand()));
        if (!name.empty()) {
            // Paid from the pay table chosen for the game, in 32 bits.
            win = game().win(name, bet);
            result = name;
            m_display.showResult(name, win);
        }
    } catch (const std::exception& e) {
        // Settle the hand first; the player hears of the failure afterwards.
        failure = constants::failureText(e);
    }

    const auto [settled, paidWin] = payDraw(bet, result, win, win);
    emit handSettled(settled);
    playResultSound(win);

    if (settled.paidBeyond > 0)
        cHandPayMessage::show(this, QStringLiteral("This hand"), paidWin, settled.paidBeyond);
    if (!failure.isEmpty())
        constants::showMessage(this, failure);
}

void MainWindow::drawDeal()
{
    const std::int16_t bet = m_state.bet();
    cDealOutcome outcome;
    try {
        outcome = m_settlement->settle(snapshot(bet));
    } catch (const std::exception& e) {
        // The table's own draw settles the main hand; the player hears why.
        reportFailure(e);
        drawSingleHand();
        return;
    }
    const cDealOutcome::Hand& main = outcome.hands.front();
    m_state.placeDraw(main.cards);
    showReplacements();

    QString failure;
    if (!main.result.empty()) {
        try {
            m_display.showResult(main.result, std::min<std::int32_t>(main.win, 32767));
        } catch (const std::exception& e) {
            failure = constants::failureText(e);
        }
    }
    if (!m_closing)
        m_settlement->reveal(outcome, 2 * m_speed, [this](int ms) { m_reveal.wait(ms); });
    const std::int32_t soundWin = m_settlement->soundWin(outcome);

    // The total joins the balance once, after every hand is on show.
    const auto [settled, paidWin] = payDraw(bet, main.result, main.win, outcome.totalWin);
    emit dealSettled(outcome, settled);
    emit handSettled(settled);
    playResultSound(soundWin);

    if (!failure.isEmpty())
        constants::showMessage(this, failure);
    if (settled.paidBeyond > 0)
        cHandPayMessage::show(this, QStringLiteral("This deal"), paidWin, settled.paidBeyond);
}

std::pair<cHandSnapshot, std::int32_t> MainWindow::payDraw(std::int16_t bet, const std::string& result,
                                                           std::int32_t payout, std::int32_t win)
{
    // A win is offered (to a double-up) before it joins; none on the way out.
    std::int32_t paidWin = win;
    if (win > 0 && m_winOffer && !m_closing) {
        m_state.offerWin(win);
        paidWin = std::max<std::int32_t>(0, m_winOffer(win));
    }
    const multihand::Settlement paid = m_state.settle(paidWin);
    m_display.showCounters();
    m_display.applyControls();

    cHandSnapshot settled = snapshot(bet);
    settled.result = result;
    settled.payout = payout;
    settled.paidBeyond = paid.paidBeyond;
    return {settled, paidWin};
}

void MainWindow::playResultSound(std::int32_t win)
{
    const auto heard = static_cast<std::int16_t>(std::min<std::int32_t>(win, 32767));
    if (const std::string_view sound = cPlayState::resultSound(heard, m_stored.soundLevel()); !sound.empty())
        requestSound(std::string(sound).c_str());
}

bool MainWindow::setHandsPerDeal(int hands)
{
    if (hands == m_state.handsPerDeal())
        return true;
    if (!m_state.setHandsPerDeal(hands))
        return false;
    emit handsPerDealChanged(hands);
    return true;
}

QRect MainWindow::reserveTopBand(int height)
{
    const QRect band = cTableLayout::reserveTopBand(*this, m_topBand, height);
    m_topBand = band.height();
    return band;
}

// ---------------------------------------------------------------- cards

void MainWindow::resetHand()
{
    m_state.resetHand();
    m_display.showCardBacks();
}

void MainWindow::showCard(int position)
{
    m_display.showCard(position);
    m_reveal.wait(2 * m_speed);
}

void MainWindow::showHand()
{
    for (int i = 0; i < 5; ++i)
        showCard(i);
}

void MainWindow::showReplacements()
{
    for (int i = 0; i < 5; ++i) {
        if (m_state.discard(i))
            showCard(i);
    }
}

void MainWindow::toggleHold(int position)
{
    if (!m_state.toggleHold(position))
        return;
    m_display.showHoldMark(position);
    emit holdsChanged(snapshot(m_state.bet()));
}

// ---------------------------------------------------------------- games

void MainWindow::selector_Click(const constants::GameInfo& game)
{
    // Every picture the new game shows is loaded before anything changes: a
    // file that cannot be loaded leaves the game being played whole (deck,
    // card pictures, pay table), and the player is told which file.
    cPayTablesOnShow::GameSwitch next;
    try {
        next = m_payTables.read(game, m_deckBuilt);
    } catch (const std::exception& e) {
        reportFailure(e);
        return;
    }
    if (!constants::selectGame(game.code))
        return;
    m_payTables.apply(std::move(next));
    m_display.showChosenGame();
    emit gameChanged(game.code);
}

const cGame& MainWindow::game() const
{
    return m_payTables.tables().game(constants::gameType);
}

QString MainWindow::payTableName() const
{
    return QString::fromStdString(m_payTables.tables().name(constants::gameType));
}

bool MainWindow::choosePayTable(std::int32_t code, const cGame& game, const QString& name)
{
    if (m_state.dealt())
        return false;
    m_payTables.tables().choose(code, game, name.toStdString());
    if (code == constants::gameType) {
        refreshPayTable();
        emit gameChanged(code);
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

// ---------------------------------------------------------------- signals

cHandSnapshot MainWindow::snapshot(std::int16_t bet) const
{
    return m_state.handSnapshot(constants::gameType, bet);
}

// ---------------------------------------------------------------- sounds, failures

void MainWindow::requestSound(const char* category)
{
    if (!m_soundMgr)
        return;
    try {
        m_soundMgr->pumpTheJam(QString::fromLatin1(category));
    } catch (const std::exception& e) {
        if (!m_closing)
            reportFailure(e);
    }
}

void MainWindow::reportFailure(const std::exception& failure)
{
    constants::showMessage(this, constants::failureText(failure));
}
