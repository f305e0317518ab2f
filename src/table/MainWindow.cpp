#include "table/MainWindow.h"

#include "access/Accessibility.h"
#include "access/cTableAccess.h"
#include "assets/ButtonImages.h"
#include "assets/LoadPicture.h"
#include "assets/cCardManager.h"
#include "assets/cPictureLoadError.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "evaluation/cHandEvaluator.h"
#include "settings/GameSettings.h"
#include "payouts/cCashier.h"
#include "payouts/BalanceText.h"
#include "sound/frmSoundManager.h"
#include "windows/DesignFonts.h"
#include "windows/LeaveQuestion.h"
#include "windows/MessageBox.h"
#include "windows/cCommandButton.h"
#include "windows/cPictureBox.h"
#include "windows/cPlayerStore.h"
#include "windows/cSoundLevelList.h"
#include "windows/frmAbout.h"
#include "windows/frmResetBalance.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFocusEvent>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const QColor kWindowColour(64, 64, 64);
const QColor kFeltColour(0, 76, 7);

const QString kCardsFolder = QStringLiteral("Cards/");
const QString kBackgroundFile = QStringLiteral("images/background.gif");
const QString kHoldMarkFile = QStringLiteral("images/hold.gif");
const QString kCardBackFile = kCardsFolder + QStringLiteral("back.gif");

constexpr int kResultWidth = 329;
constexpr int kResultHeight = 57;
constexpr int kPayTableWidth = 201;

const QStringList kSoundLevels{
    QStringLiteral("0 - Mute"), QStringLiteral("1 - Little"), QStringLiteral("2 - A Bit"),
    QStringLiteral("3 - Some"), QStringLiteral("4 - More"),   QStringLiteral("5 - Always!"),
};

QString payTablePathOf(const constants::GameInfo& game)
{
    return QString::fromLatin1(game.payTableFolder.data(), static_cast<int>(game.payTableFolder.size()));
}

}  // namespace

QStringList MainWindow::startupPictures()
{
    QStringList files{kBackgroundFile, kHoldMarkFile};
    files += constants::buttonPictureFiles();
    files.append(kCardBackFile);
    files += cCardManager::pictureFiles(constants::freshDeck());
    files.append(payTablePathOf(*constants::findGame(constants::kJacksOrBetter)) + QStringLiteral("1pay.gif"));
    return files;
}

namespace {

QImage loadDesignPicture(const QString& path)
{
    try {
        return constants::loadPicture(path);
    } catch (const cPictureLoadError&) {
        return {};  // the window's own decoration: plain colour without it
    }
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    // Before the first control is made, so that each is described the
    // game's way to assistive technology.
    accessibility::installFactory();
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Quintara 2.1"));
    setWindowIcon(constants::loadWindowIcon(QStringLiteral("images/icon.png")));
    setFixedSize(833, 467);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kWindowColour);
    setPalette(pal);
    setAutoFillBackground(true);
    // On a dense screen every picture comes in its twice-as-large drawing.
    constants::setPictureDensity(devicePixelRatioF());
    // What the window shows first is decoded beside the work of building it.
    if (!constants::isReadingAhead())
        constants::readAhead(startupPictures());
    m_background = loadDesignPicture(kBackgroundFile);
    setFont(constants::controlFont());

    qRegisterMetaType<cHandSnapshot>();
    buildControls();
    setTabOrders();
    Form_Load();
    constants::endReadAhead();
    m_startupBalance = m_state.credits();
    // A damaged settings file, read line by line at the start-up, is named
    // to the player once the table is up.
    QTimer::singleShot(0, this, [this] {
        if (const std::optional<QString> notice = takeSettingsRepairNotice())
            constants::showMessage(this, *notice);
    });
    m_unsaved.setStored(m_state.credits());

    // What screen readers and other assistive technology learn of the table.
    auto* screenReaders = new cTableAccess(this, m_cardMgr.get());
    connect(this, &MainWindow::handSettled, screenReaders, &cTableAccess::handSettled);
    connect(this, &MainWindow::handDealt, screenReaders, &cTableAccess::refresh);
    connect(this, &MainWindow::gameChanged, screenReaders, &cTableAccess::refresh);
    connect(this, &MainWindow::balanceEvent, screenReaders, &cTableAccess::refresh);
}

MainWindow::~MainWindow() = default;

void MainWindow::setPauseHandler(PauseHandler handler)
{
    m_pauseHandler = std::move(handler);
}

void MainWindow::setDrawGuard(DrawGuard guard)
{
    m_drawGuard = std::move(guard);
}

void MainWindow::holdCard(int position)
{
    if (position >= 0 && position < 5)
        toggleHold(position);
}

// ---------------------------------------------------------------- layout

QPushButton* MainWindow::addButton(const char* name, const QString& text, QRect geometry)
{
    auto* button = new cCommandButton(text, this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

QLabel* MainWindow::addNumberLabel(const char* name, const QString& text, QRect geometry)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(constants::numberFont());
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
    pal.setColor(QPalette::Window, QColor(255, 255, 255));
    label->setPalette(pal);
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setIndent(2);
    return label;
}

void MainWindow::buildControls()
{
    m_holdMark = loadDesignPicture(kHoldMarkFile);
    for (int i = 0; i < 5; ++i) {
        auto* card = new cPictureBox(this);
        card->setObjectName(QStringLiteral("hand1_%1").arg(i));
        card->setGeometry(32 + 110 * i, 184, 93, 136);
        card->setBackground(kFeltColour);
        card->setFocusPolicy(Qt::StrongFocus);
        hand1[static_cast<std::size_t>(i)] = card;
        connect(card, &cPictureBox::clicked, this, [this, i] { toggleHold(i); });

        auto* mark = new cPictureBox(this);
        mark->setObjectName(QStringLiteral("picHold_%1").arg(i));
        mark->setGeometry(38 + 110 * i, 290, 82, 30);
        mark->setFitsPicture(true);
        mark->setPicture(m_holdMark);
        mark->hide();
        picHold[static_cast<std::size_t>(i)] = mark;

        auto* hold = new cPictureBox(this);
        hold->setObjectName(QStringLiteral("cmdHold_%1").arg(i));
        hold->setGeometry(50 + 110 * i, 328, 56, 32);
        hold->setFitsPicture(true);
        hold->setFocusPolicy(Qt::StrongFocus);
        hold->setEnabled(false);
        cmdHold[static_cast<std::size_t>(i)] = hold;
        connect(hold, &cPictureBox::pressed, this, [hold] {
            hold->setPicture(constants::imgHoldDown);
            hold->repaint();
        });
        connect(hold, &cPictureBox::released, this, [hold] {
            hold->setPicture(constants::imgHoldUp);
            hold->repaint();
        });
        connect(hold, &cPictureBox::clicked, this, [this, i] { toggleHold(i); });
    }

    hand1Results = new cPictureBox(this);
    hand1Results->setObjectName(QStringLiteral("hand1Results"));
    hand1Results->setGeometry(134, 248, kResultWidth, 56);
    hand1Results->setBackground(kFeltColour);
    hand1Results->setFitsPicture(true);
    hand1Results->hide();

    for (std::size_t g = 0; g < constants::kGames.size(); ++g) {
        const constants::GameInfo& game = constants::kGames[g];
        auto* selector = new cPictureBox(this);
        selector->setObjectName(QString::fromLatin1(game.selector.data(), static_cast<int>(game.selector.size())));
        selector->setGeometry(16 + 72 * static_cast<int>(g), 112, 65, 48);
        selector->setBackground(kWindowColour);
        selector->setFitsPicture(true);
        selector->setFocusPolicy(Qt::StrongFocus);
        selector->setToolTip(QString::fromLatin1(game.name.data(), static_cast<int>(game.name.size())));
        m_selectors[g] = selector;
        connect(selector, &cPictureBox::pressed, this, [selector, g] {
            selector->setPicture(constants::selectorImages[g].down);
            selector->repaint();
        });
        // Released, the selector of the game being played stays pressed (its
        // picture is lit and framed), the others come up. The click that
        // follows may choose this game: the picture is painted after it.
        connect(selector, &cPictureBox::released, this, [selector, g, &game] {
            selector->setPicture(constants::gameType == game.code ? constants::selectorImages[g].down
                                                                  : constants::selectorImages[g].up);
        });
        connect(selector, &cPictureBox::clicked, this, [this, &game] { selector_Click(game); });
    }

    picPayTable = new cPictureBox(this);
    picPayTable->setObjectName(QStringLiteral("picPayTable"));
    picPayTable->setGeometry(608, 8, 187, 309);
    picPayTable->setBackground(kFeltColour);
    picPayTable->setFitsPicture(true);

    cmdCashOut = addButton("cmdCashOut", QStringLiteral("&Cash Out"), {24, 416, 73, 25});
    cmdAbout = addButton("cmdAbout", QStringLiteral("&About"), {104, 416, 73, 25});
    cmdSpeed = addButton("cmdSpeed", QStringLiteral("&Speed >>>"), {184, 416, 73, 25});
    cmdBetOne = addButton("cmdBetOne", QStringLiteral("&Bet One"), {316, 416, 73, 25});
    cmdMaxBet = addButton("cmdMaxBet", QStringLiteral("&Max Bet"), {394, 416, 73, 25});
    cmdDeal = addButton("cmdDeal", QStringLiteral("&Deal"), {472, 416, 73, 25});
    cmdDeal->setEnabled(false);
    cmdReset = addButton("cmdReset", QStringLiteral("&Reset Balance"), {720, 432, 97, 25});

    // Below the visible client area. The debug deal rigs the hand, so it
    // takes no keyboard focus: tabbing through the window never reaches it.
    cmdTest3 = addButton("cmdTest3", QStringLiteral("test"), {320, 568, 73, 33});
    cmdTest3->setFocusPolicy(Qt::NoFocus);
    cmdTest = addButton("cmdTest", QStringLiteral("Test EvalHands"), {144, 568, 121, 33});
    cmdTest->hide();

    lblBet = addNumberLabel("lblBet", QStringLiteral("0"), {632, 400, 65, 13});
    lblLastWin = addNumberLabel("lblLastWin", QStringLiteral(" - "), {632, 420, 65, 13});
    lblCredits = addNumberLabel("lblCredits", QStringLiteral("0000"), {632, 440, 65, 13});

    auto* soundList = new cSoundLevelList(this);
    cboPlaySounds = soundList;
    cboPlaySounds->setObjectName(QStringLiteral("cboPlaySounds"));
    cboPlaySounds->setGeometry(728, 400, 81, 21);
    cboPlaySounds->setFont(constants::listFont());
    QPalette comboPalette = cboPlaySounds->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        comboPalette.setColor(role, QColor(0, 0, 0));
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        comboPalette.setColor(role, QColor(255, 255, 255));
    cboPlaySounds->setPalette(comboPalette);
    cboPlaySounds->installEventFilter(this);
    // A level chosen with the mouse hands the keys back to the table (and
    // counts at once, as the list loses the focus).
    connect(soundList, &cSoundLevelList::levelChosen, this, [this] { setFocus(Qt::OtherFocusReason); });

    // Marks and banner lie over the cards.
    for (cPictureBox* mark : picHold)
        mark->raise();
    hand1Results->raise();

    connect(cmdBetOne, &QPushButton::clicked, this, &MainWindow::cmdBetOne_Click);
    connect(cmdMaxBet, &QPushButton::clicked, this, &MainWindow::cmdMaxBet_Click);
    connect(cmdDeal, &QPushButton::clicked, this, &MainWindow::cmdDeal_Click);
    connect(cmdTest3, &QPushButton::clicked, this, &MainWindow::cmdTest3_Click);
    connect(cmdSpeed, &QPushButton::clicked, this, &MainWindow::cmdSpeed_Click);
    connect(cmdCashOut, &QPushButton::clicked, this, &MainWindow::cmdCashOut_Click);
    connect(cmdReset, &QPushButton::clicked, this, &MainWindow::cmdReset_Click);
    connect(cmdAbout, &QPushButton::clicked, this, &MainWindow::cmdAbout_Click);
}

void MainWindow::setTabOrders()
{
    auto selector = [this](std::int32_t code) {
        return static_cast<QWidget*>(m_selectors[constants::gameIndex(code)]);
    };
    // Controls that take no focus (labels, marks, the banner, the pay table,
    // hidden and disabled ones) keep their place but are passed over.
    std::vector<QWidget*> order{hand1[0], hand1[1], hand1[3], hand1[4], hand1[2], cmdMaxBet, cmdDeal, cmdBetOne,
                                cmdCashOut, cmdTest, hand1Results};
    for (cPictureBox* mark : picHold)
        order.push_back(mark);
    for (QWidget* w : std::initializer_list<QWidget*>{
             cmdAbout, cmdReset, picPayTable, cmdSpeed, cmdTest3, cboPlaySounds,
             selector(constants::kJokerPoker), selector(constants::kDoubleJokerPoker),
             selector(constants::kJacksOrBetter), selector(constants::kBonusPoker),
             selector(constants::kDoubleBonusPoker), selector(constants::kTensOrBetter),
             selector(constants::kDeucesAndJoker), selector(constants::kDeucesWild), lblLastWin, lblBet, lblCredits})
        order.push_back(w);
    for (cPictureBox* hold : cmdHold)
        order.push_back(hold);
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MainWindow::paintEvent(QPaintEvent*)
{
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_background);
}

// ---------------------------------------------------------------- start-up

void MainWindow::Form_Load()
{
    try {
        m_soundMgr = std::make_unique<frmSoundManager>();

        try {
            constants::loadButtonImages();
        } catch (...) {
            showDesignedSelectorPictures();
            throw;
        }
        showDesignedSelectorPictures();

        m_evaluator = std::make_unique<cHandEvaluator>();
        m_evaluator->HE_Initialize();

        constants::buildDeck();
        m_deckBuilt = true;

        m_cardBack = constants::loadPicture(kCardBackFile);
        resetHand();

        auto cardMgr = std::make_unique<cCardManager>();
        cardMgr->init(constants::deck);
        m_cardMgr = std::move(cardMgr);

        m_cashier = std::make_unique<cCashier>();

        constants::selectGame(constants::kJacksOrBetter);
        m_payTablePath = payTablePathOf(*constants::findGame(constants::kJacksOrBetter));
        showChosenGame();

        const QString storedBalance = cPlayerStore::balanceText();
        const std::optional<std::int16_t> credits = balance::readInt16(storedBalance.toStdString());
        if (!credits)
            throw std::runtime_error("the stored balance \"" + storedBalance.toStdString() + "\" is not a 16-bit number");
        m_state.setCredits(*credits == 0 ? std::int16_t{100} : *credits);
        m_balanceFromStore = true;

        showPayTable();

        disableHoldButtons();
        clearHoldMarks();
        hideResult();

        cboPlaySounds->addItems(kSoundLevels);
        const QString storedLevel = cPlayerStore::soundLevelText();
        const std::optional<std::int16_t> level = balance::readInt16(storedLevel.toStdString());
        if (!level || *level < 0 || *level >= kSoundLevels.size())
            throw std::runtime_error("the stored sound level \"" + storedLevel.toStdString() + "\" is not one of 0 to 5");
        cboPlaySounds->setCurrentIndex(*level);
        m_soundLevel = *level;
        m_levelFromStore = true;

        m_soundMgr->setPlayStatus(m_soundLevel > 0);
        m_soundMgr->pumpTheJam(QStringLiteral("startup"));

        cmdSpeed_Click();
        cmdSpeed_Click();
    } catch (const std::exception& failure) {
        m_startupFailure = describe(failure);
        // A balance already read from the store is the player's: a damaged
        // entry after it (a sound level, a sound number) does not cost it.
        if (!m_balanceFromStore)
            m_state.setCredits(1000);
        lblCredits->setText(QString::number(m_state.credits()));
    }
}

void MainWindow::showDesignedSelectorPictures()
{
    for (std::size_t g = 0; g < m_selectors.size(); ++g)
        m_selectors[g]->setPicture(constants::selectorImages[g].up);
}

void MainWindow::showChosenGame()
{
    for (std::size_t g = 0; g < m_selectors.size(); ++g) {
        const bool chosen = constants::kGames[g].code == constants::gameType;
        m_selectors[g]->setPicture(chosen ? constants::selectorImages[g].down : constants::selectorImages[g].up);
    }
}

// ---------------------------------------------------------------- commands

bool MainWindow::checkPlayable()
{
    if (m_evaluator && m_deckBuilt && !m_cardBack.isNull() && m_cardMgr && m_cashier)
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
        showCardBacks();
    applyControls();
    clearHoldMarks();
    hideResult();
    lblBet->setText(QString::number(m_state.bet()));
    refreshPayTable();
    if (m_state.bet() == cPlayState::kMaxBet)
        dealHand();
}

void MainWindow::cmdMaxBet_Click()
{
    if (!checkPlayable())
        return;
    if (m_state.credits() == 0) {
        constants::showMessage(this, QStringLiteral("You don't have enough credits!  Time to hit the ATM!\n\n"
                                                    "Please add some funds to your balance."));
        cmdReset_Click();
    }
    if (m_state.credits() < cPlayState::kMaxBet) {
        const int steps = m_state.maxBetSteps();
        for (int k = 0; k < steps && !m_state.dealt(); ++k)
            cmdBetOne_Click();
        return;
    }
    m_state.topUpToMaxBet();
    lblBet->setText(QString::number(m_state.bet()));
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
    cmdSpeed->setText(QString::fromLatin1(cPlayState::speedCaption(m_speed).data(),
                                          static_cast<int>(cPlayState::speedCaption(m_speed).size())));
}

void MainWindow::cmdCashOut_Click()
{
    cashOut();
    m_leaving = true;
    close();
}

void MainWindow::cashOut()
{
    // The player hears of one failure at most, the balance's first: the
    // program ends whatever happens.
    const std::int16_t credits = cUnsavedBalance::balanceToStore(m_state);
    QString failure;
    if (m_soundMgr) {
        try {
            m_soundMgr->pumpTheJam(QStringLiteral("quitting"));
        } catch (const std::exception& e) {
            failure = describe(e);
        }
    }
    try {
        cPlayerStore::storeAtCashOut(credits, m_balanceFromStore, m_soundLevel, m_levelFromStore);
        m_unsaved.setStored(credits);
    } catch (const cStoreError& e) {
        failure = QStringLiteral("Your balance of %1 credits could not be stored.\n\n").arg(credits) + describe(e);
    }
    emit balanceEvent(QStringLiteral("cash-out"), credits);
    if (!failure.isEmpty())
        constants::showMessage(this, failure);
}

void MainWindow::cmdReset_Click()
{
    frmResetBalance dialog(this);
    dialog.exec();
    if (dialog.m_reallyReset) {
        // The balance the player confirmed, read back from the store; when
        // the store failed, the confirmed number itself.
        std::optional<std::int16_t> credits;
        if (dialog.storeFailure().isEmpty()) {
            try {
                credits = balance::readInt16(cPlayerStore::balanceText().toStdString());
            } catch (const cStoreError&) {
            }
        }
        m_state.setCredits(credits.value_or(dialog.newBalance()));
        m_balanceFromStore = true;
        if (dialog.storeFailure().isEmpty())
            m_unsaved.setStored(m_state.credits());
    }
    lblCredits->setText(QString::number(m_state.credits()));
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
    if (cboPlaySounds->currentIndex() < 0)
        return;
    m_soundLevel = static_cast<std::int16_t>(cboPlaySounds->currentIndex());
    if (m_soundMgr)
        m_soundMgr->setPlayStatus(m_soundLevel > 0);
}

bool MainWindow::event(QEvent* event)
{
    // Sent when the window is on another screen; its pixel density is known
    // once the move is done.
    if (event->type() == QEvent::ScreenChangeInternal)
        QTimer::singleShot(0, this, &MainWindow::matchScreenDensity);
    return QWidget::event(event);
}

void MainWindow::matchScreenDensity()
{
    const qreal density = devicePixelRatioF();
    const qreal previous = constants::pictureDensity();
    // The loader only tells "1x" from "twice as large".
    if ((density > 1.0) == (previous > 1.0) || !m_startupFailure.isEmpty() || !m_cardMgr)
        return;

    // Every picture is read again before any is replaced: a file that cannot
    // be read now leaves the window as it was.
    constants::setPictureDensity(density);
    const auto oldSelectors = constants::selectorImages;
    const std::array<QImage, 3> oldHolds{constants::imgHoldUp, constants::imgHoldDown, constants::imgHoldDisabled};
    auto cards = std::make_unique<cCardManager>();
    QImage back, payTable, banner;
    try {
        cards->init(constants::deck);
        back = constants::loadPicture(kCardBackFile);
        payTable = constants::loadPicture(payTableFile(m_payTablePath));
        if (hand1Results->isVisible() && !m_bannerFile.isEmpty())
            banner = constants::loadPicture(m_bannerFile);
        constants::loadButtonImages();
    } catch (const std::exception&) {
        constants::selectorImages = oldSelectors;
        constants::imgHoldUp = oldHolds[0];
        constants::imgHoldDown = oldHolds[1];
        constants::imgHoldDisabled = oldHolds[2];
        constants::setPictureDensity(previous);
        return;
    }

    // Each box showing one of the old pictures takes its new counterpart.
    QHash<qint64, QImage> counterpart;
    const auto pair = [&counterpart](const QImage& before, const QImage& after) {
        if (!before.isNull())
            counterpart.insert(before.cacheKey(), after);
    };
    for (std::int16_t p = 0; p <= constants::kLastDeckIndex; ++p)
        pair(m_cardMgr->getImage(p), cards->getImage(p));
    pair(m_cardBack, back);
    pair(picPayTable->picture(), payTable);
    if (!banner.isNull())
        pair(hand1Results->picture(), banner);
    for (std::size_t g = 0; g < oldSelectors.size(); ++g) {
        pair(oldSelectors[g].up, constants::selectorImages[g].up);
        pair(oldSelectors[g].down, constants::selectorImages[g].down);
    }
    pair(oldHolds[0], constants::imgHoldUp);
    pair(oldHolds[1], constants::imgHoldDown);
    pair(oldHolds[2], constants::imgHoldDisabled);
    m_holdMark = loadDesignPicture(kHoldMarkFile);
    for (cPictureBox* mark : picHold)
        pair(mark->picture(), m_holdMark);
    // The cache keeps its place: what reads the cards (the screen-reader
    // view) holds on to it.
    *m_cardMgr = std::move(*cards);
    m_cardBack = back;
    for (cPictureBox* box : findChildren<cPictureBox*>()) {
        const auto found = counterpart.constFind(box->picture().cacheKey());
        if (found != counterpart.cend())
            box->setPicture(*found);
    }
    picPayTable->resize(kPayTableWidth, picPayTable->height());
    if (!banner.isNull())
        hand1Results->resize(kResultWidth, kResultHeight);
    m_background = loadDesignPicture(kBackgroundFile);
    update();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The sound level takes effect when the focus leaves the list for
    // another control, not while its list is open.
    if (watched == cboPlaySounds && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            cboPlaySounds_Validate();
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closed with a balance the store does not hold: the player chooses
    // whether the session's credits are kept.
    if (!m_leaving) {
        if (m_askingToLeave) {
            event->ignore();
            return;
        }
        if (m_unsaved.changed(m_state)) {
            m_askingToLeave = true;
            const constants::LeaveAnswer answer = constants::askBeforeLeaving(
                this, cUnsavedBalance::balanceToStore(m_state), m_state.dealt());
            m_askingToLeave = false;
            if (answer == constants::LeaveAnswer::Cancel) {
                event->ignore();
                return;
            }
            if (answer == constants::LeaveAnswer::CashOut)
                cashOut();
        }
        m_leaving = true;
    }
    // A reveal in progress finishes without further pauses.
    m_closing = true;
    if (m_revealLoop)
        m_revealLoop->quit();
    event->accept();
    if (m_soundMgr)
        m_soundMgr->unload();
}

// ---------------------------------------------------------------- play cycle

void MainWindow::applyControls()
{
    const cPlayState::Controls controls = cPlayState::controlsFor(m_state.phase());
    cmdBetOne->setEnabled(controls.betOne);
    cmdMaxBet->setEnabled(controls.maxBet);
    cmdDeal->setEnabled(controls.deal);
    cmdCashOut->setEnabled(controls.cashOut);
    enableGameSelectors(controls.gameSelectors);
    if (controls.holdButtons)
        enableHoldButtons();
    else
        disableHoldButtons();
}

void MainWindow::enableGameSelectors(bool enabled)
{
    for (cPictureBox* selector : m_selectors)
        selector->setEnabled(enabled);
}

void MainWindow::hideResult()
{
    hand1Results->hide();
}

void MainWindow::dealHand()
{
    hideResult();
    repaint();
    m_state.beginDeal();
    showCardBacks();
    applyControls();
    clearHoldMarks();
    repaint();
    m_state.dealFiveCards(constants::lastCardIndex);
    showHand();
    emit handDealt(snapshot(m_state.bet()));
}

void MainWindow::drawHand()
{
    m_state.replaceDiscards(constants::lastCardIndex);
    showReplacements();

    const std::int16_t bet = m_state.bet();
    std::string_view result;
    std::int16_t win = 0;
    std::exception_ptr failure;
    try {
        const std::string_view name = m_evaluator->evaluateHand(std::span<std::int16_t>(m_state.hand()));
        if (!name.empty()) {
            win = m_cashier->payout(name, bet);
            result = name;
            const QString banner = kCardsFolder + QString::fromUtf8(name.data(), static_cast<int>(name.size()))
                                   + QStringLiteral(".gif");
            hand1Results->setPicture(constants::loadPicture(banner));
            m_bannerFile = banner;
            hand1Results->resize(kResultWidth, kResultHeight);
            hand1Results->show();
        }
    } catch (const std::exception&) {
        // Settle the hand first; the player hears of the failure afterwards.
        failure = std::current_exception();
    }

    m_state.settle(win);
    lblLastWin->setText(QString::number(win));
    lblCredits->setText(QString::number(m_state.credits()));
    applyControls();

    cHandSnapshot settled = snapshot(bet);
    settled.result = std::string(result);
    settled.payout = win;
    emit handSettled(settled);

    if (const std::string_view sound = cPlayState::resultSound(win, m_soundLevel); !sound.empty())
        requestSound(std::string(sound).c_str());

    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            reportFailure(e);
        }
    }
}

// ---------------------------------------------------------------- cards

void MainWindow::resetHand()
{
    m_state.resetHand();
    showCardBacks();
}

void MainWindow::showCardBacks()
{
    for (cPictureBox* card : hand1)
        card->setPicture(m_cardBack);
}

void MainWindow::showCard(int position)
{
    cPictureBox* card = hand1[static_cast<std::size_t>(position)];
    card->setPicture(m_cardMgr->getImage(m_state.shownCards()[static_cast<std::size_t>(position)]));
    card->repaint();
    pause(2 * m_speed);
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

void MainWindow::pause(int milliseconds)
{
    if (m_pauseHandler) {
        m_pauseHandler(milliseconds);
        return;
    }
    if (milliseconds <= 0 || m_closing)
        return;
    // The window keeps painting while the card stays on show; clicks and
    // keys wait until the reveal is over.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    m_revealLoop = &loop;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_revealLoop = nullptr;
}

// ---------------------------------------------------------------- holding

void MainWindow::toggleHold(int position)
{
    if (!m_state.toggleHold(position))
        return;
    picHold[static_cast<std::size_t>(position)]->setVisible(!m_state.discard(position));
    emit holdsChanged(snapshot(m_state.bet()));
}

void MainWindow::enableHoldButtons()
{
    for (cPictureBox* hold : cmdHold) {
        hold->setEnabled(true);
        hold->setPicture(constants::imgHoldUp);
    }
}

void MainWindow::disableHoldButtons()
{
    for (cPictureBox* hold : cmdHold) {
        hold->setEnabled(false);
        hold->setPicture(constants::imgHoldDisabled);
    }
}

void MainWindow::clearHoldMarks()
{
    for (cPictureBox* mark : picHold)
        mark->hide();
}

// ---------------------------------------------------------------- games

void MainWindow::selector_Click(const constants::GameInfo& game)
{
    // Every picture the new game shows is loaded before anything changes: a
    // file that cannot be loaded leaves the game being played whole (deck,
    // card pictures, pay table), and the player is told which file.
    const QString folder = payTablePathOf(game);
    cCardManager::DeucePictures deuces;
    QImage payTable;
    try {
        if (m_cardMgr && m_deckBuilt)
            deuces = cCardManager::loadDeuces(constants::deck, game.wildDeuces);
        payTable = constants::loadPicture(payTableFile(folder));
    } catch (const std::exception& e) {
        reportFailure(e);
        return;
    }

    if (!constants::selectGame(game.code))
        return;
    m_payTablePath = folder;
    if (m_cardMgr)
        m_cardMgr->setDeuces(std::move(deuces));
    lblCredits->setText(QString::number(m_state.credits()));
    showPayTablePicture(payTable);
    showChosenGame();
    emit gameChanged(game.code);
}

QString MainWindow::payTableFile(const QString& folder) const
{
    const std::int16_t bet = balance::readInt16(lblBet->text().toStdString()).value_or(0);
    return bet == 0 ? folder + QStringLiteral("1pay.gif") : folder + QString::number(bet) + QStringLiteral("pay.gif");
}

void MainWindow::showPayTable()
{
    lblCredits->setText(QString::number(m_state.credits()));
    showPayTablePicture(constants::loadPicture(payTableFile(m_payTablePath)));
}

void MainWindow::showPayTablePicture(const QImage& picture)
{
    picPayTable->setPicture(picture);
    picPayTable->resize(kPayTableWidth, picPayTable->height());
    picPayTable->repaint();
}

void MainWindow::refreshPayTable()
{
    try {
        showPayTable();
    } catch (const std::exception& e) {
        // No stale table of another game or bet stays on show.
        picPayTable->setPicture(QImage());
        reportFailure(e);
    }
}

// ---------------------------------------------------------------- signals

cHandSnapshot MainWindow::snapshot(std::int16_t bet) const
{
    cHandSnapshot hand;
    hand.gameCode = constants::gameType;
    hand.bet = bet;
    hand.dealt = m_state.dealtCards();
    hand.held = m_state.held();
    hand.final = m_state.shownCards();
    hand.balance = m_state.credits();
    return hand;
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

QString MainWindow::describe(const std::exception& failure) const
{
    if (const auto* picture = dynamic_cast<const cPictureLoadError*>(&failure))
        return QStringLiteral("The picture file \"%1\" could not be loaded.").arg(picture->path());
    if (const auto* store = dynamic_cast<const cStoreError*>(&failure)) {
        return (store->writing() ? QStringLiteral("The settings file \"%1\" could not be written.")
                                 : QStringLiteral("The settings file \"%1\" could not be read."))
            .arg(store->file());
    }
    return QString::fromStdString(failure.what());
}

void MainWindow::reportFailure(const std::exception& failure)
{
    constants::showMessage(this, describe(failure));
}
