/*
 * Turns the table's signals into history records. Each deal leaves a "deal" event with the balance
 * after the stake. A deal on several hands is recorded whole when it settles. A single hand is
 * recorded when handSettled arrives. Either one takes the double-up rounds that recordDoubleUp
 * stored since the last settle. m_dealRecorded makes the main hand's handSettled, which follows
 * dealSettled, record nothing, and m_balanceAtDeal carries the balance from handDealt to
 * dealSettled. toPlayedHand is the single conversion from a snapshot, and practiceBook reuses it
 * so that practice data is keyed by the same game and pay table names as stored hands.
 */
#include "history/cHistoryFeature.h"

#include "history/GradeSettings.h"
#include "history/HistoryText.h"
#include "history/cAdvisorAnalyst.h"
#include "history/cHistoryRecorder.h"
#include "history/cHistoryStore.h"
#include "history/cSessionRecovery.h"
#include "payouts/cGame.h"
#include "paytables/PayVariants.h"
#include "snapshots/cDealOutcome.h"
#include "snapshots/cHandSnapshot.h"
#include "table/cPlayState.h"
#include "table/cTableInterface.h"

#include <algorithm>
#include <tuple>
#include <utility>

// Delegates with the history file from cHistoryStore::defaultPath() and an advisor-based analyst.
cHistoryFeature::cHistoryFeature(cTableInterface& table)
    : cHistoryFeature(table, cHistoryStore::defaultPath(), std::make_shared<cAdvisorAnalyst>())
{
}

// Parented to the table's window, so the feature is deleted with it; the recorder is built in the
// initializer list so that every connection below can use it.
cHistoryFeature::cHistoryFeature(cTableInterface& table, const QString& historyPath,
                                 std::shared_ptr<cHandAnalyst> analyst)
    : QObject(table.controls().window), m_table(table), m_path(historyPath), m_analyst(std::move(analyst)),
      m_recorder(std::make_unique<cHistoryRecorder>(historyPath, m_analyst))
{
    // Under the hold buttons.
    lblHistory = new cHistoryNote(table);
    // The recorder says why history stopped; the note shows that reason with the history file's
    // path as its detail.
    connect(m_recorder.get(), &cHistoryRecorder::historyOff, this,
            [this](const QString& reason) { lblHistory->showReason(reason, m_path); });

    // The balance an unclean end leaves is read back before this session's
    // own records join the history.
    m_recovery = new cSessionRecovery(table, *m_recorder, historyPath, this);

    connect(&table, &cTableInterface::handDealt, this, [this](const cHandSnapshot& hand) {
        // The snapshot's balance already has the stake taken off, so adding the stake back gives
        // the balance before the deal: 95 left after a stake of 5 is kept as 100.
        m_balanceAtDeal = static_cast<std::int16_t>(hand.balance + m_table.playState().stake());
        // Dealt, the stake is spent: the balance an unclean end leaves.
        m_recorder->recordEvent(QStringLiteral("deal"), hand.balance);
    });
    // A deal on several hands becomes one cPlayedDeal holding a cPlayedHand per hand of the
    // outcome.
    connect(&table, &cTableInterface::dealSettled, this, [this](const cDealOutcome& outcome, const cHandSnapshot& main) {
        cPlayedDeal deal;
        // The game played: a family's code when its table is played at its
        // base game's selector.
        deal.gameCode = m_table.game().rules.code;
        deal.bet = main.bet;
        deal.balanceBefore = m_balanceAtDeal;
        deal.won = outcome.totalWin;
        deal.paidBeyond = m_table.playState().paidBeyond();
        deal.balance = main.balance;
        for (const cDealOutcome::Hand& hand : outcome.hands) {
            // Each hand starts from the main hand's snapshot, so bet, dealt and held are the main
            // hand's; final cards, result and win are then set from the hand's own outcome.
            cPlayedHand played = toPlayedHand(main, m_table.game(), m_table.payTableName());
            played.royalMeter = m_table.royalMeter();
            played.final = hand.cards;
            played.result = QString::fromStdString(hand.result);
            played.payout = hand.win;
            // Only the first hand carries the deal's paidBeyond, so the amount is stored once per
            // deal and not once per hand.
            played.paidBeyond = deal.hands.empty() ? deal.paidBeyond : 0;  // the deal's, on its main hand
            deal.hands.push_back(played);
        }
        // All pending double-up rounds go to the main hand, and the pending list is left empty for
        // the next win.
        deal.hands.front().doubleUps = std::exchange(m_doubleUp, {});
        m_recorder->recordDeal(std::move(deal));
        // Tells the handSettled that follows for the main hand that it is already part of this
        // deal.
        m_dealRecorded = true;
    });
    connect(&table, &cTableInterface::handSettled, this, [this](const cHandSnapshot& hand) {
        // Reads and clears the flag in one step, so one recorded deal skips exactly one
        // handSettled.
        if (std::exchange(m_dealRecorded, false))
            return;
        cPlayedHand played = toPlayedHand(hand, m_table.game(), m_table.payTableName());
        played.royalMeter = m_table.royalMeter();
        played.doubleUps = std::exchange(m_doubleUp, {});
        m_recorder->recordHand(std::move(played));
    });
    connect(&table, &cTableInterface::balanceEvent, this,
            [this](const QString& kind, std::int16_t balance) { m_recorder->recordEvent(kind, balance); });
    // Recorded only after cSessionRecovery has been built, as the comment before it requires.
    m_recorder->recordEvent(QStringLiteral("start"), table.startupBalance());
    // The question to cash out as the table closes tells the session's grade.
    table.setLeaveNote([self = QPointer<cHistoryFeature>(this)] { return self ? self->sessionGradeNote() : QString(); });
}

// Each closure holds a QPointer and does nothing, or returns nothing, once the feature is gone;
// the game and pay table are looked up at every call, so a change of table between calls is
// followed.
cPracticeBook cHistoryFeature::practiceBook()
{
    // The game and pay table as the hands are kept under them.
    const auto where = [self = QPointer<cHistoryFeature>(this)]() -> std::pair<QString, QString> {
        cHandSnapshot none;
        // An empty snapshot is enough: only the game code and the pay table name are read, and
        // they pass the same designed-table rule as stored hands, so the designed table is asked
        // for under an empty name.
        const cPlayedHand named = toPlayedHand(none, self->m_table.game(), self->m_table.payTableName());
        return {history::gameName(named.gameCode), named.payTable};
    };
    QPointer<cHistoryFeature> self(this);
    cPracticeBook book;
    book.playedHolds = [self, where]() -> std::vector<practice::PlayedHold> {
        if (!self)
            return {};
        const auto [game, payTable] = where();
        return self->m_recorder->playedHolds(game, payTable);
    };
    book.practiceAnswers = [self, where]() -> std::vector<cPracticeAnswer> {
        if (!self)
            return {};
        const auto [game, payTable] = where();
        return self->m_recorder->practiceAnswers(game, payTable);
    };
    book.recordAnswer = [self, where](cPracticeAnswer answer) {
        if (!self)
            return;
        std::tie(answer.game, answer.payTable) = where();
        self->m_recorder->recordPracticeAnswer(std::move(answer));
    };
    book.recordTest = [self, where](cTestRecord test) {
        if (!self)
            return;
        std::tie(test.game, test.payTable) = where();
        self->m_recorder->recordTest(std::move(test));
    };
    return book;
}

QString cHistoryFeature::sessionGradeNote()
{
    // grade.hands of zero yields an empty string instead of a grade text.
    const practice::Grade grade = m_recorder->sessionGrade(history::gradeThresholds());
    if (grade.hands == 0)
        return {};
    return QStringLiteral("This session's grade: ") + history::gradeText(grade);
}

cHistoryFeature::~cHistoryFeature() = default;

cPlayedHand cHistoryFeature::toPlayedHand(const cHandSnapshot& hand, const cGame& game, const QString& payTable)
{
    cPlayedHand played;
    // The game played: a family's code when its table is played at its base
    // game's selector, so that the history names the family.
    played.gameCode = game.rules.code != 0 ? game.rules.code : hand.gameCode;
    played.bet = hand.bet;
    played.dealt = hand.dealt;
    played.held = hand.held;
    played.final = hand.final;
    played.result = QString::fromStdString(hand.result);
    played.payout = hand.payout;
    played.balance = hand.balance;
    played.paidBeyond = hand.paidBeyond;
    // The pays are the table's per-credit pays in row order, joined with commas, for example
    // 800,50,25 for three rows.
    QStringList pays;
    for (const constants::PayRow& row : game.payTable.rows())
        pays << QString::number(row.perCredit);
    played.pays = pays.join(QLatin1Char(','));
    // The designed table is the game's own under its own name; any other
    // (a player's table that pays as designed included) is kept by its name.
    const cGame* designed = constants::findDesignedGame(played.gameCode);
    // A table counts as designed only when it equals the designed game for this code; when a name
    // is given it must also equal the designed variant's name, while an empty name with equal pays
    // still counts as designed.
    bool designedTable = designed && game == *designed;
    if (designedTable && !payTable.isEmpty()) {
        const std::string_view name = paytables::designedVariant(played.gameCode).name;
        designedTable = payTable == QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    // Any other table keeps its name and a copy of the game, so that its pays stay with the hand.
    if (!designedTable) {
        played.payTable = payTable;
        played.game = std::make_shared<const cGame>(game);
    }
    return played;
}

void cHistoryFeature::recordDoubleUp(const std::vector<cDoubleUp::Round>& rounds)
{
    // Replaces whatever was pending, so only the latest double-up before a settle is kept.
    m_doubleUp.clear();
    for (const cDoubleUp::Round& round : rounds) {
        static const char* const kOutcomes[] = {"higher", "equal", "lower"};
        // The picked place is stored one-based, and the outcome as the word found at the enum's
        // value in the order higher, equal, lower.
        m_doubleUp.push_back({round.stake, round.dealerCard, round.faceDown, round.pickedPlace + 1,
                              QLatin1String(kOutcomes[static_cast<int>(round.outcome)]), round.stakeAfter});
    }
}
