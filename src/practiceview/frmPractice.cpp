/*
 * Runs one practice session or proficiency test in a modal dialog. The static deck builders turn
 * practice and test picks into Deals. In practice mode, the constructor builds a repetition
 * scheduler and replays earlier answers into it. Each press of Deal alternates between answer,
 * which grades the hold against the analysis's best and records it in the book, and showNext,
 * which picks the next deal. In practice the scheduler decides the order; in the test the deals
 * come in sequence and are scored after the last one. m_current, m_answered and m_held are the
 * state every handler checks.
 */
#include "practiceview/frmPractice.h"

#include "analysis/Analysis.h"
#include "cards/CardNames.h"
#include "practice/PracticeDeck.h"
#include "strategywindow/cChartSet.h"
#include "trainer/ChartExplanation.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace {

constexpr QSize kCardSize{93, 136};

constants::RandomSource randomFrom(std::uint64_t seed)
{
    // Seed 0 asks the system for a seed; any other seed repeats the same draws. The generator is
    // shared, so copies of the returned function draw from one sequence.
    auto generator = std::make_shared<std::mt19937_64>(seed != 0 ? seed : std::random_device{}());
    return [generator](std::int16_t n) {
        // The bound is inclusive: a call with n returns 0..n, the range that randomDeal and the
        // scheduler rely on.
        return static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, n)(*generator));
    };
}

QPixmap cardPicture(std::int16_t position)
{
    const QString name = QString::fromStdString(constants::cardName(position, constants::CardNameForm::Written));
    // The image is looked up in a relative Cards folder. A missing file becomes a blank white card
    // of the same size.
    QImage picture(QStringLiteral("Cards/") + name + QStringLiteral(".gif"));
    if (picture.isNull()) {
        picture = QImage(kCardSize, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
    }
    return QPixmap::fromImage(picture.scaled(kCardSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QString value(double v)
{
    // Small nonzero values get four decimals so they do not show as 0.00: 0.003 prints as 0.0030,
    // and 0.25 prints as 0.25.
    return QString::number(v, 'f', std::fabs(v) < 0.005 && v != 0.0 ? 4 : 2);
}

}  // namespace

std::vector<frmPractice::Deal> frmPractice::practiceDeck(const cGame& game,
                                                         const std::vector<practice::PlayedHold>& played,
                                                         const cChartSet* charts, std::uint64_t seed)
{
    // Without playable charts there is no chart player, and buildDeck returns the journal's
    // mistakes with unknown lines.
    const strategy::cChartPlayer* player = charts && charts->playable() ? charts->players[1].get() : nullptr;
    std::vector<Deal> deals;
    // The played holds serve both as the journal and as the hands whose misses choose the lines.
    // The default options apply.
    for (const practice::PracticeDeal& d :
         practice::buildDeck(played, played, player, game.rules.lastCardIndex, randomFrom(seed)))
        deals.push_back({d.dealt, d.weight, d.line, d.fromHand});
    if (deals.empty()) {
        // Nothing held wrong yet: decisions of the game, as the test draws them.
        practice::TestOptions options;
        // The fallback asks for twenty decisions. Each weight is the deal's gap, at least 0.01, so
        // every deal can come up in the scheduler's weighted pick.
        options.deals = 20;
        // The same seed starts a fresh generator here, separate from the one buildDeck used.
        for (const practice::TestDeal& d : practice::drawTest(game, randomFrom(seed), options)) {
            const int line = player ? player->choose(d.dealt).line : -1;
            deals.push_back({d.dealt, std::max(d.facts.gap, 0.01), line, 0});
        }
    }
    return deals;
}

std::vector<frmPractice::Deal> frmPractice::testDeck(const cGame& game, std::uint64_t seed, int count)
{
    practice::TestOptions options;
    options.deals = count;
    std::vector<Deal> deals;
    for (const practice::TestDeal& d : practice::drawTest(game, randomFrom(seed), options))
        deals.push_back({d.dealt, 1.0, -1, 0});
    return deals;
}

frmPractice::frmPractice(Setup setup, cPracticeBook book, QWidget* parent)
    : QDialog(parent), m_setup(std::move(setup)), m_book(std::move(book))
{
    setObjectName(QStringLiteral("frmPractice"));
    setWindowTitle((m_setup.mode == Mode::Test ? QStringLiteral("Proficiency Test: ") : QStringLiteral("Practice: "))
                   + m_setup.gameTitle);
    // Only practice has a scheduler, and replaying earlier answers needs it. buildControls must
    // run before showNext, which writes to the labels it creates.
    if (m_setup.mode == Mode::Practice) {
        std::vector<double> weights;
        for (const Deal& d : m_setup.deals)
            weights.push_back(d.weight);
        m_scheduler = std::make_unique<practice::cRepetitionScheduler>(weights, randomFrom(m_setup.seed),
                                                                       m_setup.spacing);
        replayEarlier();
    }
    buildControls();
    showNext();
}

frmPractice::~frmPractice() = default;

void frmPractice::replayEarlier()
{
    // Each earlier answer counts as it did then: right when the hold made
    // was no error by the thresholds in force.
    for (const cPracticeAnswer& earlier : m_setup.earlier) {
        // Test answers do not move practice cards, and answers to deals no longer in the deck are
        // skipped.
        if (earlier.test)
            continue;
        const auto same = std::find_if(m_setup.deals.begin(), m_setup.deals.end(), [&earlier](const Deal& d) {
            return practice::sameCards(d.dealt, earlier.dealt);
        });
        if (same == m_setup.deals.end())
            continue;
        // Grading with the thresholds in force now means that a changed setting regrades every
        // earlier answer.
        const bool right =
            practice::errorKind(earlier.evBest, earlier.evHeld, m_setup.thresholds) == practice::ErrorKind::None;
        // Each replayed answer also advances the scheduler's clock, so due values keep their
        // spacing across sessions.
        m_scheduler->answer(static_cast<std::size_t>(same - m_setup.deals.begin()), right);
    }
    // Only this session's answers are counted on screen.
    m_setup.earlier.clear();
    // shrink_to_fit releases the memory the replayed answers took.
    m_setup.earlier.shrink_to_fit();
}

void frmPractice::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        m_setup.mode == Mode::Test
            ? QStringLiteral("Hold the cards you would keep and press Deal. No hints and no verdicts until the "
                             "last deal; nothing is bet.")
            : QStringLiteral("Hold the cards you would keep and press Deal to see whether the hold was the best. "
                             "Nothing is bet: practice uses no credits."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* cards = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        auto* card = new QPushButton(this);
        card->setObjectName(QStringLiteral("cmdPracticeCard_%1").arg(i));
        card->setIconSize(kCardSize);
        card->setFixedSize(kCardSize + QSize(8, 8));
        // Card buttons never take focus and are not auto-default, so Enter keeps reaching the
        // default Deal button.
        card->setFocusPolicy(Qt::NoFocus);
        card->setAutoDefault(false);
        connect(card, &QPushButton::clicked, this, [this, i] { toggleHold(i); });
        auto* held = new QLabel(this);
        held->setObjectName(QStringLiteral("lblPracticeHeld_%1").arg(i));
        held->setAlignment(Qt::AlignCenter);
        held->setMinimumHeight(20);
        cards->addWidget(held, 0, i);
        cards->addWidget(card, 1, i);
        cmdCards[static_cast<std::size_t>(i)] = card;
        lblHeld[static_cast<std::size_t>(i)] = held;
    }
    layout->addLayout(cards);
    lblVerdict = new QLabel(this);
    lblVerdict->setObjectName(QStringLiteral("lblPracticeVerdict"));
    lblVerdict->setWordWrap(true);
    lblVerdict->setMinimumHeight(64);
    lblVerdict->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lblVerdict->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblVerdict);
    auto* bottom = new QHBoxLayout;
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblPracticeProgress"));
    cmdHint = new QPushButton(QStringLiteral("&Hint"), this);
    cmdHint->setObjectName(QStringLiteral("cmdPracticeHint"));
    cmdHint->setAutoDefault(false);
    cmdHint->setToolTip(QStringLiteral("Marks the best hold of this deal (not during the proficiency test)"));
    cmdHint->setEnabled(m_setup.mode == Mode::Practice);
    cmdDeal = new QPushButton(QStringLiteral("&Deal"), this);
    cmdDeal->setObjectName(QStringLiteral("cmdPracticeDeal"));
    // Deal is the default button, the one Enter presses.
    cmdDeal->setDefault(true);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdPracticeClose"));
    cmdClose->setAutoDefault(false);
    bottom->addWidget(lblProgress, 1);
    bottom->addWidget(cmdHint);
    bottom->addWidget(cmdDeal);
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);
    connect(cmdDeal, &QPushButton::clicked, this, &frmPractice::dealCommand);
    // Close rejects the dialog, while Done after the last deal accepts it through dealCommand.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHint, &QPushButton::clicked, this, [this] {
        // The hint is refused before a deal is shown, after it is answered, and during the test,
        // even if the button is somehow pressed.
        if (!m_current || m_answered || m_setup.mode != Mode::Practice)
            return;
        // The analysis lists the best hold first, and its mask bits mark the cards it keeps. The
        // marks stay until showCards redraws the labels.
        const auto holds = analysis::holdValues(m_setup.game, deal(*m_current).dealt);
        for (int i = 0; i < 5; ++i)
            lblHeld[static_cast<std::size_t>(i)]->setText(holds.front().held & (1u << i) ? QStringLiteral("best")
                                                                                           : QString());
        lblVerdict->setText(QStringLiteral("Hint: the best hold keeps the cards marked \"best\"."));
    });
}

void frmPractice::setCharts(std::shared_ptr<const cChartSet> charts)
{
    // Charts for another game, or charts that are not playable, are ignored, and the window keeps
    // the ones it had.
    if (charts && charts->playable() && charts->game == m_setup.game)
        m_setup.charts = std::move(charts);
}

void frmPractice::keyPressEvent(QKeyEvent* event)
{
    // The table's own keys: 1 to 5 hold, Enter deals.
    if (event->key() >= Qt::Key_1 && event->key() <= Qt::Key_5 && event->modifiers() == Qt::NoModifier) {
        toggleHold(event->key() - Qt::Key_1);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmPractice::toggleHold(int position)
{
    // Holds can change only while a deal is shown and not yet answered.
    if (!m_current || m_answered || position < 0 || position > 4)
        return;
    m_held[static_cast<std::size_t>(position)] = !m_held[static_cast<std::size_t>(position)];
    showCards();
}

void frmPractice::dealCommand()
{
    // With no deal left the button reads Done, and pressing it closes the dialog as accepted.
    if (!m_current) {
        accept();
        return;
    }
    if (m_answered)
        showNext();
    else
        answer();
}

void frmPractice::showNext()
{
    m_answered = false;
    m_held = {};
    m_bestHeld = 0;
    lblVerdict->clear();
    if (m_setup.mode == Mode::Practice) {
        // Practice asks the scheduler for the next deal; without a scheduler nothing is shown.
        m_current = m_scheduler ? m_scheduler->next() : std::nullopt;
        if (!m_current)
            lblVerdict->setText(m_setup.deals.empty() ? QStringLiteral("There are no deals to practise.")
                                                      : QStringLiteral("Every deal of this practice is learned."));
    } else {
        // The test shows its deals in deck order, advancing one index per answer.
        m_current = m_testNext < m_setup.deals.size() ? std::optional<std::size_t>(m_testNext) : std::nullopt;
    }
    cmdDeal->setText(m_current ? QStringLiteral("&Deal") : QStringLiteral("&Done"));
    showCards();
    showProgress();
}

void frmPractice::showCards()
{
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        QPushButton* card = cmdCards[k];
        // Cards are enabled and drawn only while a deal is shown.
        card->setEnabled(m_current.has_value());
        card->setIcon(m_current ? QIcon(cardPicture(deal(*m_current).dealt[k])) : QIcon());
        QString mark = m_held[k] ? QStringLiteral("HELD") : QString();
        // After an answer the best hold's cards are marked as well, next to HELD when both apply.
        if (m_answered && (m_bestHeld & (1u << i)))
            mark += mark.isEmpty() ? QStringLiteral("best") : QStringLiteral(" \u00b7 best");
        lblHeld[k]->setText(mark);
        // The accessible name repeats the card's written name and whether the card is held.
        card->setAccessibleName(
            QString::fromStdString(m_current ? constants::cardName(deal(*m_current).dealt[k], constants::CardNameForm::Written)
                                             : std::string())
            + (m_held[k] ? QStringLiteral(", held") : QString()));
    }
}

void frmPractice::showProgress()
{
    if (m_setup.mode == Mode::Test) {
        lblProgress->setText(m_current ? QStringLiteral("Deal %1 of %2").arg(*m_current + 1).arg(m_setup.deals.size())
                                       : QStringLiteral("Test finished"));
        return;
    }
    // The answered and right counts cover only this session, while the learned count includes the
    // effect of the replayed answers.
    lblProgress->setText(QStringLiteral("%1 answered, %2 right \u00b7 %3 of %4 deals learned")
                             .arg(m_count)
                             .arg(m_right)
                             .arg(m_scheduler ? m_scheduler->learnedCount() : 0)
                             .arg(m_setup.deals.size()));
}

QString frmPractice::chartWords(std::uint8_t held) const
{
    const cChartSet* charts = m_setup.charts.get();
    if (!charts || !charts->playable() || !m_current)
        return {};
    const auto& dealt = deal(*m_current).dealt;
    const strategy::cChartPlayer& player = *charts->players[1];
    // A chart explanation of the deal and the hold comes first. Otherwise the chosen line's name
    // is shown, numbered from 1 for display.
    if (const auto explained = chartExplanation(m_setup.game, charts->charts[1], player, dealt, held))
        return QString::fromStdString(*explained);
    const strategy::cChartPlayer::Choice choice = player.choose(dealt);
    if (choice.line < 0)
        return QStringLiteral("No line of the chart describes this deal.");
    return QStringLiteral("The chart says: %1 (line %2).")
        .arg(QString::fromStdString(charts->charts[1].lines.at(static_cast<std::size_t>(choice.line)).name))
        .arg(choice.line + 1);
}

void frmPractice::answer()
{
    // Called only while a deal is shown, since dealCommand checks m_current first.
    const std::size_t index = *m_current;
    const Deal& d = deal(index);
    const std::uint8_t held = analysis::holdMask(m_held);
    const std::vector<analysis::HoldValue> holds = analysis::holdValues(m_setup.game, d.dealt);
    const analysis::HoldValue& best = holds.front();
    // The value of the hold made is looked up by its mask among the analysis's holds.
    double heldValue = best.ev();
    for (const analysis::HoldValue& h : holds) {
        if (h.held == held)
            heldValue = h.ev();
    }
    const practice::ErrorKind kind = practice::errorKind(best.ev(), heldValue, m_setup.thresholds);
    const bool right = kind == practice::ErrorKind::None;
    m_answered = true;
    m_bestHeld = best.held;
    ++m_count;
    // The bool adds 1 for a right answer.
    m_right += right;

    cPracticeAnswer record;
    record.test = m_setup.mode == Mode::Test;
    record.dealt = d.dealt;
    record.held = m_held;
    record.bestHeld = analysis::heldPositions(best.held);
    record.evHeld = heldValue;
    record.evBest = best.ev();
    record.line = d.line;
    record.fromHand = d.fromHand;
    // Every answer, practice or test, goes to the book when the book keeps anything.
    if (m_book.recordAnswer)
        m_book.recordAnswer(record);

    if (m_setup.mode == Mode::Test) {
        // Each test answer is graded at a bet of one credit.
        m_testAnswers.push_back({best.ev(), heldValue, 1});
        ++m_testNext;
        if (m_testNext >= m_setup.deals.size()) {
            const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
            m_result = practice::scoreTest(m_testAnswers, now, m_setup.thresholds);
            cTestRecord test;
            test.deals = m_result->deals;
            test.errors = m_result->errors;
            test.majorErrors = m_result->majorErrors;
            test.minorErrors = m_result->minorErrors;
            test.errorRate = m_result->errorRate;
            test.creditsPerThousand = m_result->creditsPerThousandHands;
            if (m_book.recordTest)
                m_book.recordTest(test);
            // showNext finds no deal left, turns the button into Done and clears the verdict, so
            // the result text must be set after it.
            showNext();
            lblVerdict->setText(
                QStringLiteral("Test finished: %1 of %2 deals held the best way, %3 errors (%4 major, %5 minor). "
                               "Error rate %6 % of what perfect play returns; your holds would cost %7 credits "
                               "per 1,000 hands at one credit a hand. The Statistics window plots your tests.")
                    .arg(m_result->deals - m_result->errors)
                    .arg(m_result->deals)
                    .arg(m_result->errors)
                    .arg(m_result->majorErrors)
                    .arg(m_result->minorErrors)
                    .arg(QString::number(m_result->errorRate * 100.0, 'f', 2))
                    .arg(QString::number(m_result->creditsPerThousandHands, 'f', 1)));
            // For the last deal, answeredDeal is emitted before testFinished.
            emit answeredDeal(index, right);
            emit testFinished(*m_result);
            return;
        }
        // In the test the next deal follows at once, with no verdict shown.
        showNext();
        emit answeredDeal(index, right);
        return;
    }

    // A right answer raises the card's box; a wrong one sends it back to box 0.
    m_scheduler->answer(index, right);
    QString text;
    if (right) {
        text = QStringLiteral("Right: your hold is the best, worth %1 credits per credit bet.").arg(value(best.ev()));
    } else {
        text = QStringLiteral("Not the best: your hold is worth %1 credits per credit bet, the best hold (marked) "
                              "%2, %3 more. %4")
                   .arg(value(heldValue), value(best.ev()), value(best.ev() - heldValue),
                        kind == practice::ErrorKind::Major ? QStringLiteral("A major error; this deal comes back soon.")
                                                           : QStringLiteral("A minor error; this deal comes back soon."));
    }
    const QString words = chartWords(held);
    if (!words.isEmpty())
        text += QStringLiteral("\n") + words;
    lblVerdict->setText(text);
    QPalette palette = lblVerdict->palette();
    // The verdict is shown in green for a right answer and in red for a wrong one.
    palette.setColor(QPalette::WindowText, right ? QColor(0, 110, 30) : QColor(170, 20, 20));
    lblVerdict->setPalette(palette);
    cmdDeal->setText(QStringLiteral("&Deal"));
    showCards();
    showProgress();
    emit answeredDeal(index, right);
}

QString frmPractice::verdict() const
{
    // Returns the verdict as shown, including the test's result text.
    return lblVerdict->text();
}
