/*
 * Runs the double-up dialog over a cDoubleUp. The Double and Take buttons, the keys 1 to 4 and
 * clicks on the four pick cards all go through doubleStake, pick and takeStake. Each of these
 * changes the cDoubleUp and then calls showState, which redraws every card picture, accessible
 * name, text and button state from the phase and the settled rounds. The dialog accepts only once
 * cDoubleUp reports itself finished. Esc and the close box wait while a round is on show.
 */
#include "multihandview/frmDoubleUp.h"

#include "access/CardNames.h"
#include "assets/LoadPicture.h"
#include "cards/Deck.h"
#include "cards/Random.h"
#include "cards/cCard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Indexed by the card's suit number from getSuit(); entry 0 adds no letter.
constexpr const char* kSuits[] = {"", "s", "h", "d", "c"};

// A card that was not picked, turned over afterwards: shown, but faded, so
// that the picked one stands out.
QImage faded(const QImage& picture)
{
    // A picture that failed to load is passed through as null.
    if (picture.isNull())
        return picture;
    // Paints the card at 0.45 opacity over a transparent image. It keeps the device pixel ratio,
    // so the faded card shows at the same size as a sharp one.
    QImage out(picture.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(picture.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setOpacity(0.45);
    p.drawImage(QPointF(0, 0), picture);
    return out;
}

QString spoken(std::int16_t position)
{
    // position is a deck position and indexes kNaturalCards directly, as pictureName does with
    // cardAt.
    return accessibility::cardName(constants::kNaturalCards[static_cast<std::size_t>(position)]);
}

}  // namespace

// m_doubleUp starts from the win; the controls are built first, and showState then draws the
// opening state.
frmDoubleUp::frmDoubleUp(std::int32_t win, QWidget* parent, const QString& won) : QDialog(parent), m_doubleUp(win)
{
    setObjectName(QStringLiteral("frmDoubleUp"));
    setWindowTitle(QStringLiteral("Double-up"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblWon = new QLabel(won, this);
    lblWon->setObjectName(QStringLiteral("lblWon"));
    QFont bold = lblWon->font();
    bold.setBold(true);
    lblWon->setFont(bold);
    // An empty won text hides the label, so no blank line is left above the stake.
    lblWon->setVisible(!won.isEmpty());
    layout->addWidget(lblWon);
    lblStake = new QLabel(this);
    lblStake->setObjectName(QStringLiteral("lblStake"));
    layout->addWidget(lblStake);
    auto* row = new QHBoxLayout;
    // m_cards[0] is the dealer's card and 1..4 are the picks. Each label filters its events
    // through this dialog so that clicks reach eventFilter.
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        auto* card = new QLabel(this);
        card->setObjectName(i == 0 ? QStringLiteral("picDealer") : QStringLiteral("picPick_%1").arg(i));
        card->setFixedSize(93, 136);
        card->installEventFilter(this);
        row->addWidget(card);
        if (i == 0)
            row->addSpacing(24);
        m_cards[i] = card;
    }
    layout->addLayout(row);
    lblOutcome = new QLabel(this);
    lblOutcome->setObjectName(QStringLiteral("lblOutcome"));
    layout->addWidget(lblOutcome);
    auto* buttons = new QHBoxLayout;
    cmdDouble = new QPushButton(QStringLiteral("&Double"), this);
    cmdDouble->setObjectName(QStringLiteral("cmdDouble"));
    cmdTake = new QPushButton(QStringLiteral("&Take win"), this);
    cmdTake->setObjectName(QStringLiteral("cmdTake"));
    // As the default button, Take is what Enter presses.
    cmdTake->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cmdDouble);
    buttons->addWidget(cmdTake);
    layout->addLayout(buttons);
    connect(cmdDouble, &QPushButton::clicked, this, &frmDoubleUp::doubleStake);
    connect(cmdTake, &QPushButton::clicked, this, &frmDoubleUp::takeStake);
    showState();
}

QString frmDoubleUp::wonText() const
{
    return lblWon->text();
}

bool frmDoubleUp::faceUp(int place) const
{
    // True for any place 0..3 once at least one round is settled and no new round is on show. It
    // is false before the first round, during a round, and for any other place.
    return m_doubleUp.phase() != cDoubleUp::Phase::Showing && !m_doubleUp.rounds().empty() && place >= 0 && place < 4;
}

std::int32_t frmDoubleUp::result() const
{
    // Only a loss gives 0; every other phase, including a round on show, reports the current
    // stake.
    return m_doubleUp.phase() == cDoubleUp::Phase::Lost ? 0 : m_doubleUp.stake();
}

QString frmDoubleUp::pictureName(std::int16_t position)
{
    // An ace ranks 14 but its picture file uses 1, so rank 14 with suit 1 reads "Cards/1s.gif".
    const int rank = cDoubleUp::rank(position);
    const cCard& card = constants::cardAt(position);
    return QStringLiteral("Cards/%1%2.gif").arg(rank == 14 ? 1 : rank).arg(QLatin1String(kSuits[card.getSuit()]));
}

QImage frmDoubleUp::picture(const QString& name) const
{
    // A failed load becomes a null image, which a label shows as empty.
    try {
        return constants::loadPicture(name, devicePixelRatioF());
    } catch (const std::exception&) {
        return {};
    }
}

void frmDoubleUp::doubleStake()
{
    // Pressing Double when cDoubleUp allows no more doubling changes nothing.
    if (!m_doubleUp.canDouble())
        return;
    // After startRound the phase is on show, so showState draws the dealer's card and four backs.
    m_doubleUp.startRound(constants::randomInt);
    showState();
}

void frmDoubleUp::pick(int place)
{
    // Keys and clicks outside a round on show, or for a place outside 0..3, are ignored, so a
    // settled round cannot be picked again.
    if (m_doubleUp.phase() != cDoubleUp::Phase::Showing || place < 0 || place > 3)
        return;
    m_doubleUp.pick(place);
    showState();
    // After a loss there is no stake left, so the Take button is relabelled Close.
    if (m_doubleUp.phase() == cDoubleUp::Phase::Lost)
        cmdTake->setText(QStringLiteral("&Close"));
}

void frmDoubleUp::takeStake()
{
    // take() is called only while the win is offered; in any other phase this goes straight to the
    // finished check.
    if (m_doubleUp.phase() == cDoubleUp::Phase::Offered)
        m_doubleUp.take();
    // Unless cDoubleUp reports finished, the dialog stays open.
    if (m_doubleUp.finished())
        accept();
}

void frmDoubleUp::reject()
{
    // A round on show is played out first; otherwise the stake is taken.
    if (m_doubleUp.phase() == cDoubleUp::Phase::Showing)
        return;
    // Outside a round on show, Esc or the close box counts as Take, so leaving does not lose the
    // stake.
    takeStake();
}

void frmDoubleUp::keyPressEvent(QKeyEvent* event)
{
    const int k = event->key();
    // Only unmodified 1 to 4 pick, with key 1 mapping to place 0; other keys such as Enter and Esc
    // go on to QDialog.
    if (k >= Qt::Key_1 && k <= Qt::Key_4 && event->modifiers() == Qt::NoModifier) {
        pick(k - Qt::Key_1);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmDoubleUp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // Only labels 1..4 pick, label i being place i - 1; a click on the dealer's card falls
        // through to the default handling.
        for (int i = 1; i < 5; ++i) {
            if (watched == m_cards[static_cast<std::size_t>(i)]) {
                pick(i - 1);
                // Returning true consumes the release.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmDoubleUp::showState()
{
    const QImage back = picture(QStringLiteral("Cards/back.gif"));
    const std::span<const cDoubleUp::Round> rounds = m_doubleUp.rounds();
    const cDoubleUp::Phase phase = m_doubleUp.phase();
    const bool showing = phase == cDoubleUp::Phase::Showing;
    const cDoubleUp::Round* last = rounds.empty() ? nullptr : &rounds.back();
    // Covers three cases: a round on show (dealer face up, four backs), a settled round (all cards
    // of the last round face up) and nothing played yet (all five backs).
    if (showing || last) {
        // While showing, the dealer's card comes from the current round; otherwise it comes from
        // the last settled round.
        const std::int16_t dealer = showing ? m_doubleUp.dealerCard() : last->dealerCard;
        m_cards[0]->setPixmap(QPixmap::fromImage(picture(pictureName(dealer))));
        // Once a card is picked, the other three are turned over as well.
        for (int i = 0; i < 4; ++i) {
            QLabel* place = m_cards[static_cast<std::size_t>(i) + 1];
            if (showing) {
                place->setPixmap(QPixmap::fromImage(back));
                place->setAccessibleName(QStringLiteral("Card %1, face down").arg(i + 1));
                continue;
            }
            const std::int16_t card = last->faceDown[static_cast<std::size_t>(i)];
            // The picked place is drawn sharp and the other three faded.
            const bool picked = last->pickedPlace == i;
            const QImage face = picture(pictureName(card));
            place->setPixmap(QPixmap::fromImage(picked ? face : faded(face)));
            place->setAccessibleName(picked ? QStringLiteral("Card %1, picked: %2").arg(i + 1).arg(spoken(card))
                                            : QStringLiteral("Card %1: %2").arg(i + 1).arg(spoken(card)));
        }
        m_cards[0]->setAccessibleName(QStringLiteral("Dealer's card: %1").arg(spoken(dealer)));
    } else {
        // Before any round the dealer's label shows a back too, and no accessible names are set
        // here.
        for (QLabel* card : m_cards)
            card->setPixmap(QPixmap::fromImage(back));
    }
    lblStake->setText(QStringLiteral("Stake: %1 credits, round %2 of %3")
                          .arg(m_doubleUp.stake())
                          .arg(static_cast<int>(rounds.size()) + (showing ? 1 : 0))
                          .arg(cDoubleUp::kMaxRounds));
    if (showing) {
        lblOutcome->setText(QStringLiteral("Pick a card higher than the dealer's: click it, or press 1 to 4."));
    } else if (last) {
        static const char* const kWords[] = {"Higher: the stake is doubled.", "Equal: the stake is returned.",
                                             "Lower: the stake is lost."};
        // The outcome's enum value indexes kWords directly, so the three texts follow its
        // enumerator order.
        lblOutcome->setText(QLatin1String(kWords[static_cast<int>(last->outcome)]));
    } else {
        lblOutcome->setText(QStringLiteral("Take the win, or double it against the dealer's card."));
    }
    cmdDouble->setEnabled(m_doubleUp.canDouble());
    // Take is disabled while a round is on show, matching reject(), so the stake cannot be taken
    // mid-round.
    cmdTake->setEnabled(!showing);
}
