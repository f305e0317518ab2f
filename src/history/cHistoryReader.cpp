#include "history/cHistoryReader.h"

#include "cards/CardNames.h"
#include "history/HistoryText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

// Always returns true so that "return failed(query), value;" records the error and returns value
// through the comma operator; a later failure overwrites the text.
bool cHistoryReader::failed(const QSqlQuery& query)
{
    m_lastError = query.lastError();
    m_error = m_lastError.text();
    return true;
}

// Expects the columns in the order game, hands, bet, won, analysed, cost, doubled, as
// allTimeTotals selects them.
std::vector<cGameTotals> cHistoryReader::readTotals(QSqlQuery& query)
{
    std::vector<cGameTotals> totals;
    while (query.next()) {
        cGameTotals t;
        t.game = query.value(0).toString();
        t.hands = query.value(1).toLongLong();
        t.bet = query.value(2).toLongLong();
        t.won = query.value(3).toLongLong();
        t.analysed = query.value(4).toLongLong();
        t.cost = query.value(5).toDouble();
        t.doubled = query.value(6).toLongLong();
        totals.push_back(t);
    }
    return totals;
}

// Read from the stored running totals instead of from every hand; deals start equal to hands and
// are corrected below from version 3 on.
std::vector<cGameTotals> cHistoryReader::allTimeTotals()
{
    const int version = schemaVersion();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SELECT game, CAST(hands AS INTEGER), CAST(bet AS INTEGER), CAST(won AS INTEGER),"
            " CAST(analysed AS INTEGER), CAST(cost AS REAL), %1 FROM game_totals ORDER BY game")
                        .arg(version >= 4 ? QStringLiteral("CAST(doubled AS INTEGER)") : QStringLiteral("0"))))
        return failed(query), std::vector<cGameTotals>{};
    std::vector<cGameTotals> totals = readTotals(query);
    for (cGameTotals& t : totals)
        t.deals = t.hands;
    // Before version 3 there are no deals, so each hand is its own deal.
    if (version < 3)
        return totals;
    if (version == 3) {
        // A file of version 3 read as it stands keeps no running totals of
        // its double-ups: the rounds are added up here.
        std::map<QString, cWideSum> doubled;
        // If this fails, the totals come back without double-ups and without the deal correction,
        // and the error is kept.
        if (!addDoubleUps(doubled, std::nullopt))
            return totals;
        for (cGameTotals& t : totals) {
            if (const auto it = doubled.find(t.game); it != doubled.end())
                t.doubled = it->second;
        }
    }
    // The hands of a deal on several hands count as one deal: read from the
    // deals, found through their main hands, so that no pass over every
    // hand is needed.
    QSqlQuery deals(m_db);
    deals.setForwardOnly(true);
    // Per game key, the number of deals and the hands they hold; a deal's hands are replaced by
    // one deal, so 10 hands of which two deals hold 3 each give 10 - 6 + 2 = 6 deals. If this
    // query fails, deals stay equal to hands.
    if (!deals.exec(QStringLiteral("SELECT %1, count(*), CAST(sum(d.hands) AS INTEGER) FROM deals d"
                                   " JOIN hands ON hands.deal_id = d.id AND hands.deal_place = 1 GROUP BY 1")
                        .arg(totalsKeyOf(QStringLiteral("hands")))))
        return failed(deals), totals;
    while (deals.next()) {
        // Matched as text, so a row whose key equals no totals row's game changes nothing.
        for (cGameTotals& t : totals) {
            if (t.game == deals.value(0).toString())
                t.deals = t.hands - deals.value(2).toLongLong() + deals.value(1).toLongLong();
        }
    }
    return totals;
}

int cHistoryReader::schemaVersion()
{
    QSqlQuery version(m_db);
    return version.exec(QStringLiteral("PRAGMA user_version")) && version.next() ? version.value(0).toInt() : 0;
}

bool cHistoryReader::dealsKnown()
{
    return schemaVersion() >= 3;
}

QString cHistoryReader::totalsKey()
{
    return totalsKeyOf(QString());
}

QString cHistoryReader::totalsKeyOf(const QString& table)
{
    // The prefix lets the key name a joined table's columns, as in h.game.
    const QString prefix = table.isEmpty() ? QString() : table + QLatin1Char('.');
    // From version 2 the key adds a non-empty pay table in brackets: game X with pay table Alt
    // gives "X (Alt)", and with an empty pay table just "X".
    if (schemaVersion() >= 2)
        return QStringLiteral("%1game || CASE WHEN %1pay_table = '' THEN '' ELSE ' (' || %1pay_table || ')' END")
            .arg(prefix);
    return prefix + QStringLiteral("game");
}

// Adds each double-up round's gain to byGame under its totalsKeyOf key, over every hand when no
// range is given or only over hand ids inside the range. A win of 10 doubled to 20 and then to 40
// adds 10 + 20 = 30, which is 40 less 10.
bool cHistoryReader::addDoubleUps(std::map<QString, cWideSum>& byGame, std::optional<cSessionHands::Range> hands)
{
    // Each round adds stake_after - stake: a hand's rounds add up to its
    // last stake_after less the win it staked. Summed here in 128 bits.
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    const QString sql = QStringLiteral(
                            "SELECT %1, CAST(u.stake_after AS INTEGER), CAST(u.stake AS INTEGER) FROM double_ups u"
                            " JOIN hands h ON h.id = u.hand_id%2")
                            .arg(totalsKeyOf(QStringLiteral("h")),
                                 hands ? QStringLiteral(" WHERE u.hand_id BETWEEN ? AND ?") : QString());
    // On a failed prepare or exec, false is returned before anything is added to byGame.
    if (!query.prepare(sql))
        return failed(query), false;
    if (hands) {
        query.bindValue(0, hands->first);
        query.bindValue(1, hands->last);
    }
    if (!query.exec())
        return failed(query), false;
    while (query.next())
        byGame[query.value(0).toString()] +=
            cWideSum{query.value(1).toLongLong()} - cWideSum{query.value(2).toLongLong()};
    return true;
}

// Totals for the session's id ranges, one row per game key, ordered by key as the map keeps them.
std::vector<cGameTotals> cHistoryReader::totalsOf(const std::vector<cSessionHands::Range>& hands)
{
    // Summed here rather than by SQLite, whose sum() stops at 64 bits.
    std::map<QString, cGameTotals> byGame;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    const QString key = totalsKey();
    // Column 5 is true for a hand that starts a deal (one outside any deal, or a deal's main
    // hand), and before version 3 for every hand. Column 3 is true only when both values are
    // present, and column 4 is the credits the hold lost, 0 when unanalysed.
    if (!query.prepare(QStringLiteral(
            "SELECT %1, CAST(bet AS INTEGER), CAST(payout AS INTEGER),"
            " ev_held IS NOT NULL AND ev_best IS NOT NULL, coalesce((ev_best - ev_held) * bet, 0.0)"
            ", %2 FROM hands WHERE id BETWEEN ? AND ?")
                           .arg(key, dealsKnown() ? QStringLiteral("deal_id IS NULL OR deal_place = 1")
                                                  : QStringLiteral("1"))))
        return failed(query), std::vector<cGameTotals>{};
    // One prepared query runs for each range; finish() releases its result before the next bind.
    for (const cSessionHands::Range& range : hands) {
        query.bindValue(0, range.first);
        query.bindValue(1, range.last);
        if (!query.exec())
            return failed(query), std::vector<cGameTotals>{};
        while (query.next()) {
            const QString game = query.value(0).toString();
            cGameTotals& t = byGame[game];
            t.game = game;
            t.hands += 1;
            t.deals += query.value(5).toLongLong() != 0;
            t.bet += query.value(1).toLongLong();
            t.won += query.value(2).toLongLong();
            t.analysed += query.value(3).toLongLong() != 0;
            t.cost += query.value(4).toDouble();
        }
        query.finish();
    }
    // Double-ups by hand are read only from version 3; a failure in any range drops the whole
    // result.
    if (dealsKnown()) {
        std::map<QString, cWideSum> doubled;
        for (const cSessionHands::Range& range : hands) {
            if (!addDoubleUps(doubled, range))
                return {};
        }
        for (const auto& [game, sum] : doubled) {
            if (const auto it = byGame.find(game); it != byGame.end())
                it->second.doubled = sum;
        }
    }
    std::vector<cGameTotals> totals;
    for (auto& [game, t] : byGame)
        totals.push_back(std::move(t));
    return totals;
}

// Counts of each result per game from the stored result_totals table; an empty map on failure.
std::map<QString, std::map<QString, qint64>> cHistoryReader::resultCounts()
{
    std::map<QString, std::map<QString, qint64>> counts;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT game, result, CAST(hands AS INTEGER) FROM result_totals"))) {
        failed(query);
        return counts;
    }
    while (query.next())
        counts[query.value(0).toString()][query.value(1).toString()] = query.value(2).toLongLong();
    return counts;
}

std::optional<qint64> cHistoryReader::lastHandId()
{
    QSqlQuery query(m_db);
    // No hand at all gives 0 and a failed query gives nullopt, so callers can tell the two apart.
    if (!query.exec(QStringLiteral("SELECT max(id) FROM hands")) || !query.next()) {
        failed(query);
        return std::nullopt;
    }
    return query.value(0).isNull() ? 0 : query.value(0).toLongLong();
}

// Balance after each hand for the chart: every hand when their ids number at most maxPoints, or
// when maxPoints is under 2; otherwise about maxPoints hands spread evenly over the id range.
std::vector<cBalancePoint> cHistoryReader::balanceSeries(int maxPoints)
{
    std::vector<cBalancePoint> points;
    QSqlQuery first(m_db);
    // Two subqueries: min and max each come straight off the primary key,
    // where one query asking for both would walk the table.
    if (!first.exec(QStringLiteral("SELECT (SELECT min(id) FROM hands), (SELECT max(id) FROM hands)"))
        || !first.next()) {
        failed(first);
        return points;
    }
    // min is NULL only when there are no hands, which gives an empty series.
    if (first.value(0).isNull())
        return points;
    const qint64 low = first.value(0).toLongLong();
    const qint64 high = first.value(1).toLongLong();
    // At least as many ids as hands; ids a program chose may span more than 64 bits hold.
    const cWideSum count = cWideSum{high} - cWideSum{low} + 1;
    first.finish();

    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // Each balance is clamped into kLowestBalance..kHighestBalance by SQL before it is read.
    const QString balance = QStringLiteral("min(max(CAST(balance AS INTEGER), %1), %2)")
                                .arg(kLowestBalance)
                                .arg(kHighestBalance);
    // count is of ids, not of hands, so gaps between ids can send even a short history down the
    // sampling path.
    if (count <= maxPoints || maxPoints < 2) {
        if (!query.exec(QStringLiteral("SELECT id, %1 FROM hands ORDER BY id").arg(balance)))
            return failed(query), points;
        while (query.next())
            points.push_back({query.value(0).toLongLong(), query.value(1).toLongLong()});
        return points;
    }
    // Evenly spaced ids, each looked up on the primary key: a few thousand
    // lookups instead of a walk over every hand.
    if (!query.prepare(QStringLiteral("SELECT id, %1 FROM hands WHERE id >= ? ORDER BY id LIMIT 1").arg(balance)))
        return failed(query), points;
    const cWideSum span = count - 1;
    qint64 previous = low;
    for (int k = 0; k < maxPoints; ++k) {
        // Target k is low + span * k / (maxPoints - 1), rounded to nearest: ids 1 to 10001 with 3
        // points give targets 1, 5001 and 10001.
        const qint64 target = static_cast<qint64>(low + (span * k + (maxPoints - 1) / 2) / (maxPoints - 1));
        // A target that is not past the last id found would only find that id again.
        if (k > 0 && target <= previous)
            continue;
        query.bindValue(0, target);
        if (!query.exec())
            return failed(query), points;
        // Takes the first id at or after the target, so gaps between ids are stepped over, and an
        // id already taken is not added twice.
        if (query.next()) {
            const qint64 id = query.value(0).toLongLong();
            if (points.empty() || id > previous) {
                points.push_back({id, query.value(1).toLongLong()});
                previous = id;
            }
        }
        query.finish();
    }
    return points;
}

// The newest maxMarks start, reset, cash-out and restore events, returned oldest first, each with
// the id of the hand played just before it.
std::vector<cBalanceMark> cHistoryReader::balanceMarks(int maxMarks)
{
    std::vector<cBalanceMark> marks;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // The events play leaves ("deal", "double-up") and the player's choices
    // that store nothing are no marks of the chart.
    query.prepare(QStringLiteral("SELECT at, kind, min(max(CAST(balance AS INTEGER), %1), %2) FROM events"
                                 " WHERE kind IN ('start', 'reset', 'cash-out', 'restore')"
                                 " ORDER BY at DESC, id DESC LIMIT ?")
                      .arg(kLowestBalance)
                      .arg(kHighestBalance));
    query.addBindValue(maxMarks);
    if (!query.exec())
        return failed(query), marks;
    while (query.next())
        marks.push_back({0, query.value(0).toString(), query.value(1).toString(), query.value(2).toLongLong()});
    query.finish();
    // The query took the newest first; reversing puts the marks oldest first.
    std::reverse(marks.begin(), marks.end());

    QSqlQuery before(m_db);
    before.setForwardOnly(true);
    if (!before.prepare(QStringLiteral(
            "SELECT id FROM hands WHERE played_at < ? ORDER BY played_at DESC, id DESC LIMIT 1")))
        return failed(before), marks;
    for (cBalanceMark& mark : marks) {
        before.bindValue(0, mark.at);
        if (!before.exec())
            return failed(before), marks;
        // The last hand strictly before the mark's time, with ties on time broken by the higher
        // id; 0 when the mark comes before every hand.
        mark.afterHand = before.next() ? before.value(0).toLongLong() : 0;
        before.finish();
    }
    return marks;
}

// Records for balance recovery: first whichever is later of the last hand and the last deal or
// double-up event, then up to maxEvents events of any kind after it, in time order. Empty when
// there is neither such a hand nor such an event.
std::vector<cBalanceRecovery::Record> cHistoryReader::latestBalanceRecords(int maxEvents)
{
    std::vector<cBalanceRecovery::Record> records;
    const QString balance =
        QStringLiteral("min(max(CAST(balance AS INTEGER), %1), %2)").arg(kLowestBalance).arg(kHighestBalance);
    const auto toBalance = [](const QVariant& value) { return static_cast<std::int16_t>(value.toLongLong()); };

    QSqlQuery hand(m_db);
    hand.setForwardOnly(true);
    if (!hand.exec(QStringLiteral("SELECT played_at, %1 FROM hands ORDER BY played_at DESC, id DESC LIMIT 1")
                       .arg(balance)))
        return failed(hand), records;
    std::optional<std::pair<QString, cBalanceRecovery::Record>> latest;
    if (hand.next())
        latest = {hand.value(0).toString(), {std::string(cBalanceRecovery::kHand), toBalance(hand.value(1))}};
    hand.finish();

    QSqlQuery event(m_db);
    event.setForwardOnly(true);
    event.prepare(QStringLiteral("SELECT at, kind, %1 FROM events WHERE kind IN (?, ?)"
                                 " ORDER BY at DESC, id DESC LIMIT 1")
                      .arg(balance));
    event.addBindValue(QString::fromLatin1(cBalanceRecovery::kDeal.data(), cBalanceRecovery::kDeal.size()));
    event.addBindValue(QString::fromLatin1(cBalanceRecovery::kDoubleUp.data(), cBalanceRecovery::kDoubleUp.size()));
    if (!event.exec())
        return failed(event), records;
    // The event replaces the hand only when its time sorts strictly after the hand's, compared as
    // text; on equal times the hand stays. A hand at T1 with 100 and a deal at a later T2 with 95
    // start the records with deal, 95.
    if (event.next() && (!latest || event.value(0).toString() > latest->first))
        latest = {event.value(0).toString(), {event.value(1).toString().toStdString(), toBalance(event.value(2))}};
    event.finish();
    if (!latest)
        return records;
    records.push_back(latest->second);

    QSqlQuery after(m_db);
    after.setForwardOnly(true);
    // Events after the chosen record's time, of any kind, in time order; if this query fails,
    // nothing is returned, not even that record.
    after.prepare(QStringLiteral("SELECT kind, %1 FROM events WHERE at > ? ORDER BY at, id LIMIT ?").arg(balance));
    after.addBindValue(latest->first);
    after.addBindValue(maxEvents);
    if (!after.exec())
        return failed(after), std::vector<cBalanceRecovery::Record>{};
    while (after.next())
        records.push_back({after.value(0).toString().toStdString(), toBalance(after.value(1))});
    return records;
}

// The limit dearest holds by credits lost, (ev_best - ev_held) * bet, with the newest first on a
// tie; only hands whose hold fell short of the best are read.
std::vector<cCostlyHold> cHistoryReader::costlyHolds(int limit)
{
    std::vector<cCostlyHold> holds;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // The ORDER BY and WHERE match the partial index hands_by_cost, so the
    // dearest holds come straight off the index.
    query.prepare(QStringLiteral(
        "SELECT id, played_at, game, CAST(bet AS INTEGER), dealt, held, best_held, ev_held, ev_best, pays FROM hands"
        " WHERE ev_best > ev_held ORDER BY (ev_best - ev_held) * bet DESC, id DESC LIMIT ?"));
    query.addBindValue(limit);
    if (!query.exec())
        return failed(query), holds;
    while (query.next()) {
        cCostlyHold h;
        h.id = query.value(0).toLongLong();
        h.playedAt = query.value(1).toString();
        h.game = query.value(2).toString();
        h.bet = query.value(3).toLongLong();
        // dealt is stored as cards separated by single spaces.
        h.dealt = query.value(4).toString().split(QLatin1Char(' '));
        h.held = query.value(5).toString();
        h.bestHeld = query.value(6).toString();
        h.evHeld = query.value(7).toDouble();
        h.evBest = query.value(8).toDouble();
        h.pays = query.value(9).toString();
        holds.push_back(h);
    }
    return holds;
}

// Grades the analysed hands in the given ranges; a failed query in any range returns an empty
// grade.
practice::Grade cHistoryReader::gradeOf(const std::vector<cSessionHands::Range>& hands,
                                        const practice::GradeThresholds& thresholds)
{
    practice::Grade grade;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT CAST(bet AS INTEGER), ev_best, ev_held FROM hands"
                                      " WHERE id BETWEEN ? AND ? AND ev_best IS NOT NULL AND ev_held IS NOT NULL")))
        return failed(query), grade;
    for (const cSessionHands::Range& range : hands) {
        query.bindValue(0, range.first);
        query.bindValue(1, range.last);
        if (!query.exec())
            return failed(query), practice::Grade{};
        while (query.next()) {
            try {
                // The values go in as best, held, bet; a row for which add() throws
                // invalid_argument is skipped.
                grade.add({query.value(1).toDouble(), query.value(2).toDouble(), query.value(0).toLongLong()},
                          thresholds);
            } catch (const std::invalid_argument&) {
                // Not a hand the game recorded: left out.
            }
        }
        query.finish();
    }
    return grade;
}

// The latest limit analysed holds under game and payTable, newest first; none before version 2,
// since the pay table is read only from version 2.
std::vector<practice::PlayedHold> cHistoryReader::playedHolds(const QString& game, const QString& payTable, int limit)
{
    std::vector<practice::PlayedHold> holds;
    if (schemaVersion() < 2)
        return holds;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT id, dealt, held, CAST(bet AS INTEGER), ev_best, ev_held FROM hands"
                                      " WHERE game = ? AND pay_table = ? AND ev_best IS NOT NULL AND ev_held IS NOT NULL"
                                      " ORDER BY id DESC LIMIT ?")))
        return failed(query), holds;
    query.addBindValue(game);
    // A null QString binds as NULL, which = never matches, so a null payTable is bound as the
    // empty string instead.
    query.addBindValue(payTable.isNull() ? QString(QLatin1String("")) : payTable);
    query.addBindValue(limit);
    if (!query.exec())
        return failed(query), holds;
    while (query.next()) {
        practice::PlayedHold hold;
        hold.id = query.value(0).toLongLong();
        const QStringList cards = query.value(1).toString().split(QLatin1Char(' '));
        std::array<bool, 5> held{};
        // A row needs five cards, a readable hold text and cards that all parse; otherwise it is
        // dropped.
        bool readable = cards.size() == 5 && history::parseHoldText(query.value(2).toString(), held);
        for (int i = 0; readable && i < 5; ++i) {
            const auto position = constants::readCard(cards[i].toStdString());
            readable = position.has_value();
            if (readable)
                hold.dealt[static_cast<std::size_t>(i)] = *position;
            // Bit i marks card i as held: holding the first and third card gives binary 101, which
            // is 5.
            if (held[static_cast<std::size_t>(i)])
                hold.held |= static_cast<std::uint8_t>(1u << i);
        }
        // A stored bet below 1 is read as 1.
        hold.bet = std::max<qint64>(1, query.value(3).toLongLong());
        hold.best = query.value(4).toDouble();
        hold.value = query.value(5).toDouble();
        if (readable)
            holds.push_back(hold);
    }
    return holds;
}

// Practice-mode answers for this game and pay table, the newest limit of them returned oldest
// first; none before version 6.
std::vector<cPracticeAnswer> cHistoryReader::practiceAnswers(const QString& game, const QString& payTable, int limit)
{
    std::vector<cPracticeAnswer> answers;
    if (schemaVersion() < 6)
        return answers;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // The inner query picks the newest rows, and the outer one puts them back in id order.
    if (!query.prepare(QStringLiteral(
            "SELECT answered_at, dealt, held, best_held, ev_held, ev_best, line, from_hand FROM"
            " (SELECT * FROM practice_answers WHERE mode = 'practice' AND game = ? AND pay_table = ?"
            " ORDER BY id DESC LIMIT ?) ORDER BY id")))
        return failed(query), answers;
    query.addBindValue(game);
    query.addBindValue(payTable.isNull() ? QString(QLatin1String("")) : payTable);
    query.addBindValue(limit);
    if (!query.exec())
        return failed(query), answers;
    while (query.next()) {
        cPracticeAnswer answer;
        answer.answeredAt = query.value(0).toString();
        // The game and pay table are set from the arguments, as the caller passed them, not read
        // from the row.
        answer.game = game;
        answer.payTable = payTable;
        const QStringList cards = query.value(1).toString().split(QLatin1Char(' '));
        bool readable = cards.size() == 5 && history::parseHoldText(query.value(2).toString(), answer.held)
                        && history::parseHoldText(query.value(3).toString(), answer.bestHeld);
        for (int i = 0; readable && i < 5; ++i) {
            const auto position = constants::readCard(cards[i].toStdString());
            readable = position.has_value();
            if (readable)
                answer.dealt[static_cast<std::size_t>(i)] = *position;
        }
        answer.evHeld = query.value(4).toDouble();
        answer.evBest = query.value(5).toDouble();
        // A missing line reads as -1 and a missing from_hand as 0.
        answer.line = query.value(6).isNull() ? -1 : query.value(6).toInt();
        answer.fromHand = query.value(7).isNull() ? 0 : query.value(7).toLongLong();
        if (readable)
            answers.push_back(answer);
    }
    return answers;
}

// The newest limit tests, returned oldest first by time and then id; none before version 6.
std::vector<cTestRecord> cHistoryReader::testResults(int limit)
{
    std::vector<cTestRecord> tests;
    if (schemaVersion() < 6)
        return tests;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral(
            "SELECT taken_at, game, pay_table, CAST(deals AS INTEGER), CAST(errors AS INTEGER),"
            " CAST(major_errors AS INTEGER), CAST(minor_errors AS INTEGER), error_rate, credits_per_1000"
            " FROM (SELECT * FROM proficiency_tests ORDER BY taken_at DESC, id DESC LIMIT ?) ORDER BY taken_at, id")))
        return failed(query), tests;
    query.addBindValue(limit);
    if (!query.exec())
        return failed(query), tests;
    while (query.next()) {
        cTestRecord t;
        t.takenAt = query.value(0).toString();
        t.game = query.value(1).toString();
        t.payTable = query.value(2).toString();
        t.deals = query.value(3).toLongLong();
        t.errors = query.value(4).toLongLong();
        t.majorErrors = query.value(5).toLongLong();
        t.minorErrors = query.value(6).toLongLong();
        t.errorRate = query.value(7).toDouble();
        t.creditsPerThousand = query.value(8).toDouble();
        tests.push_back(std::move(t));
    }
    return tests;
}

// Each part runs its own queries, so one that fails leaves its field empty or partial while the
// rest still fill, and error() holds only the last failure. lastHand is 0 both when there are no
// hands and when the lookup fails.
cStatisticsReport cHistoryReader::report(const std::vector<cSessionHands::Range>& session, int maxPoints,
                                         int maxMarks, int journalLength, const practice::GradeThresholds& thresholds)
{
    cStatisticsReport r;
    r.allTime = allTimeTotals();
    r.session = totalsOf(session);
    r.sessionGrade = gradeOf(session, thresholds);
    r.tests = testResults();
    r.resultCounts = resultCounts();
    r.balance = balanceSeries(maxPoints);
    r.marks = balanceMarks(maxMarks);
    r.journal = costlyHolds(journalLength);
    r.lastHand = lastHandId().value_or(0);
    return r;
}
