/*
 * Puts a Hands button and a stake label on the table and keeps the chosen hand count in the
 * settings store. When more than one hand is in play, it takes over the draw: settleDeal replays
 * the table's dealt and held cards through a cMultiHandDeal, and reveal turns up the other hands
 * one by one with a pause after each. The button's tool tip gives the variance of a deal. The
 * variance is worked out lazily in m_varianceJob, and m_variance, m_covariance and m_working
 * record what is known or pending; a game change clears all three.
 */
#include "multihandview/cHandsFeature.h"

#include "access/CardNames.h"
#include "analysis/Analysis.h"
#include "assets/LoadPicture.h"
#include "cards/Deck.h"
#include "cards/Random.h"
#include "multihandview/cOtherHandsView.h"
#include "settings/GameSettings.h"
#include "table/cPlayState.h"
#include "table/cTableInterface.h"

#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace {

constexpr char kGroup[] = "Hands";
constexpr char kKey[] = "hands";

QString resultLine(const cDealOutcome::Hand& hand)
{
    // An empty hand name is what cMultiHandDeal gives a hand that pays nothing, so it reads as "No
    // win" rather than a bare amount.
    if (hand.result.empty())
        return QStringLiteral("No win");
    return QString::fromStdString(hand.result) + QStringLiteral("  ") + QString::number(hand.win);
}

}  // namespace

cHandsFeature::cHandsFeature(cTableInterface& table) : QObject(table.controls().window), m_table(table)
{
    QWidget* window = table.controls().window;
    cmdHands = new QPushButton(window);
    cmdHands->setObjectName(QStringLiteral("cmdHands"));
    cmdHands->setAutoDefault(false);
    table.place(cmdHands, cTableArea::HandsChoice);
    cmdHands->show();
    connect(cmdHands, &QPushButton::clicked, this, [this] { chooseNext(); });

    // The stake in the black band, in the captions' gold, left of BET:.
    lblStake = new QLabel(window);
    lblStake->setObjectName(QStringLiteral("lblStake"));
    lblStake->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont stakeFont = lblStake->font();
    stakeFont.setBold(true);
    stakeFont.setPixelSize(12);
    lblStake->setFont(stakeFont);
    QPalette stakePalette = lblStake->palette();
    stakePalette.setColor(QPalette::WindowText, QColor(255, 210, 60));
    lblStake->setPalette(stakePalette);
    table.place(lblStake, cTableArea::BesideBet);
    // The table announces no bet: the stake follows what the table shows,
    // read from the play state each time the table is about to paint anew
    // (a Bet One, a Max Bet, a deal, a draw).
    window->installEventFilter(this);

    m_key = new QShortcut(QKeySequence(Qt::Key_N), window);
    m_key->setContext(Qt::WindowShortcut);
    connect(m_key, &QShortcut::activated, this, [this] { chooseNext(); });

    // Registers this object as the table's draw settlement; the destructor takes the registration
    // back before the object goes.
    table.setDrawSettlement(this);
    connect(&table, &cTableInterface::handDealt, this, [this] {
        // While a hand is out, the count cannot be stepped from the button, and the other hands
        // from the last deal turn face down.
        cmdHands->setEnabled(false);
        showFaceDown();
    });
    connect(&table, &cTableInterface::handSettled, this, [this] { cmdHands->setEnabled(true); });
    connect(&table, &cTableInterface::gameChanged, this, [this] { forgetVariance(); });
    cmdHands->installEventFilter(this);

    // Only a stored count other than 1 is passed to the table. applyCount runs either way, so the
    // caption and the stake are set at start-up.
    const int stored = storedHands();
    if (stored != 1)
        m_table.setHandsPerDeal(stored);
    applyCount();
}

cHandsFeature::~cHandsFeature()
{
    // The table stops calling settle and reveal on this object, and the background job is stopped
    // so it delivers no answer to members being destroyed.
    m_table.setDrawSettlement(nullptr);
    m_varianceJob.stop();
}

int cHandsFeature::hands() const
{
    return m_table.handsPerDeal();
}

bool cHandsFeature::choose(int count)
{
    // The table decides whether the count may change. The choice is stored and the layout redone
    // only once the table accepts it.
    if (!m_table.setHandsPerDeal(count))
        return false;
    storeHands(count);
    applyCount();
    requestVariance();
    return true;
}

bool cHandsFeature::chooseNext()
{
    const auto& counts = cMultiHandDeal::kHandCounts;
    const auto at = std::find(counts.begin(), counts.end(), hands());
    // Steps through kHandCounts and wraps: 5 gives 10, 10 gives 1, and a count not in the list
    // also gives 1.
    const int next = (at == counts.end() || at + 1 == counts.end()) ? counts.front() : *(at + 1);
    return choose(next);
}

void cHandsFeature::applyCount()
{
    const int count = hands();
    if (count > 1) {
        // The table lends a band above its cards for the other hands, and the view is centred
        // across that band.
        const QRect band = m_table.reserveTopBand(cOtherHandsView::bandHeight());
        // The other hands are built when several hands are first played:
        // a single-hand table starts without them.
        if (!m_view)
            m_view = new cOtherHandsView(m_table.controls().window);
        m_view->setHands(count);
        m_view->move(band.left() + (band.width() - m_view->width()) / 2, band.top());
        m_view->show();
        showFaceDown();
    } else {
        if (m_view) {
            m_view->hide();
            m_view->setHands(1);
        }
        // Asking for a zero-height band gives the room back to the table.
        m_table.reserveTopBand(0);
    }
    // The control sits with the table wherever the band puts it.
    m_table.place(cmdHands, cTableArea::HandsChoice);
    m_table.place(lblStake, cTableArea::BesideBet);
    showCaption();
    showStake();
}

void cHandsFeature::showStake()
{
    const int count = hands();
    lblStake->setVisible(count > 1);
    if (count <= 1)
        return;
    // Uses the bet the table shows, times the hands: a bet of 3 on 5 hands reads "Stake 15".
    const int bet = m_table.playState().shownBet();
    const QString text = QStringLiteral("Stake %1").arg(bet * count);
    // This runs on every repaint request of the window, so unchanged text skips setting the label,
    // tool tip and accessible texts again.
    if (lblStake->text() == text)
        return;
    lblStake->setText(text);
    const QString words = QStringLiteral("The stake of the deal: %1 %2 on each of %3 hands")
                              .arg(bet)
                              .arg(bet == 1 ? QStringLiteral("credit") : QStringLiteral("credits"))
                              .arg(count);
    lblStake->setToolTip(words);
    lblStake->setAccessibleName(text);
    lblStake->setAccessibleDescription(words);
}

void cHandsFeature::showCaption()
{
    cmdHands->setText(QStringLiteral("Ha&nds: %1").arg(hands()));
    cmdHands->setToolTip(varianceText());
    cmdHands->setAccessibleDescription(varianceText());
}

QString cHandsFeature::varianceText() const
{
    const int count = hands();
    QString text = QStringLiteral("Hands per deal: 1, 3, 5 or 10 (N)");
    // The variance of a deal needs both the per-hand variance and the covariance between hands,
    // combined at the current count.
    if (m_variance && m_covariance) {
        analysis::GameReturn figures;
        figures.variance = *m_variance;
        figures.covariance = *m_covariance;
        text += QStringLiteral("\nVariance per deal at %1 %2: %3 per credit bet on each hand")
                    .arg(count)
                    .arg(count == 1 ? QStringLiteral("hand") : QStringLiteral("hands"))
                    .arg(analysis::varianceOfDeal(figures, count), 0, 'f', 2);
    } else {
        text += QStringLiteral("\nVariance per deal: being worked out");
    }
    return text;
}

bool cHandsFeature::eventFilter(QObject* watched, QEvent* event)
{
    // The window's update request is the only cue that the bet may have changed. Pointing at the
    // button is what starts the variance work.
    if (watched == m_table.controls().window && event->type() == QEvent::UpdateRequest)
        showStake();
    if (watched == cmdHands && (event->type() == QEvent::ToolTip || event->type() == QEvent::Enter))
        requestVariance();
    return QObject::eventFilter(watched, event);
}

void cHandsFeature::forgetVariance()
{
    m_varianceJob.cancel();  // an answer for the old game is never shown
    m_working = false;
    m_variance.reset();
    m_covariance.reset();
    showCaption();
}

void cHandsFeature::requestVariance()
{
    // At most one run at a time, and known figures are kept until forgetVariance clears them.
    if (m_variance || m_working)
        return;
    const cGame game = m_table.game();
    // Figures already known for this game are used at once, with no background run.
    if (const std::optional<analysis::GameReturn> known = analysis::knownGameReturn(game)) {
        m_variance = known->variance;
        m_covariance = known->covariance;
        showCaption();
        emit varianceKnown();
        return;
    }
    m_working = true;
    // The run works on its own copy of the game, taken when the request was made.
    m_varianceJob.start([this, game](const cBackgroundJob::cRun& run) {
        // A cancelled run, or a game that cannot be worked out, ends with an
        // exception and tells nothing: the tip says the variance is pending.
        const analysis::GameReturn figures = analysis::gameReturn(game, run.cancelFlag());
        run.deliver([this, variance = figures.variance, covariance = figures.covariance] {
            m_working = false;
            m_variance = variance;
            m_covariance = covariance;
            showCaption();
            emit varianceKnown();
        });
    });
}

int cHandsFeature::storedHands()
{
    // An unreadable store plays one hand, as a new player does.
    bool ok = false;
    const int hands = readFeatureValue(QLatin1String(kGroup), QLatin1String(kKey), 1).toInt(&ok);
    // Anything that is not one of 1, 3, 5 or 10, such as 2 or text, falls back to one hand.
    return ok && cMultiHandDeal::isHandCount(hands) ? hands : 1;
}

void cHandsFeature::storeHands(int hands)
{
    // When the store cannot be written the choice holds for this session;
    // the next starts as the store says.
    writeFeatureValue(QLatin1String(kGroup), QLatin1String(kKey), hands);
}

bool cHandsFeature::settlesDraw() const
{
    // With one hand the table settles its own draw.
    return hands() > 1;
}

cDealOutcome cHandsFeature::settle(const cHandSnapshot& held)
{
    return settleDeal(m_table.game(), hands(), held);
}

cDealOutcome cHandsFeature::settleDeal(const cGame& game, int hands, const cHandSnapshot& held,
                                       const constants::RandomSource& source)
{
    // The order matters: setHeld throws unless a deal has been placed, and draw throws unless
    // cards are dealt. A bet outside 1..5 throws in the constructor.
    cMultiHandDeal deal(game, hands, held.bet);
    deal.placeDeal(held.dealt);
    deal.setHeld(held.held);
    deal.draw(source);
    cDealOutcome outcome;
    outcome.hands.reserve(static_cast<std::size_t>(deal.hands()));
    for (const cMultiHandDeal::HandResult& result : deal.results())
        outcome.hands.push_back({result.cards, std::string(result.handName), result.win});
    outcome.totalWin = deal.totalWin();
    return outcome;
}

int cHandsFeature::handPause(int cardPause, int hands)
{
    if (hands <= 1)
        return 0;
    // Integer arithmetic, capped at two card pauses. With a card pause of 200: 3 hands give
    // min(400, 400) = 400, 5 hands give 200, and 10 hands give 800/9 = 88.
    return std::min(2 * cardPause, 4 * cardPause / (hands - 1));
}

std::int32_t cHandsFeature::soundWin(const cDealOutcome& outcome) const
{
    const auto hands = std::max<std::int32_t>(1, static_cast<std::int32_t>(outcome.hands.size()));
    // Rounds up: a total of 25 over 3 hands gives (25 + 2) / 3 = 9. An empty outcome divides by 1.
    return (outcome.totalWin + hands - 1) / hands;
}

void cHandsFeature::reveal(const cDealOutcome& outcome, int cardPause, const std::function<void(int)>& wait)
{
    if (!m_view)
        return;
    const int pause = handPause(cardPause, static_cast<int>(outcome.hands.size()));
    // hands[0] is the main hand, which the table shows itself. Other hand i goes into view slot i,
    // and the loop stops at whichever runs out first.
    for (int i = 0; i < m_view->count() && i + 1 < static_cast<int>(outcome.hands.size()); ++i) {
        const cDealOutcome::Hand& hand = outcome.hands[static_cast<std::size_t>(i) + 1];
        std::array<QImage, 5> pictures;
        QStringList words;
        for (std::size_t c = 0; c < 5; ++c) {
            pictures[c] = smallPicture(hand.cards[c]);
            words << accessibility::cardName(constants::cardAt(hand.cards[c]));
        }
        cSmallHand* view = m_view->hand(i);
        view->showCards(pictures, words.join(QStringLiteral(", ")));
        view->showResult(resultLine(hand));
        wait(pause);
    }
}

void cHandsFeature::showFaceDown()
{
    if (!m_view || m_view->count() == 0)
        return;
    // Position -1 selects the card-back picture.
    const QImage back = smallPicture(-1);
    for (int i = 0; i < m_view->count(); ++i)
        m_view->hand(i)->showFaceDown(back);
}

QImage cHandsFeature::smallPicture(std::int16_t position) const
{
    const QString name = position < 0 ? QStringLiteral("back")
                                      : QString::fromStdString(constants::cardAt(position).toString());
    try {
        return constants::loadPicture(QStringLiteral("Cards/small/") + name + QStringLiteral(".gif"),
                                      m_table.controls().window->devicePixelRatioF());
    } catch (const std::exception&) {
        return {};  // a missing picture leaves its place empty; the result line still tells
    }
}
