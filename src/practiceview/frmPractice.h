#pragma once

#include "history/PracticeBook.h"
#include "payouts/cGame.h"
#include "practice/Grade.h"
#include "practice/ProficiencyTest.h"
#include "practice/cRepetitionScheduler.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
struct cChartSet;

// The practice table: deals of the game in play, held and answered with
// Deal, and nothing else of play. It has no credits, no bet and no draw; the
// table under it keeps its balance and its hand, and the history gets the
// answers in its own table (cPracticeBook), never a hand or an event.
//
// Practice: the deals are the player's own costly holds and the chart lines
// they get wrong most (practice::buildDeck), in the order of spaced
// repetition (practice::cRepetitionScheduler), carried on from the answers
// of earlier practice the history kept (Setup::earlier): Deal answers, and the window
// says at once whether the hold was the best, what it is worth against the
// best (marked on the cards) and the chart's line; Deal again deals the
// next.
//
// Test: a fixed number of deals drawn by practice::drawTest (no pat hands,
// no obvious holds), answered without hints or verdicts; at the end the
// result (error rate, credits per 1,000 hands) is told and kept.
class frmPractice : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Practice, Test };

    struct Deal {
        std::array<std::int16_t, 5> dealt{};
        double weight = 1.0;
        int line = -1;
        std::int64_t fromHand = 0;
    };

    struct Setup {
        Mode mode = Mode::Practice;
        cGame game;
        QString gameTitle;               // "Jacks or Better, 9/6", for the caption
        std::vector<Deal> deals;
        std::shared_ptr<const cChartSet> charts;  // null: no chart words
        practice::GradeThresholds thresholds;
        std::uint64_t seed = 0;          // of the order of practice; 0 for a random one
        practice::cRepetitionScheduler::Spacing spacing;
        // Practice: the deals answered in earlier practice of this game and
        // pay table, in the order answered. Those of this deck (the same
        // cards) are replayed, so that each deal comes back when its last
        // answer said, learned deals stay learned; the rest are passed over.
        std::vector<cPracticeAnswer> earlier;
    };

    // The deck of practice for a game: the dearest of its played holds and
    // the lines missed most (by the full chart, when charts has players),
    // or when the player got nothing wrong yet, decisions drawn at random.
    static std::vector<Deal> practiceDeck(const cGame& game, const std::vector<practice::PlayedHold>& played,
                                          const cChartSet* charts, std::uint64_t seed);
    // The proficiency test's deals of a game.
    static std::vector<Deal> testDeck(const cGame& game, std::uint64_t seed, int deals = 50);

    frmPractice(Setup setup, cPracticeBook book, QWidget* parent = nullptr);
    ~frmPractice() override;

    // What is on show, for the tests and the screen reader's text.
    std::optional<std::size_t> shownDeal() const { return m_current; }
    const Deal& deal(std::size_t index) const { return m_setup.deals.at(index); }
    bool answered() const { return m_answered; }
    QString verdict() const;
    Mode mode() const { return m_setup.mode; }
    // The test's result once its last deal is answered.
    const std::optional<practice::TestResult>& testResult() const { return m_result; }
    // Practice's order of the deals (null in a test).
    const practice::cRepetitionScheduler* scheduler() const { return m_scheduler.get(); }
    // The card positions of the best hold of the deal on show.
    std::uint8_t bestHold() const { return m_bestHeld; }

    // The game's charts, once they are known: the verdicts from now on say
    // the chart's lines. Charts of another game are ignored.
    void setCharts(std::shared_ptr<const cChartSet> charts);

    // The player's commands: hold or release a card, and Deal (answers the
    // deal on show, or deals the next once it is answered).
    void toggleHold(int position);
    void dealCommand();

signals:
    // A deal was answered (right: the best hold, or one worth as much).
    void answeredDeal(std::size_t index, bool right);
    void testFinished(const practice::TestResult& result);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void replayEarlier();
    void showNext();
    void answer();
    void showCards();
    void showProgress();
    QString chartWords(std::uint8_t held) const;

    Setup m_setup;
    cPracticeBook m_book;
    std::unique_ptr<practice::cRepetitionScheduler> m_scheduler;
    std::optional<std::size_t> m_current;
    std::size_t m_testNext = 0;
    std::array<bool, 5> m_held{};
    bool m_answered = false;
    std::uint8_t m_bestHeld = 0;
    std::int64_t m_right = 0;
    std::int64_t m_count = 0;
    std::vector<practice::GradedHand> m_testAnswers;
    std::optional<practice::TestResult> m_result;

    std::array<QPushButton*, 5> cmdCards{};
    std::array<QLabel*, 5> lblHeld{};
    QLabel* lblVerdict = nullptr;
    QLabel* lblProgress = nullptr;
    QPushButton* cmdDeal = nullptr;
    QPushButton* cmdHint = nullptr;
    QPushButton* cmdClose = nullptr;
};
