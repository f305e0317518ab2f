/*
 * Joins the strategy trainer to the play table: it builds the Hint button, the Trainer mode
 * switch, the hint line and the five BEST tags, and it owns the return worker, the chart worker
 * and keyboard play. Table signals drive the hand state: a deal enables Hint and, in Trainer mode,
 * asks for charts; changed holds update a shown hint; a settled hand hides it. The table's draw
 * guard calls allowDraw, which in Trainer mode asks before a costly draw and puts the chart's
 * explanation first once the charts are known. The game's return is asked for only after the
 * window's first paint, and it shows in the pay table's tool tip and the About box; closing the
 * window stops both workers.
 */
#include "trainer/cTrainer.h"

#include "analysis/Analysis.h"
#include "evaluation/GameCatalogue.h"
#include "payouts/cGame.h"
#include "settings/GameSettings.h"
#include "table/cTableInterface.h"
#include "strategywindow/cChartWorker.h"
#include "trainer/ChartExplanation.h"
#include "trainer/HoldFigures.h"
#include "trainer/cKeyboardPlay.h"
#include "trainer/cReturnWorker.h"
#include "windows/MessageBox.h"
#include "windows/cCommandButton.h"
#include "windows/frmAbout.h"

#include <QCheckBox>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// Gold marks the best hold's value, and the player's value when it ties or beats the best;
// kFeltText is the plain white text on the felt.
const QColor kGold(255, 204, 0);
const QColor kFeltText(255, 255, 255);

QString gameName(std::int32_t code)
{
    const std::string_view name = constants::nameOfGame(code);
    // The view's length is passed explicitly, so the name need not end in a null.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The advice for the hand on the table, in the game in play (its rules and
// chosen pay table) as it pays at the hand's bet; nothing until five cards
// of that game are dealt.
std::optional<analysis::HoldAdvice> adviceFor(const cGame& game, const cHandSnapshot& hand)
{
    // A snapshot from a game code other than the one in play gets no advice.
    if (hand.gameCode != game.rules.code)
        return std::nullopt;
    for (std::int16_t card : hand.dealt) {
        // A negative deck index is a position not yet dealt; any one of them means no advice.
        if (card < 0)
            return std::nullopt;
    }
    // valuedAt gives the game as it pays at this bet; the player's holds go in as a mask so the
    // player's value comes back with the best.
    return analysis::adviseHold(game.valuedAt(hand.bet), hand.dealt, analysis::holdMask(hand.held));
}

QFont trainerFont(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// Change holds is both the default and the escape button, so Enter or Esc goes back to the holds;
// only a click on Draw anyway answers true.
bool askDrawAnyway(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(constants::kProgramTitle), text, QMessageBox::NoButton,
                    parent);
    box.setObjectName(QStringLiteral("trainerQuestion"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* draw = box.addButton(QStringLiteral("&Draw anyway"), QMessageBox::AcceptRole);
    draw->setObjectName(QStringLiteral("cmdDrawAnyway"));
    QPushButton* back = box.addButton(QStringLiteral("C&hange holds"), QMessageBox::RejectRole);
    back->setObjectName(QStringLiteral("cmdChangeHolds"));
    box.setDefaultButton(back);
    box.setEscapeButton(back);
    box.exec();
    return box.clickedButton() == draw;
}

}  // namespace

cTrainer::cTrainer(cTableInterface& table)
    : QObject(table.controls().window), m_table(table), m_window(*table.controls().window),
      m_gameCode(table.currentGame())  // the selector's game: a family played there has a code of its own
{
    setObjectName(QStringLiteral("trainer"));

    // The controls come first, because the connections below need the Hint button and the switch.
    placeControls();
    m_worker = new cReturnWorker(this);
    m_charts = new cChartWorker(cChartWorker::defaultCacheFolder(), this);
    // H calls the same showHint as the button; its answer tells the key filter whether the key was
    // used.
    m_keyboard = new cKeyboardPlay(table, [this] { return showHint(); }, this);

    connect(m_hintButton, &QPushButton::clicked, this, [this] { showHint(); });
    connect(m_trainerSwitch, &QCheckBox::toggled, this, &cTrainer::setTrainerMode);
    connect(&table, &cTableInterface::handDealt, this, &cTrainer::onDealt);
    connect(&table, &cTableInterface::holdsChanged, this, &cTrainer::onHoldsChanged);
    connect(&table, &cTableInterface::handSettled, this, &cTrainer::onSettled);
    connect(&table, &cTableInterface::gameChanged, this, &cTrainer::onGameChanged);
    connect(&table, &cTableInterface::aboutOpening, this, &cTrainer::onAboutOpening);
    connect(m_worker, &cReturnWorker::finished, this, &cTrainer::onReturnFinished);
    // The guard holds only a QPointer: once the trainer is gone, every draw goes ahead instead of
    // calling into a destroyed object.
    table.setDrawGuard([self = QPointer<cTrainer>(this)](const cHandSnapshot& hand) {
        return !self || self->allowDraw(hand);
    });

    // The return is worked out once the table is on the screen, never
    // before its first paint; a closing window stops it first.
    m_window.installEventFilter(this);
    // A window that is already visible may have painted before the filter was installed, so the
    // first-paint start happens here, one event-loop turn later.
    if (m_window.isVisible()) {
        m_painted = true;
        QTimer::singleShot(0, this, [this] {
            startReturn();
            showReturn();
        });
    }
}

cTrainer::~cTrainer()
{
    // The window may be half gone already (the trainer is its child): leave
    // it alone. The draw guard finds the trainer gone through its pointer.
    m_worker->stop();
    m_charts->stop();
}

void cTrainer::placeControls()
{
    // The Hint button between Speed and Bet One, like the other commands.
    m_hintButton = new cCommandButton(QStringLiteral("&Hint"), &m_window);
    m_hintButton->setObjectName(QStringLiteral("cmdHint"));
    m_table.place(m_hintButton, cTableArea::CommandGap);
    m_hintButton->setAutoDefault(false);
    m_hintButton->setEnabled(false);
    m_hintButton->setToolTip(QStringLiteral("Show the best hold and what your holds are worth (H)"));
    m_hintButton->show();

    // The Trainer mode switch under Cash Out and About.
    m_trainerSwitch = new QCheckBox(QStringLiteral("&Trainer mode"), &m_window);
    m_trainerSwitch->setObjectName(QStringLiteral("chkTrainer"));
    m_table.place(m_trainerSwitch, cTableArea::SwitchLine);
    m_trainerSwitch->setFont(trainerFont(11));
    QPalette switchPalette = m_trainerSwitch->palette();
    switchPalette.setColor(QPalette::WindowText, kFeltText);
    m_trainerSwitch->setPalette(switchPalette);
    m_trainerSwitch->setToolTip(QStringLiteral("Ask before a draw whose holds give up expected return"));
    // This runs before toggled is connected in the constructor, so reading the stored value does
    // not write it back.
    m_trainerSwitch->setChecked(readFeatureValue({}, QLatin1String(kTrainerKey), false).toBool());
    m_trainerSwitch->show();

    // What the hint says, one line in the felt above "VIDEO POKER".
    m_hintText = new QLabel(&m_window);
    m_hintText->setObjectName(QStringLiteral("lblHint"));
    m_table.place(m_hintText, cTableArea::TitleLine);
    QFont hintFont = trainerFont(11);
    hintFont.setFamily(QStringLiteral("DejaVu Sans Condensed"));  // the figures with their units fit
    m_hintText->setFont(hintFont);
    m_hintText->setAccessibleName(QStringLiteral("Hint"));
    // Rich text, because refreshHintText colours each part with spans.
    m_hintText->setTextFormat(Qt::RichText);
    m_hintText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_hintText->hide();

    // A tag over each card of the best hold, in the gap above the cards.
    for (int i = 0; i < 5; ++i) {
        // Tag i sits over card i and answers to bit i of the best-hold mask.
        auto* mark = new QLabel(QStringLiteral("BEST"), &m_window);
        mark->setObjectName(QStringLiteral("lblBest_%1").arg(i));
        m_table.placeAboveCard(mark, i);
        mark->setFont(trainerFont(11));
        mark->setAlignment(Qt::AlignCenter);
        QPalette markPalette = mark->palette();
        markPalette.setColor(QPalette::Window, kGold);
        markPalette.setColor(QPalette::WindowText, QColor(0, 60, 0));
        mark->setPalette(markPalette);
        mark->setAutoFillBackground(true);
        mark->setFrameStyle(QFrame::Box | QFrame::Plain);
        mark->setAccessibleName(QStringLiteral("Best hold: card %1").arg(i + 1));
        mark->hide();
        m_marks[static_cast<std::size_t>(i)] = mark;
    }
}

void cTrainer::setDrawQuestion(DrawQuestion question)
{
    m_question = std::move(question);
}

bool cTrainer::trainerMode() const
{
    return m_trainerSwitch->isChecked();
}

void cTrainer::setTrainerMode(bool on)
{
    // A direct call only flips the box; toggled calls back here with the box matching, and only
    // then is the setting written, once per change.
    if (m_trainerSwitch->isChecked() != on) {
        m_trainerSwitch->setChecked(on);  // comes back here through toggled
        return;
    }
    writeFeatureValue({}, QLatin1String(kTrainerKey), on);
}

bool cTrainer::showHint()
{
    // No dealt hand: false, and the H key passes on.
    if (!m_handOut)
        return false;
    try {
        // The advice is worked out afresh from the latest snapshot each time, so a second press
        // after changed holds is current.
        m_advice = adviceFor(m_table.game(), m_hand);
    } catch (const std::exception& e) {
        constants::showMessage(&m_window, QStringLiteral("No hint for this hand: %1").arg(QString::fromUtf8(e.what())));
        // An error shown to the player still counts as handled, so H does not fall through to
        // other controls.
        return true;
    }
    if (!m_advice)
        return false;
    for (std::size_t i = 0; i < 5; ++i)
        m_marks[i]->setVisible((m_advice->best >> i) & 1u);
    m_hintShown = true;
    refreshHintText();
    m_hintText->show();
    return true;
}

void cTrainer::refreshHintText()
{
    if (!m_advice)
        return;
    // In credits for the bet on the table, the way the pay table pays it.
    const HoldFigures figures = holdFigures(*m_advice, m_hand.bet);
    // With a bet, " credits" follows each figure; without one, a single "credits per credit bet"
    // ends the line.
    const QString unit = m_hand.bet > 0 ? QStringLiteral(" credits") : QString();
    const QString part = QStringLiteral("<span style='color:%1'>%2</span> <span style='color:%3'>%4</span>");
    QString text = part.arg(kFeltText.name(), QStringLiteral("Best hold"), kGold.name(),
                            QString::fromStdString(figures.best) + unit)
                   + QStringLiteral("<span style='color:%1'> · </span>").arg(kFeltText.name())
                   + part.arg(kFeltText.name(), QStringLiteral("your holds"),
                              m_advice->playerIsBest() ? kGold.name() : QStringLiteral("#ff8080"),
                              QString::fromStdString(figures.player) + unit);
    if (m_hand.bet <= 0)
        text += QStringLiteral("<span style='color:%1'> credits per credit bet</span>").arg(kFeltText.name());
    m_hintText->setText(text);
    m_hintText->setToolTip(m_hand.bet > 0
                               ? QStringLiteral("What each hold brings back on average for your bet of %1 credits, "
                                                "worked out exactly over every draw")
                                     .arg(m_hand.bet)
                               : QStringLiteral("What each hold brings back on average per credit bet, worked out "
                                                "exactly over every draw"));
}

void cTrainer::hideHint()
{
    // Clearing the advice also stops onHoldsChanged from updating a hidden hint and makes
    // refreshHintText do nothing.
    m_hintShown = false;
    m_advice.reset();
    for (QLabel* mark : m_marks)
        mark->hide();
    m_hintText->hide();
}

void cTrainer::onDealt(const cHandSnapshot& hand)
{
    // The last hand's hint goes first; charts are asked for only in Trainer mode, ahead of a
    // possible draw question.
    hideHint();
    m_hand = hand;
    m_handOut = true;
    m_hintButton->setEnabled(true);
    if (trainerMode())
        requestCharts();
}

void cTrainer::onHoldsChanged(const cHandSnapshot& hand)
{
    // The snapshot is kept even with no hint shown, so a later Hint sees the current holds.
    m_hand = hand;
    if (!m_hintShown || !m_advice)
        return;
    const std::uint8_t held = analysis::holdMask(hand.held);
    try {
        // Only the player's value and mask are recomputed, valued at the hand's bet as adviceFor
        // does; the best hold stays as worked out.
        m_advice->playerTotal = analysis::holdValue(m_table.game().valuedAt(hand.bet), hand.dealt, held).total;
        m_advice->held = held;
    } catch (const std::exception&) {
        // A failure drops the whole hint rather than leave figures that no longer match the holds.
        hideHint();
        return;
    }
    refreshHintText();
}

void cTrainer::onSettled(const cHandSnapshot& hand)
{
    m_hand = hand;
    // With no hand out, showHint answers false until the next deal.
    m_handOut = false;
    hideHint();
    m_hintButton->setEnabled(false);
}

void cTrainer::onGameChanged(std::int32_t code)
{
    hideHint();
    m_gameCode = code;
    // Before the first paint the return is not started; the tool tip still names the new game and
    // says it is being worked out.
    if (m_painted)
        startReturn();
    showReturn();
}

// True lets the draw go ahead.
bool cTrainer::allowDraw(const cHandSnapshot& hand)
{
    if (!trainerMode())
        return true;
    std::optional<analysis::HoldAdvice> advice;
    try {
        advice = adviceFor(m_table.game(), hand);
    } catch (const std::exception&) {
        return true;  // no advice is no reason to stop a draw
    }
    // No question without advice, or when the player's holds are worth at least the best.
    if (!advice || advice->playerIsBest())
        return true;
    const std::uint8_t held = advice->held;
    const QString question = QStringLiteral("Draw anyway, or go back and change your holds?");
    const HoldFigures figures = holdFigures(*advice, hand.bet);
    const QString worth = hand.bet > 0 ? QStringLiteral("%1 credits on average, for your bet of %2 credits")
                                             .arg(QString::fromStdString(figures.player))
                                             .arg(hand.bet)
                                       : QStringLiteral("%1 credits on average per credit bet")
                                             .arg(QString::fromStdString(figures.player));
    QString text = QStringLiteral("Holding %1 is worth %2.\n"
                                  "The best hold, %3, is worth %4 credits.\n\n%5")
                       .arg(QString::fromStdString(holdLabel(hand, held)), worth,
                                  QString::fromStdString(holdLabel(hand, advice->best)),
                                  QString::fromStdString(figures.best), question);
    // The chart's word first, once the game's charts are known.
    if (const auto word = chartWord(hand, held))
        text.prepend(*word + QStringLiteral("\n\n"));
    // A question set through setDrawQuestion replaces the message box.
    return m_question ? m_question(text) : askDrawAnyway(&m_window, text);
}

bool cTrainer::chartsKnown() const
{
    // Uses the bet of the last snapshot seen, the same bet requestCharts asks with.
    const auto known = m_charts->known(m_table.game().valuedAt(m_hand.bet));
    return known && known->playable();
}

void cTrainer::requestCharts()
{
    // The charts of the game as it pays at the hand's bet.
    const cGame game = m_table.game().valuedAt(m_hand.bet);
    const auto known = m_charts->known(game);
    // Asking again only when the charts are missing or not playable keeps repeated deals from
    // starting the work over.
    if (!known || !known->playable())
        m_charts->request(game);
}

std::optional<QString> cTrainer::chartWord(const cHandSnapshot& hand, std::uint8_t held)
{
    const auto known = m_charts->known(m_table.game().valuedAt(hand.bet));
    // The first costly hold seen before the charts are ready gets the plain warning; a later one
    // can carry the chart's word.
    if (!known || !known->playable()) {
        requestCharts();  // the plain warning this time; the chart's word once it is known
        return std::nullopt;
    }
    try {
        const auto word = chartExplanation(known->game, known->charts[1], *known->players[1], hand.dealt, held);
        if (word)
            return QString::fromStdString(*word);
    } catch (const std::exception&) {
        // Cards the chart cannot read: the plain warning.
    }
    return std::nullopt;
}

void cTrainer::startReturn()
{
    try {
        // The worker skips a game whose return is known or already running, so repeated calls cost
        // little.
        m_worker->request(m_table.game());
    } catch (const std::exception&) {
        // No such game: the return stays unknown.
    }
}

void cTrainer::onReturnFinished()
{
    showReturn();
}

std::optional<QString> cTrainer::knownReturnPercent() const
{
    const auto known = analysis::knownGameReturn(m_table.game());
    if (!known)
        return std::nullopt;
    // Example: numerator 9954 over denominator 10000 gives "99.5400".
    const long double percent =
        100.0L * static_cast<long double>(known->numerator) / static_cast<long double>(known->denominator);
    return QString::number(static_cast<double>(percent), 'f', 4);
}

// Built from m_gameCode, the selector's code, and not from the code of the game in play.
QString cTrainer::playedName() const
{
    // A table other than the designed one is named beside its game.
    // A family played at this game's selector goes by its own name.
    const QString name = gameName(m_table.game().rules.code);
    // With no designed game for the code, or a table that differs from it, the pay table's name is
    // added: "Name (pay table)".
    const cGame* designed = constants::findDesignedGame(m_gameCode);
    if (designed && m_table.game() == *designed)
        return name;
    return QStringLiteral("%1 (%2)").arg(name, m_table.payTableName());
}

QString cTrainer::returnSentence() const
{
    const QString name = playedName();
    if (const auto percent = knownReturnPercent())
        return QStringLiteral("With perfect play, %1 returns %2 % of the credits bet.").arg(name, *percent);
    return QStringLiteral("The return of %1 with perfect play is being worked out.").arg(name);
}

QString cTrainer::returnLine() const
{
    const QString name = playedName();
    if (const auto percent = knownReturnPercent())
        return QStringLiteral("%1 with perfect play: %2 % returned").arg(name, *percent);
    return QStringLiteral("Working out the return of %1 with perfect play").arg(name);
}

void cTrainer::showReturn()
{
    m_table.controls().payTable->setToolTip(returnSentence());
}

void cTrainer::onAboutOpening(frmAbout* about)
{
    about->setNote(returnLine());
}

bool cTrainer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window) {
        // The zero timer starts the return only after this first paint is done; m_painted keeps it
        // to once.
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, this, [this] {
                startReturn();
                showReturn();
            });
        } else if (event->type() == QEvent::Close) {
            // Both workers stop while the window still exists, before their results could reach
            // it.
            m_worker->stop();
            m_charts->stop();
        }
    }
    // The event always passes on, so the window still paints and closes.
    return QObject::eventFilter(watched, event);
}
