#include "history/cHistoryExport.h"

#include "history/HistoryText.h"
#include "payouts/cGame.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>

const QStringList& cHistoryExport::header()
{
    // The order must match what write appends: the 15 stored columns (kRecord..kEvent), then the
    // 16 derived ones in the order write adds them, with doubleUpFields giving six of them.
    static const QStringList columns{
        QStringLiteral("record"), QStringLiteral("id"),      QStringLiteral("time"),      QStringLiteral("game"),
        QStringLiteral("bet"),    QStringLiteral("dealt"),   QStringLiteral("held"),      QStringLiteral("final"),
        QStringLiteral("result"), QStringLiteral("payout"),  QStringLiteral("balance"),   QStringLiteral("best_held"),
        QStringLiteral("ev_held"), QStringLiteral("ev_best"), QStringLiteral("event"),
        // What a player needs besides to follow a session hand by hand.
        QStringLiteral("pay_table"), QStringLiteral("pays"), QStringLiteral("deal_id"), QStringLiteral("deal_place"),
        QStringLiteral("paid_by_hand"), QStringLiteral("dealt_cards"), QStringLiteral("held_cards"),
        QStringLiteral("final_cards"), QStringLiteral("best_held_cards"), QStringLiteral("double_up_rounds"),
        QStringLiteral("double_up_stake"), QStringLiteral("double_up_outcomes"), QStringLiteral("double_up_dealer"),
        QStringLiteral("double_up_picked"), QStringLiteral("double_up_final"), QStringLiteral("royal_meter"),
    };
    return columns;
}

bool cHistoryExport::readsAsNumber(const QString& text)
{
    // Digits with what a spreadsheet reads around them as a number, a
    // date, a time, a fraction, a percentage or an amount ("11000", "9/6",
    // "1,3", "12:30", "5 %"), or a number in exponent form ("1E5").
    static const QRegularExpression numberLike(
        QStringLiteral("^[\\s.,:;/%+\\-()$\u20ac\u00a3]*\\d[\\d\\s.,:;/%+\\-()$\u20ac\u00a3]*$"));
    // Exponent form such as " 1e5 " or "-2.5E-3", which a spreadsheet would otherwise turn into a
    // number.
    static const QRegularExpression exponent(QStringLiteral("^\\s*[+-]?\\d*\\.?\\d+[eE][+-]?\\d+\\s*$"));
    // "9/6", "12:30" and "10010" count as numbers; "Kh" or "13h 1s" do not, because of their
    // letters.
    return numberLike.match(text).hasMatch() || exponent.match(text).hasMatch();
}

QString cHistoryExport::field(const QString& value)
{
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    // A leading apostrophe makes a spreadsheet show the text as written: the hold "10010" becomes
    // "'10010" and keeps its form, and "-5" or "=x" is never run as a formula.
    const bool keepText = !value.isEmpty() && (kFormulaStarts.contains(value.front()) || readsAsNumber(value));
    const QString text = keepText ? QLatin1Char('\'') + value : value;
    // The test runs after the apostrophe is added, so "1,3" comes out as "'1,3" inside quotes.
    const bool quote = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"'))
                       || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))
                       || (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!quote)
        return text;
    QString quoted = text;
    // CSV doubles an inner quote: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {

// The columns the query reads, in its order.
enum Column {
    // The same order as the 22 columns of each half of exportQuery's SELECT; query.value reads by
    // these positions.
    kRecord, kId, kTime, kGame, kBet, kDealt, kHeld, kFinal, kResult, kPayout, kBalance, kBestHeld, kEvHeld, kEvBest,
    kEvent, kPayTable, kPays, kPaidBeyond, kDealId, kDealPlace, kRounds, kRoyalMeter,
};
// 15: the columns up to kEvent, which also open the header.
constexpr int kStoredColumns = kEvent + 1;  // written as they are stored

// Separators of the double-up rounds read in one text: no stored text holds them.
const QChar kRoundEnd(0x1e);
// The query builds the rounds text with char() of these same codes, and doubleUpFields splits on
// them.
const QChar kFieldEnd(0x1f);

QString storedField(const QVariant& value)
{
    // Doubles are written with 17 significant digits so they read back exactly (0.1 becomes
    // "0.10000000000000001"). Other values, text included, pass through field.
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::UnknownType: return {};
    case QMetaType::Double: return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::Int:
    case QMetaType::LongLong: return QString::number(value.toLongLong());
    default: return cHistoryExport::field(value.toString());
    }
}

QString numberField(const QVariant& value)
{
    return value.isNull() ? QString() : QString::number(value.toLongLong());
}

// The pays of the game's designed table, as the history writes pays:
// hands recorded before the tables were kept were all paid from it.
QString designedPays(const QString& game)
{
    // A name that has no designed table gives an empty pays field.
    const cGame* designed = constants::findDesignedGame(history::gameCode(game));
    if (!designed)
        return {};
    QStringList pays;
    for (const constants::PayRow& row : designed->payTable.rows())
        pays << QString::number(row.perCredit);
    return pays.join(QLatin1Char(','));
}

// The six double-up columns of a hand from its rounds as the query joins
// them (round, stake, dealer, face-down cards, place picked, outcome and
// stake after, each round's fields apart).
QStringList doubleUpFields(const QString& joined)
{
    struct Round {
        qint64 number;
        QStringList fields;
    };
    std::vector<Round> rounds;
    // A hand without rounds arrives as '' through coalesce and gives no rounds.
    for (const QString& text : joined.split(kRoundEnd, Qt::SkipEmptyParts)) {
        const QStringList fields = text.split(kFieldEnd);
        // A round whose text does not split into exactly seven fields is dropped.
        if (fields.size() == 7)
            rounds.push_back({fields[0].toLongLong(), fields});
    }
    // No rounds: a count of "0" and five empty fields.
    if (rounds.empty())
        return {QStringLiteral("0"), QString(), QString(), QString(), QString(), QString()};
    // Sorted by round number whatever order the concatenation gave; the stable sort keeps rounds
    // with equal numbers in their order.
    std::stable_sort(rounds.begin(), rounds.end(), [](const Round& a, const Round& b) { return a.number < b.number; });
    QStringList outcomes;
    QStringList dealer;
    QStringList picked;
    for (const Round& round : rounds) {
        outcomes << round.fields[5];
        dealer << history::playerCardName(round.fields[2]);
        const QStringList faceDown = round.fields[3].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // picked is 1-based into the face-down cards: with "2c 9h 13s 4d" and 3 it picks "13s",
        // written "Ks". A place out of range or unreadable gives "?".
        const int place = round.fields[4].toInt();
        picked << (place >= 1 && place <= faceDown.size() ? history::playerCardName(faceDown[place - 1])
                                                           : QStringLiteral("?"));
    }
    // Stake texts that parse as whole numbers are written plainly; anything else is escaped as
    // text.
    const auto number = [](const QString& text) {
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        return ok ? QString::number(n) : cHistoryExport::field(text);
    };
    // The stake is the first round's and the final stake is the last round's stake_after.
    return {QString::number(rounds.size()),
            number(rounds.front().fields[1]),
            cHistoryExport::field(outcomes.join(QLatin1Char(' '))),
            cHistoryExport::field(dealer.join(QLatin1Char(' '))),
            cHistoryExport::field(picked.join(QLatin1Char(' '))),
            number(rounds.back().fields[6])};
}

// The query of every hand and event for a history of the schema version:
// columns an older file does not have are read as NULL.
QString exportQuery(int version)
{
    // Version 2 adds pay tables, 3 adds deals and double-ups, and 5 adds the royal meter. On older
    // files these stay NULL, so column positions never shift.
    const QString tables = version >= 2 ? QStringLiteral("h.pay_table, h.pays, h.paid_beyond")
                                        : QStringLiteral("NULL, NULL, NULL");
    QString deals = QStringLiteral("NULL, NULL, NULL");
    QString rounds;
    if (version >= 3) {
        deals = QStringLiteral("h.deal_id, h.deal_place, coalesce(u.rounds, '')");
        // The rounds of every hand gathered once and joined by hand.
        rounds = QStringLiteral(
                     " LEFT JOIN (SELECT hand_id, group_concat(round || char(%1) || stake || char(%1) || dealer"
                     " || char(%1) || face_down || char(%1) || picked || char(%1) || outcome || char(%1)"
                     " || stake_after, char(%2)) AS rounds"
                     " FROM (SELECT * FROM double_ups ORDER BY hand_id, round) GROUP BY hand_id) u"
                     " ON u.hand_id = h.id")
                     .arg(kFieldEnd.unicode())
                     .arg(kRoundEnd.unicode());
    }
    const QString meter = version >= 5 ? QStringLiteral("h.royal_meter") : QStringLiteral("NULL");
    // ORDER BY time, then the record kind descending, so 'hand' sorts before 'event' at the same
    // moment, then id.
    return QStringLiteral("SELECT 'hand', h.id, h.played_at, h.game, h.bet, h.dealt, h.held, h.final, h.result,"
                          " h.payout, h.balance, h.best_held, h.ev_held, h.ev_best, NULL, %1, %2, %4 FROM hands h%3"
                          " UNION ALL"
                          " SELECT 'event', id, at, NULL, NULL, NULL, NULL, NULL, NULL, NULL, balance,"
                          " NULL, NULL, NULL, kind, NULL, NULL, NULL, NULL, NULL, NULL, NULL FROM events"
                          " ORDER BY 3, 1 DESC, 2")
        .arg(tables, deals, rounds, meter);
}

}  // namespace

bool cHistoryExport::write(const QString& path)
{
    // Cleared first, so the results never carry over from an earlier call.
    m_rows = 0;
    m_error.clear();
    m_problem.clear();
    // QSaveFile writes to a temporary file; the target is replaced only on commit, and
    // cancelWriting discards the work.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_problem = QStringLiteral("The file cannot be made there: its folder is missing or cannot be written.");
        m_error = file.errorString();
        return false;
    }
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    int version = 0;
    if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
        version = query.value(0).toInt();
    query.finish();
    if (!query.exec(exportQuery(version))) {
        m_problem = QStringLiteral("The history file cannot be read.");
        m_error = query.lastError().text();
        file.cancelWriting();
        return false;
    }
    QStringList fields = header();
    // The header comes first; every line ends with CRLF.
    QByteArray out = fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
    const int columns = static_cast<int>(header().size());
    while (query.next()) {
        fields.clear();
        for (int c = 0; c < kStoredColumns; ++c)
            fields << storedField(query.value(c));
        // Only hands get the derived columns; an event row is padded with empty fields below.
        if (query.value(kRecord).toString() == QLatin1String("hand")) {
            const QString dealt = query.value(kDealt).toString();
            const QVariant bestHeld = query.value(kBestHeld);
            QString pays = query.value(kPays).toString();
            // A hand stored with neither pays nor a pay-table name was paid from its game's
            // designed table.
            if (pays.isEmpty() && query.value(kPayTable).toString().isEmpty())
                pays = designedPays(query.value(kGame).toString());
            fields << field(query.value(kPayTable).toString()) << field(pays) << numberField(query.value(kDealId))
                   << numberField(query.value(kDealPlace)) << numberField(query.value(kPaidBeyond))
                   << field(history::playerCardsText(dealt))
                   << field(history::heldCardsText(dealt, query.value(kHeld).toString()))
                   << field(history::playerCardsText(query.value(kFinal).toString()))
                   << (bestHeld.isNull() ? QString() : field(history::heldCardsText(dealt, bestHeld.toString())))
                   << doubleUpFields(query.value(kRounds).toString()) << numberField(query.value(kRoyalMeter));
        }
        while (fields.size() < columns)
            fields << QString();
        out += fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
        ++m_rows;
        // The buffer is flushed past 1 MiB, so memory stays bounded on a long history.
        if (out.size() > (1 << 20)) {
            if (file.write(out) != out.size()) {
                m_problem = QStringLiteral("The file could not be written; the disk may be full.");
                m_error = file.errorString();
                file.cancelWriting();
                return false;
            }
            out.clear();
        }
    }
    // next() also returns false on a read error, which only lastError can tell apart from the end
    // of the rows.
    if (query.lastError().isValid()) {
        m_problem = QStringLiteral("The history file cannot be read.");
        m_error = query.lastError().text();
        file.cancelWriting();
        return false;
    }
    // The final write and the commit; when either fails, the target file is left as it was.
    if (file.write(out) != out.size() || !file.commit()) {
        m_problem = QStringLiteral("The file could not be written.");
        m_error = file.errorString();
        return false;
    }
    return true;
}
