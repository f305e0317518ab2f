// The history store and its readers without a table: the schema and its
// migration, what a hand and an event store, the running totals, damaged,
// foreign, newer, locked, read-only and full files, clearing, the CSV
// export, and the statistics of a known small history.
#include "HistoryTestSupport.h"

#include "cards/CardNames.h"
#include "evaluation/GameCatalogue.h"
#include "history/HistoryText.h"
#include "history/cHistoryExport.h"
#include "history/cHistoryReader.h"
#include "history/cHistorySchema.h"
#include "history/cSessionHands.h"
#include "history/cHistoryStore.h"
#include "history/cStatisticsSummary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <limits>

namespace {

using Failure = cHistoryStore::Failure;

// Deck positions by card, in the deck's layout.
std::int16_t pos(int value, char suit)
{
    // The suit is looked up before the joker check, so the 'j' of a joker gives -1 here but is
    // never used. Values 3 to 13 take eleven places per suit in the order s, h, d, c (3s is 0, 13s
    // is 10, 3h is 11), aces take 44 to 47 and deuces 48 to 51. For example, pos(9, 'c') is 3 x 11
    // + 9 - 3 = 39, and pos(2, 'h') is 48 + 1 = 49.
    const int s = QByteArray("shdc").indexOf(suit);
    if (value == 15)
        return 52;
    if (value == 16)
        return 53;
    if (value == 1)
        return static_cast<std::int16_t>(44 + s);
    if (value == 2)
        return static_cast<std::int16_t>(48 + s);
    return static_cast<std::int16_t>(s * 11 + value - 3);
}

// The second is padded to two digits, so at(7) ends in ":07.000000Z" and text order matches time
// order for seconds 0 to 59.
QString at(int second)
{
    return QStringLiteral("2026-12-13T10:00:%1.000000Z").arg(second, 2, 10, QLatin1Char('0'));
}

// Fills path with a history of three hands and an event, then closes it.
void makeHistory(const QString& path)
{
    // The store is local, so the file is closed when the function returns. A failing QVERIFY in
    // this void helper returns only from the helper, so the calling test goes on and must check
    // the file itself.
    cHistoryStore store;
    QVERIFY(store.open(path));
    QVERIFY(store.recordEvent({at(0), QStringLiteral("start"), 100}));
    for (int i = 1; i <= 3; ++i) {
        // Each hand bets 5 and pays nothing, so the balances stored are 95, 90 and 85.
        QVERIFY(store.recordHand(jacksHand(at(i), 5, {pos(3, 's'), pos(5, 'h'), pos(7, 'd'), pos(9, 'c'), pos(13, 's')},
                                           "00001", {pos(4, 's'), pos(6, 'h'), pos(8, 'd'), pos(10, 'c'), pos(13, 's')},
                                           QString(), 0, static_cast<std::int16_t>(100 - 5 * i))));
    }
}

// Overwrites the first page of a table's tree with bytes no page has, as a
// failing disk might; the file's other pages, its schema page first, stay.
bool overwritePage(const QString& path, const QString& table)
{
    int page = 0;
    int pageSize = 0;
    {
        // The read-only connection lives in its own block, so it is closed before the bytes are
        // edited. rootpage is the table's first b-tree page, counted from 1.
        cRawConnection raw(path, true);
        page = raw.value(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table}).toInt();
        pageSize = raw.value(QStringLiteral("PRAGMA page_size")).toInt();
    }
    // The write-ahead log and shared-memory file are deleted, so the bytes read next are all the
    // state the damaged file will have.
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    QByteArray bytes = fileBytes(path);
    // Page 1 holds the schema and must stay readable, so a root below page 2 is refused. So is a
    // file too short to hold the page.
    if (page < 2 || pageSize <= 0 || bytes.size() < qsizetype(page) * pageSize)
        return false;
    // Page p spans bytes (p - 1) x pageSize up to p x pageSize. With 4096-byte pages, page 3 is
    // bytes 8192 to 12287.
    for (qsizetype i = qsizetype(page - 1) * pageSize; i < qsizetype(page) * pageSize; ++i)
        bytes[i] = static_cast<char>(0x5A ^ (i * 31));
    return writeFile(path, bytes);
}

// The game's own schema statements, read from a history the store made.
QStringList gameSchema(const QString& scratch)
{
    {
        // A throwaway store writes the present schema into scratch. It closes at the end of the
        // block, before the raw connection reads the file.
        cHistoryStore store;
        if (!store.open(scratch))
            return {};
    }
    cRawConnection raw(scratch, true);
    QStringList statements;
    // Triggers sort last (type = 'trigger' is 0 for everything else), so replaying the list
    // creates tables before the triggers that use them. Rows with NULL sql, such as automatic
    // indexes, are left out.
    for (const auto& row : raw.rows(QStringLiteral(
             "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY type = 'trigger', rowid")))
        statements << row.front().toString();
    return statements;
}

// An SQLite file with something of the history's schema, but not exactly
// it, with an event in it; built in the journal mode asked for and closed.
bool makeForeignHistory(const QString& path, const QString& kind, const QStringList& game, bool wal)
{
    QStringList sql;
    // Each kind changes the game's statements by text replacement. A replacement that matches
    // nothing leaves its statement as it was.
    for (QString s : game) {
        if (kind == QLatin1String("other column types") && s.startsWith(QLatin1String("CREATE TABLE hands"))) {
            s.replace(QLatin1String("id INTEGER PRIMARY KEY"), QLatin1String("id TEXT PRIMARY KEY"));
            s.replace(QLatin1String("held TEXT NOT NULL"), QLatin1String("held REAL NOT NULL"));
        }
        if (kind == QLatin1String("a constraint dropped"))
            s.replace(QLatin1String("played_at TEXT NOT NULL"), QLatin1String("played_at TEXT"));
        if (kind == QLatin1String("an extra column") && s.startsWith(QLatin1String("CREATE TABLE events")))
            s.replace(QLatin1String("balance INTEGER NOT NULL)"), QLatin1String("balance INTEGER NOT NULL, note TEXT)"));
        if (kind == QLatin1String("the tables and indexes alone") && s.startsWith(QLatin1String("CREATE TRIGGER")))
            continue;
        if (kind == QLatin1String("a trigger missing") && s.contains(QLatin1String("hands_count_update")))
            continue;
        if (kind == QLatin1String("an index missing") && s.contains(QLatin1String("INDEX hands_by_cost")))
            continue;
        // Only the condition inside the delete trigger changes; the trigger keeps its name.
        if (kind == QLatin1String("a trigger of its own") && s.contains(QLatin1String("hands_count_delete")))
            s.replace(QLatin1String(" AND hands = 0;"), QLatin1String(";"));
        if (kind == QLatin1String("no tables"))
            continue;
        sql << s;
    }
    if (kind == QLatin1String("an extra table"))
        sql << QStringLiteral("CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT)");
    if (kind == QLatin1String("an index of its own"))
        sql << QStringLiteral("CREATE INDEX hands_by_game ON hands(game)");
    if (kind == QLatin1String("a view added"))
        sql << QStringLiteral("CREATE VIEW wins AS SELECT * FROM hands WHERE payout > 0");
    // Unless the kind says otherwise, the file carries the present version number, so only its
    // content shows it is not the game's.
    int version = cHistorySchema::kVersion;
    if (kind == QLatin1String("the game's tables at version 0"))
        version = 0;
    if (kind == QLatin1String("a negative version"))
        version = -1;
    {
        cRawConnection raw(path);
        // The journal mode is set first, on the empty file, so it ends up in the header that the
        // test later compares byte for byte.
        if (!raw.exec(wal ? QStringLiteral("PRAGMA journal_mode=WAL") : QStringLiteral("PRAGMA journal_mode=DELETE")))
            return false;
        for (const QString& s : sql) {
            if (!raw.exec(s))
                return false;
        }
        if (!raw.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)))
            return false;
        // The "no tables" file has no events table to insert into.
        if (kind != QLatin1String("no tables")
            && !raw.exec(QStringLiteral(
                "INSERT INTO events(at, kind, balance) VALUES ('2026-12-13T10:00:00.000000Z', 'start', 100)")))
            return false;
    }
    // Checks that the file has really been written to disk.
    return QFileInfo(path).size() > 0;
}

// A double-up round: the dealer's card, the four face-down cards, the
// place picked (1..4).
cDoubleUpRecord round(std::int32_t stake, const char* outcome, std::int32_t after, std::int16_t dealer,
                      std::int16_t picked)
{
    // The picked card always goes to the second face-down place, and picked is set to 2 to match.
    // The other three face-down cards are fixed.
    cDoubleUpRecord r;
    r.stake = stake;
    r.dealer = dealer;
    r.faceDown = {pos(3, 'c'), picked, pos(4, 'd'), pos(5, 'h')};
    r.picked = 2;
    r.outcome = QLatin1String(outcome);
    r.stakeAfter = after;
    return r;
}

// A history whose wins were doubled: Jacks or Better won 10 doubled twice
// (40), 15 lost on its double-up (0), 5 kept on an equal card (5), a deal of
// three hands won 3 doubled once (6); a hand of the player's own table won
// 50 doubled (100). The pay tables paid 33 and 50; the balance got 51 and
// 100.
void makeDoubledHistory(cHistoryStore& store)
{
    QVERIFY(store.recordEvent({at(0), QStringLiteral("start"), 100}));
    // Payout 10, doubled twice (10 to 20, then to 40); the balance of 135 stored with the hand
    // already holds the 40.
    cPlayedHand a = jacksHand(at(1), 5, {pos(1, 's'), pos(13, 'h'), pos(10, 'd'), pos(9, 'c'), pos(2, 's')}, "11100",
                              {pos(1, 's'), pos(13, 'h'), pos(10, 'd'), pos(1, 'h'), pos(13, 'c')},
                              QStringLiteral("Two Pair"), 10, 135);
    a.doubleUps = {round(10, "higher", 20, pos(9, 's'), pos(13, 'd')), round(20, "higher", 40, pos(12, 'h'), pos(1, 'c'))};
    // Cards given as raw positions. Its only round loses the 15, so the balance is 135 - 5 = 130.
    cPlayedHand b = jacksHand(at(2), 5, {0, 11, 22, 33, 44}, "11000", {0, 11, 1, 2, 3},
                              QStringLiteral("Three of a Kind"), 15, 130);
    b.doubleUps = {round(15, "lower", 0, pos(12, 'd'), pos(4, 's'))};
    // A win of 5 kept on an equal card: 130 - 5 + 5 leaves 130.
    cPlayedHand c = jacksHand(at(3), 5, {0, 11, 22, 33, 44}, "10000", {0, 1, 2, 3, 4},
                              QStringLiteral("Jacks or Better"), 5, 130);
    c.doubleUps = {round(5, "equal", 5, pos(7, 'd'), pos(7, 's'))};
    for (const cPlayedHand& h : {a, b, c})
        QVERIFY(store.recordHand(h));
    // Three hands at 1 credit from 130. The pay tables pay 1 + 2 + 0 = 3, and the balance of 133
    // is 130 - 3 + 6, since the deal's round doubles the 3 to 6. won keeps the pay-table 3.
    cPlayedDeal deal;
    deal.playedAt = at(4);
    deal.gameCode = constants::kJacksOrBetter;
    deal.bet = 1;
    deal.balanceBefore = 130;
    deal.won = 3;
    deal.balance = 133;
    deal.hands = {jacksHand(QString(), 1, {0, 11, 22, 33, 40}, "11000", {0, 11, 23, 34, 41}, QStringLiteral("Jacks or Better"), 1, 133),
                  jacksHand(QString(), 1, {0, 11, 22, 33, 40}, "11000", {0, 11, 1, 2, 3}, QStringLiteral("Two Pair"), 2, 133),
                  jacksHand(QString(), 1, {0, 11, 22, 33, 40}, "11000", {0, 11, 44, 45, 4}, QString(), 0, 133)};
    // The deal's round sits on its first hand but stakes the whole deal's win of 3, not that
    // hand's 1.
    deal.hands.front().doubleUps = {round(3, "higher", 6, pos(6, 'c'), pos(11, 'c'))};
    QVERIFY(store.recordDeal(deal));
    cPlayedHand own = jacksHand(at(5), 5, {0, 11, 22, 33, 44}, "11000", {0, 11, 1, 2, 3},
                                QStringLiteral("Three of a Kind"), 50, 228);
    // A pay table other than the designed one files the hand's totals under the game's name with
    // the table's name in brackets. The balance of 228 is 133 - 5 + 100, the win after doubling.
    own.payTable = QStringLiteral("Riverside");
    own.pays = QStringLiteral("800,50,25,9,6,10,3,2,1");
    own.paidBeyond = 7;
    own.doubleUps = {round(50, "higher", 100, pos(3, 'h'), pos(8, 'h'))};
    QVERIFY(store.recordHand(own));
}

// The rows and fields of a CSV text (RFC 4180).
QList<QStringList> parseCsv(const QByteArray& bytes)
{
    // A small RFC 4180 reader. Inside quotes a doubled quote gives one quote, and commas and line
    // breaks are kept. Only CRLF ends a row, so a lone LF stays inside the field.
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The comma operator keeps the quote and skips its twin in one branch.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += c, ++i;
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // Text after the last CRLF is never added as a row, so callers must pass complete rows.
    return rows;
}

}  // namespace

// Qt calls init() before each test function and before each data row, so every run gets a fresh
// temporary folder. Replacing m_dir deletes the previous folder with its files.
class tst_historystore : public QObject {
    Q_OBJECT
private slots:
    void init();

    void cardAndHoldTexts();
    void schemaFromEmpty();
    void versionOneHistoriesKeepWorking();
    void handsKeepTheRoyalMeterTheyWerePlayedAt();
    void handAndEventsKeepTheirMeanings();
    void holdValuesArriveLater();
    void runningTotalsFollowTheHands();
    void dealKeepsItsHandsInPlaceAndItsLedger();

    void damagedFilesAreLeftAlone_data();
    void damagedFilesAreLeftAlone();
    void notAFileIsLeftAlone_data();
    void notAFileIsLeftAlone();
    void foreignHistoriesAreLeftAlone_data();
    void foreignHistoriesAreLeftAlone();
    void readmeSchemaIsTheGamesOwn();
    void damageFoundWhileWritingStopsTheStore();
    void anotherCopyHoldsTheHistory();
    void anotherProgramLocksTheFile();
    void readOnlyFile();
    void fullDisk();

    void clearEmptiesEverything();
    void doubleUpsCountInTheTotals_data();
    void doubleUpsCountInTheTotals();
    void csvExport();
    void csvRowsFollowASession();
    void statisticsOfAKnownHistory();
    void journalComesOffItsIndex();
    void balanceSeriesIsThinnedEvenly();
    void summaryRows();
    void absurdStoredValues();
    void sessionHands();
    void frequencies();
    void gameFamiliesAreKeptUnderTheirOwnNames();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString file(const QString& name) const { return m_dir->filePath(name); }
};

void tst_historystore::init()
{
    // A folder that cannot be made fails the test here, before any file path is used.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_historystore::cardAndHoldTexts()
{
    // Positions follow the layout of pos(): 0 is 3s, 43 is 13c and 44 is the first ace.
    QCOMPARE(history::naturalCardName(0), QStringLiteral("3s"));
    QCOMPARE(history::naturalCardName(43), QStringLiteral("13c"));
    QCOMPARE(history::naturalCardName(44), QStringLiteral("1s"));
    QCOMPARE(history::naturalCardName(49), QStringLiteral("2h"));
    QCOMPARE(history::naturalCardName(52), QStringLiteral("15j"));
    QCOMPARE(history::naturalCardName(53), QStringLiteral("16j"));
    // Positions outside 0 to 53 throw instead of producing a name.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, history::naturalCardName(54));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, history::naturalCardName(-1));
    // Every position has its own name.
    QSet<QString> names;
    for (std::int16_t p = 0; p <= 53; ++p)
        names.insert(history::naturalCardName(p));
    QCOMPARE(names.size(), 54);

    // As players write them, read back by the game's own reader.
    QCOMPARE(history::playerCardName(QStringLiteral("1s")), QStringLiteral("As"));
    QCOMPARE(history::playerCardName(QStringLiteral("10d")), QStringLiteral("Td"));
    QCOMPARE(history::playerCardName(QStringLiteral("13h")), QStringLiteral("Kh"));
    QCOMPARE(history::playerCardName(QStringLiteral("2c")), QStringLiteral("2c"));
    QCOMPARE(history::playerCardName(QStringLiteral("15j")), QStringLiteral("Jk"));
    QCOMPARE(history::playerCardName(QStringLiteral("16j")), QStringLiteral("Jk2"));
    // Text that is not a card passes through unchanged.
    QCOMPARE(history::playerCardName(QStringLiteral("17x")), QStringLiteral("17x"));
    for (std::int16_t p = 0; p <= 53; ++p)
        QCOMPARE(constants::readCard(history::playerCardName(history::naturalCardName(p)).toStdString()), p);
    QCOMPARE(history::playerCardsText(QStringLiteral("1s 13h 10d 9c 2s")), QStringLiteral("As Kh Td 9c 2s"));
    QCOMPARE(history::heldCardsText(QStringLiteral("1s 13h 10d 9c 2s"), QStringLiteral("10100")),
             QStringLiteral("As Td"));
    QCOMPARE(history::heldCardsText(QStringLiteral("1s 13h 10d 9c 2s"), QStringLiteral("00000")), QStringLiteral("none"));
    // Four cards, or a hold text that is not five 0/1 characters, gives an empty string rather
    // than a partial list.
    QCOMPARE(history::heldCardsText(QStringLiteral("1s 13h 10d 9c"), QStringLiteral("10100")), QString());
    QCOMPARE(history::heldCardsText(QStringLiteral("1s 13h 10d 9c 2s"), QStringLiteral("1,3")), QString());

    QCOMPARE(history::holdText({true, false, true, true, false}), QStringLiteral("10110"));
    std::array<bool, 5> held{};
    QVERIFY(history::parseHoldText(QStringLiteral("01001"), held));
    QCOMPARE(held, (std::array<bool, 5>{false, true, false, false, true}));
    // A wrong length and any character other than 0 and 1 are both rejected.
    QVERIFY(!history::parseHoldText(QStringLiteral("0100"), held));
    QVERIFY(!history::parseHoldText(QStringLiteral("01002"), held));

    // The argument is microseconds since the epoch, and the text always has six fraction digits.
    QCOMPARE(history::timestamp(0), QStringLiteral("1970-01-01T00:00:00.000000Z"));
    QCOMPARE(history::timestamp(1797157800123456LL), QStringLiteral("2026-12-13T10:30:00.123456Z"));
    // next() must keep rising strictly over 1000 calls made one right after another.
    history::cMonotonicClock clock;
    std::int64_t last = clock.next();
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t now = clock.next();
        QVERIFY(now > last);
        last = now;
    }
}

void tst_historystore::schemaFromEmpty()
{
    // A missing file and an empty one both become a history of the present schema.
    const QString created = file(QStringLiteral("sub/folder/history.sqlite3"));
    const QString empty = file(QStringLiteral("empty.sqlite3"));
    // A zero-byte file must be taken as new rather than as damaged.
    QVERIFY(writeFile(empty, {}));
    for (const QString& path : {created, empty}) {
        {
            cHistoryStore store;
            QVERIFY2(store.open(path), qPrintable(store.failureDetail()));
            QVERIFY(store.isOn());
        }
        cRawConnection raw(path);
        QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), cHistoryStore::kSchemaVersion);
        // SQLite reports the journal mode in lower case.
        QCOMPARE(raw.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        // The documented columns, their types and NOT NULL flags, in order.
        const auto columns = raw.rows(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info('hands')"));
        const QStringList expected{
            "id INTEGER 0 1",       "played_at TEXT 1 0", "game TEXT 1 0",    "bet INTEGER 1 0",
            "dealt TEXT 1 0",       "held TEXT 1 0",      "final TEXT 1 0",   "result TEXT 1 0",
            "payout INTEGER 1 0",   "balance INTEGER 1 0", "best_held TEXT 0 0", "ev_held REAL 0 0",
            "ev_best REAL 0 0",     "pay_table TEXT 1 0", "pays TEXT 1 0",    "paid_beyond INTEGER 1 0",
            "deal_id INTEGER 0 0",  "deal_place INTEGER 0 0", "royal_meter INTEGER 0 0"};
        QStringList got;
        for (const auto& c : columns)
            got << QStringLiteral("%1 %2 %3 %4").arg(c[0].toString(), c[1].toString(), c[2].toString(), c[3].toString());
        QCOMPARE(got, expected);
        got.clear();
        for (const auto& c : raw.rows(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info('events')")))
            got << QStringLiteral("%1 %2 %3 %4").arg(c[0].toString(), c[1].toString(), c[2].toString(), c[3].toString());
        QCOMPARE(got, (QStringList{"id INTEGER 0 1", "at TEXT 1 0", "kind TEXT 1 0", "balance INTEGER 1 0"}));
    }
    // Opening again migrates nothing and keeps what is stored.
    {
        // A second open at the present version must neither migrate the file nor lose the event
        // stored in it.
        cHistoryStore store;
        QVERIFY(store.open(created));
        QVERIFY(store.recordEvent({at(1), QStringLiteral("start"), 500}));
    }
    cHistoryStore again;
    QVERIFY(again.open(created));
    cRawConnection raw(created);
    QCOMPARE(raw.value(QStringLiteral("SELECT balance FROM events")).toInt(), 500);
}

void tst_historystore::handAndEventsKeepTheirMeanings()
{
    const QString path = file(QStringLiteral("h.sqlite3"));
    cHistoryStore store;
    QVERIFY(store.open(path));
    QVERIFY(store.recordEvent({at(0), QStringLiteral("start"), 1000}));

    // Deuces and Joker: a natural deuce stays "2s" whatever the deuces play
    // as, the joker is "15j"; held cards keep their place in the final hand.
    cPlayedHand wild;
    wild.playedAt = at(1);
    wild.gameCode = constants::kDeucesAndJoker;
    wild.bet = 5;
    // Stored as natural names: the deuce stays "2s" and the joker "15j", whatever they played as.
    wild.dealt = {pos(2, 's'), pos(15, 'j'), pos(9, 'h'), pos(1, 'd'), pos(13, 'c')};
    wild.held = {true, true, false, false, false};
    wild.final = {pos(2, 's'), pos(15, 'j'), pos(9, 'd'), pos(4, 'c'), pos(9, 's')};
    wild.result = QStringLiteral("Three of a Kind");
    wild.payout = 5;
    wild.balance = 1000;
    // recordHand gives the new row id, or an empty optional on failure.
    const std::optional<qint64> first = store.recordHand(wild);
    QVERIFY(first);

    // Double Joker Poker with the second joker, a hand that pays nothing.
    cPlayedHand jokers = wild;
    jokers.playedAt = at(2);
    jokers.gameCode = constants::kDoubleJokerPoker;
    jokers.bet = 1;
    jokers.dealt = {pos(16, 'j'), pos(3, 's'), pos(5, 'h'), pos(7, 'd'), pos(11, 'c')};
    jokers.held = {false, false, false, false, false};
    jokers.final = {pos(4, 'h'), pos(6, 's'), pos(8, 'c'), pos(10, 'h'), pos(12, 'd')};
    jokers.result = QString();
    jokers.payout = 0;
    jokers.balance = 999;
    // Comparing optionals requires the second id to be set and greater than the first, so ids rise
    // in the order hands are recorded.
    QVERIFY(store.recordHand(jokers) > first);
    QVERIFY(store.recordEvent({at(3), QStringLiteral("reset"), 10000}));
    QVERIFY(store.recordEvent({at(4), QStringLiteral("cash-out"), 10000}));

    cRawConnection raw(path);
    const auto hands = raw.rows(QStringLiteral(
        "SELECT played_at, game, bet, dealt, held, final, result, payout, balance, best_held, ev_held, ev_best"
        " FROM hands ORDER BY id"));
    QCOMPARE(hands.size(), std::size_t{2});
    const QStringList firstRow{at(1), "Deuces and Joker", "5", "2s 15j 9h 1d 13c", "11000", "2s 15j 9d 4c 9s",
                               "Three of a Kind", "5", "1000"};
    const QStringList secondRow{at(2), "Double Joker Poker", "1", "16j 3s 5h 7d 11c", "00000", "4h 6s 8c 10h 12d",
                                "", "0", "999"};
    for (std::size_t r = 0; r < 2; ++r) {
        const QStringList& expected = r == 0 ? firstRow : secondRow;
        for (int c = 0; c < expected.size(); ++c)
            QCOMPARE(hands[r][static_cast<std::size_t>(c)].toString(), expected[c]);
        // The result is text even when empty, never NULL; the hold values come later.
        QVERIFY(!hands[r][6].isNull());
        // Columns 9 to 11 are best_held, ev_held and ev_best; only recordAdvice fills them.
        for (int c = 9; c < 12; ++c)
            QVERIFY(hands[r][static_cast<std::size_t>(c)].isNull());
    }
    // typeof checks the storage class, so numbers stored as text would fail here.
    QCOMPARE(raw.value(QStringLiteral("SELECT typeof(bet) || typeof(payout) || typeof(balance) FROM hands LIMIT 1"))
                 .toString(),
             QStringLiteral("integerintegerinteger"));
    const auto events = raw.rows(QStringLiteral("SELECT at, kind, balance FROM events ORDER BY id"));
    QCOMPARE(events.size(), std::size_t{3});
    QCOMPARE(events[0][1].toString(), QStringLiteral("start"));
    QCOMPARE(events[0][2].toInt(), 1000);
    QCOMPARE(events[1][1].toString(), QStringLiteral("reset"));
    QCOMPARE(events[2][1].toString(), QStringLiteral("cash-out"));
    QCOMPARE(events[2][0].toString(), at(4));
}

void tst_historystore::holdValuesArriveLater()
{
    const QString path = file(QStringLiteral("h.sqlite3"));
    cHistoryStore store;
    QVERIFY(store.open(path));
    const auto id = store.recordHand(jacksHand(at(1), 2, {0, 1, 2, 3, 4}, "10000", {0, 11, 22, 33, 40}, QString(), 0, 98));
    QVERIFY(id);
    // recordAdvice adds the advice values to a hand that is already stored, found by its id.
    QVERIFY(store.recordAdvice(*id, {false, true, true, false, true}, 0.25, 0.75));
    cRawConnection raw(path);
    const auto row = raw.rows(QStringLiteral("SELECT best_held, ev_held, ev_best FROM hands WHERE id = ?"), {*id});
    QCOMPARE(row[0][0].toString(), QStringLiteral("01101"));
    QCOMPARE(row[0][1].toDouble(), 0.25);
    QCOMPARE(row[0][2].toDouble(), 0.75);
    // The totals now count the hold's cost: (0.75 - 0.25) x 2 credits.
    const auto totals = raw.rows(QStringLiteral("SELECT analysed, cost FROM game_totals"));
    QCOMPARE(totals[0][0].toInt(), 1);
    QCOMPARE(totals[0][1].toDouble(), 1.0);
}

void tst_historystore::runningTotalsFollowTheHands()
{
    const QString path = file(QStringLiteral("h.sqlite3"));
    {
        cHistoryStore store;
        QVERIFY(store.open(path));
        // Seven hands, ids 1 to 7. Even i is Bonus Poker and odd i Jacks or Better, bets run 1 to
        // 5 and then again, and the payout equals i.
        const QStringList results{"", "Jacks or Better", "", "Two Pair", "Jacks or Better", "", "Flush"};
        for (int i = 0; i < results.size(); ++i) {
            cPlayedHand h = jacksHand(at(i), static_cast<std::int16_t>(1 + i % 5), {0, 1, 2, 3, 4}, "00000",
                                      {5, 6, 7, 8, 9}, results[i], static_cast<std::int16_t>(i), 100);
            h.gameCode = i % 2 ? constants::kJacksOrBetter : constants::kBonusPoker;
            const auto id = store.recordHand(h);
            QVERIFY(id);
            if (i % 3 == 0)
                QVERIFY(store.recordAdvice(*id, {}, 0.5, 0.5 + 0.125 * i));
        }
    }
    cRawConnection raw(path);
    // Edits made with sqlite3 keep the totals right too.
    QVERIFY(raw.exec(QStringLiteral("DELETE FROM hands WHERE id = 2")));
    QVERIFY(raw.exec(QStringLiteral("UPDATE hands SET game = 'Jacks or Better', result = 'Flush' WHERE id = 3")));
    QVERIFY(raw.exec(QStringLiteral("UPDATE hands SET ev_best = NULL WHERE id = 4")));
    // Both queries give one row per game with the same columns. Cost is rounded to 9 places so
    // that the order of the float additions does not matter. count(... OR NULL) counts only the
    // hands that have both advice values.
    const QString fromTotals = QStringLiteral(
        "SELECT game, hands, bet, won, analysed, round(cost, 9) FROM game_totals ORDER BY game");
    const QString fromHands = QStringLiteral(
        "SELECT game, count(*), sum(bet), sum(payout), count(ev_best IS NOT NULL AND ev_held IS NOT NULL OR NULL),"
        " round(coalesce(sum((ev_best - ev_held) * bet), 0), 9) FROM hands GROUP BY game ORDER BY game");
    QCOMPARE(raw.rows(fromTotals), raw.rows(fromHands));
    QCOMPARE(raw.rows(QStringLiteral("SELECT game, result, hands FROM result_totals ORDER BY 1, 2")),
             raw.rows(QStringLiteral("SELECT game, result, count(*) FROM hands GROUP BY 1, 2 ORDER BY 1, 2")));
    // A game with no hand left has no totals row.
    QVERIFY(raw.exec(QStringLiteral("DELETE FROM hands WHERE game = 'Bonus Poker'")));
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM game_totals WHERE game = 'Bonus Poker'")).toInt(), 0);
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM result_totals WHERE game = 'Bonus Poker'")).toInt(), 0);
}

void tst_historystore::damagedFilesAreLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("failure");
    // Each row gives how the file is made and the failure open must report.
    QTest::newRow("not a database") << "garbage" << int(Failure::Damaged);
    QTest::newRow("header only") << "header" << int(Failure::Damaged);
    QTest::newRow("schema page overwritten") << "schema" << int(Failure::Damaged);
    // The schema reads as the game's; one page of the hands does not.
    QTest::newRow("version 1, a page of hands overwritten") << "version 1 page" << int(Failure::Damaged);
    QTest::newRow("this version, a page of hands overwritten") << "page" << int(Failure::Damaged);
    QTest::newRow("another program's database") << "foreign" << int(Failure::Foreign);
    QTest::newRow("a table missing") << "missing" << int(Failure::Foreign);
    // A user_version above the store's own.
    QTest::newRow("from a newer version") << "newer" << int(Failure::NewerVersion);
}

void tst_historystore::damagedFilesAreLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(int, failure);
    const QString path = file(QStringLiteral("history.sqlite3"));
    // 8192 bytes of a fixed pattern, with no SQLite header.
    if (kind == QLatin1String("garbage")) {
        QByteArray bytes;
        for (int i = 0; i < 8192; ++i)
            bytes.append(static_cast<char>((i * 7919) % 251));
        QVERIFY(writeFile(path, bytes));
    } else if (kind == QLatin1String("header")) {
        // The 16-byte SQLite header string followed by 40 bytes of 0xFF: a header that cannot be
        // read.
        QVERIFY(writeFile(path, QByteArray("SQLite format 3\0", 16) + QByteArray(40, '\xff')));
    } else if (kind == QLatin1String("schema")) {
        makeHistory(path);
        QByteArray bytes = fileBytes(path);
        // Bytes 100 and up of the first 4096 are overwritten. The 100-byte file header stays, but
        // page 1's content, where the schema is, does not.
        for (int i = 100; i < 4096 && i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(0xA5 ^ i);
        QVERIFY(writeFile(path, bytes));
    } else if (kind == QLatin1String("version 1 page")) {
        // A history as the first version of the game left it (rollback
        // journal), with enough hands for several pages.
        {
            cRawConnection raw(path);
            // migration(0) holds the statements that take an empty file to version 1.
            for (const QString& s : cHistorySchema::migration(0))
                QVERIFY2(raw.exec(s), qPrintable(s));
            QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = 1")));
            // Sixty hands, so the table spans several pages and overwriting its root page leaves
            // the other pages as they were.
            for (int i = 0; i < 60; ++i) {
                QVERIFY(raw.exec(QStringLiteral(
                    "INSERT INTO hands(played_at, game, bet, dealt, held, final, result, payout, balance) VALUES "
                    "('2026-12-13T10:00:00.000000Z', 'Jacks or Better', 5, '3s 5h 7d 9c Ks', '00001', "
                    "'4s 6h 8d 10c Ks', '', 0, %1)").arg(1000 - 5 * i)));
            }
        }
        QVERIFY(overwritePage(path, QStringLiteral("hands")));
    } else if (kind == QLatin1String("page")) {
        makeHistory(path);
        QVERIFY(overwritePage(path, QStringLiteral("hands")));
    } else if (kind == QLatin1String("foreign")) {
        cRawConnection raw(path);
        QVERIFY(raw.exec(QStringLiteral("CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT)")));
        QVERIFY(raw.exec(QStringLiteral("INSERT INTO notes(text) VALUES ('keep me')")));
    } else if (kind == QLatin1String("missing")) {
        makeHistory(path);
        cRawConnection raw(path);
        QVERIFY(raw.exec(QStringLiteral("DROP TABLE result_totals")));
        // The checkpoint moves the change from the write-ahead log into the main file before the
        // log is deleted below.
        QVERIFY(raw.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
    } else if (kind == QLatin1String("newer")) {
        makeHistory(path);
        cRawConnection raw(path);
        QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = 99")));
        QVERIFY(raw.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
    }
    // With no log or shared memory left beside it, before holds the file's whole state.
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    const QByteArray before = fileBytes(path);
    QVERIFY(!before.isEmpty());

    cHistoryStore store;
    // Every call must fail without writing. After close, the bytes are compared, and no journal,
    // shared-memory file or write-ahead log with content may have appeared.
    QVERIFY(!store.open(path));
    QCOMPARE(int(store.failure()), failure);
    QVERIFY(!store.isOn());
    QVERIFY(store.offReason().startsWith(QStringLiteral("History is off: ")));
    QVERIFY(!store.recordHand(jacksHand(at(9), 1, {0, 1, 2, 3, 4}, "00000", {0, 1, 2, 3, 4}, QString(), 0, 1)));
    QVERIFY(!store.recordEvent({at(9), QStringLiteral("reset"), 1}));
    QVERIFY(!store.clear());
    store.close();
    QCOMPARE(fileBytes(path), before);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")) || fileBytes(path + QStringLiteral("-wal")).isEmpty());
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-shm")));
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
}

void tst_historystore::notAFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("suffix");  // where the odd thing stands: the history, a journal or the lock
    QTest::newRow("a folder") << "folder" << "";
    QTest::newRow("a named pipe") << "pipe" << "";
    QTest::newRow("a link to a device") << "device" << "";
    QTest::newRow("a named pipe as its write-ahead log") << "pipe" << "-wal";
    QTest::newRow("a named pipe as its rollback journal") << "pipe" << "-journal";
    QTest::newRow("a named pipe as its lock") << "pipe" << ".lock";
}

void tst_historystore::notAFileIsLeftAlone()
{
    // Only regular files are opened: a named pipe would keep SQLite (or the
    // lock) waiting for ever, a device would be read as a database. The
    // store turns off at once and says why; the thing is left where it is.
    QFETCH(QString, kind);
    QFETCH(QString, suffix);
    // A subfolder of its own, so the listing below holds only the history and what the test puts
    // beside it.
    const QString path = file(QStringLiteral("Quintara/history.sqlite3"));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // For the journal and lock rows, a real history exists and only the path beside it is odd.
    if (!suffix.isEmpty())
        makeHistory(path);
    const QString odd = path + suffix;
    // A folder, a named pipe, or a link to /dev/zero standing where the file is looked for.
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(odd));
    else if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(odd).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), odd));
    // Only the journal and lock rows have a history whose bytes can be compared.
    const QByteArray before = suffix.isEmpty() ? QByteArray() : fileBytes(path);
    // The whole listing, hidden and system entries included, must be the same once the store has
    // failed.
    const QStringList filesBefore = QFileInfo(path).absoluteDir().entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);

    cHistoryStore store;
    QVERIFY(!store.open(path));
    QCOMPARE(store.failure(), Failure::NotAFile);
    QCOMPARE(store.offReason(), QStringLiteral("History is off: a folder, pipe or device stands where the history "
                                               "file should be (it is left as it is)."));
    // The detail must end with the odd path, so it names the entry that is in the way.
    QVERIFY2(store.failureDetail().endsWith(odd), qPrintable(store.failureDetail()));
    QVERIFY(!store.recordEvent({at(9), QStringLiteral("start"), 1}));
    store.close();

    // The Statistics window's reader does not open it either (SQLite
    // refuses a folder by itself).
    if (suffix != QLatin1String(".lock") && kind != QLatin1String("folder")) {
        QSqlDatabase db = cHistoryStore::openReadOnly(QStringLiteral("not-a-file"), path, false);
        QVERIFY(!db.isOpen());
        // The handle is released before removeDatabase, which otherwise warns that it is still in
        // use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("not-a-file"));
    }

    QCOMPARE(QFileInfo(path).absoluteDir().entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot), filesBefore);
    // lstat rather than stat, so a link is examined as a link and not as the device it points to.
    struct stat info {};
    QCOMPARE(::lstat(QFile::encodeName(odd).constData(), &info), 0);
    QVERIFY(kind == QLatin1String("folder") ? S_ISDIR(info.st_mode)
            : kind == QLatin1String("pipe") ? S_ISFIFO(info.st_mode)
                                            : S_ISLNK(info.st_mode));
    if (!suffix.isEmpty())
        QCOMPARE(fileBytes(path), before);
}

void tst_historystore::foreignHistoriesAreLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("wal");
    // Thirteen kinds, each with both journal modes: 26 rows.
    for (const char* kind : {"other column types", "the tables and indexes alone", "a trigger missing",
                             "a trigger of its own", "an index missing", "an index of its own", "an extra table",
                             "an extra column", "a constraint dropped", "a view added",
                             "the game's tables at version 0", "a negative version", "no tables"}) {
        QTest::addRow("%s, rollback journal", kind) << QString::fromLatin1(kind) << false;
        QTest::addRow("%s, WAL", kind) << QString::fromLatin1(kind) << true;
    }
}

void tst_historystore::foreignHistoriesAreLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(bool, wal);
    // The reference schema comes from a file in another folder, so the folder checked below holds
    // only the foreign file.
    const QStringList game = gameSchema(file(QStringLiteral("game/history.sqlite3")));
    QVERIFY(!game.isEmpty());
    const QDir folder(file(QStringLiteral("foreign")));
    QVERIFY(QDir().mkpath(folder.path()));
    const QString path = folder.filePath(QStringLiteral("history.sqlite3"));
    QVERIFY(makeForeignHistory(path, kind, game, wal));
    const QByteArray before = fileBytes(path);
    const QStringList filesBefore = folder.entryList(QDir::Files | QDir::Hidden);
    // Only the file itself: the connection that built it has closed, and no log or shared-memory
    // file is left.
    QCOMPARE(filesBefore, QStringList{QStringLiteral("history.sqlite3")});

    cHistoryStore store;
    QVERIFY(!store.open(path));
    QCOMPARE(store.failure(), Failure::Foreign);
    QCOMPARE(store.offReason(),
             QStringLiteral("History is off: the history file is not a Quintara history (it is left as it is)."));
    // Repeated writes after a failed open must all fail as well.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!store.recordHand(jacksHand(at(9 + i), 1, {0, 1, 2, 3, 4}, "11000", {0, 1, 5, 6, 7}, QString(), 0, 1)));
    store.close();
    // Byte for byte, the journal mode in the header included, and nothing
    // made beside it.
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), filesBefore);
}

void tst_historystore::handsKeepTheRoyalMeterTheyWerePlayedAt()
{
    // A history of version 4: its hands were played at the tables' own
    // royals, and stay so (NULL) once the file is brought up to date; a hand
    // at a meter keeps it, one without keeps NULL.
    const QString path = file(QStringLiteral("version-4.sqlite3"));
    {
        cRawConnection raw(path);
        // Migrations 0 to 3 take an empty file to version 4.
        for (int v = 0; v < 4; ++v) {
            for (const QString& s : cHistorySchema::migration(v))
                QVERIFY2(raw.exec(s), qPrintable(s));
        }
        QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = 4")));
        QVERIFY(raw.exec(QStringLiteral(
            "INSERT INTO hands(played_at, game, bet, dealt, held, final, result, payout, balance) VALUES "
            "('2026-12-13T10:00:00.000000Z', 'Jacks or Better', 5, '1s 2s 3s 4s 5s', '11111', '1s 2s 3s 4s 5s', "
            "'Straight Flush', 250, 345)")));
    }
    // Opening brings the version-4 file up to the present version.
    cHistoryStore store;
    QVERIFY2(store.open(path), qPrintable(store.failureDetail()));
    cPlayedHand royal = jacksHand(at(2), 5, {0, 1, 2, 3, 4}, "11111", {0, 1, 2, 3, 4}, QStringLiteral("Royal Flush"),
                                  8800, 9145);
    royal.payTable = QStringLiteral("8/5");
    royal.pays = QStringLiteral("1760,50,25,8,5,4,3,2,1");
    // 1760 is the royal's pay per credit here: 8800 / 5.
    royal.royalMeter = 1760;
    QVERIFY(store.recordHand(royal));
    QVERIFY(store.recordHand(jacksHand(at(3), 1, {0, 1, 2, 3, 4}, "00000", {5, 6, 7, 8, 9}, QString(), 0, 9144)));
    store.close();

    cRawConnection raw(path);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), cHistorySchema::kVersion);
    const auto hands = raw.rows(QStringLiteral("SELECT royal_meter, payout FROM hands ORDER BY id"));
    QCOMPARE(hands.size(), std::size_t{3});
    // The hand stored before the migration keeps a NULL meter.
    QVERIFY(hands[0][0].isNull());
    QCOMPARE(hands[1][0].toInt(), 1760);
    QCOMPARE(hands[1][1].toInt(), 8800);
    QVERIFY(hands[2][0].isNull());
}

void tst_historystore::versionOneHistoriesKeepWorking()
{
    // A history written before pay tables were recorded: its hands keep
    // their totals, count as played from the designed tables, and new
    // hands of other tables are counted apart, the win beyond the balance
    // kept with them.
    const QString path = file(QStringLiteral("version-1.sqlite3"));
    {
        cRawConnection raw(path);
        for (const QString& s : cHistorySchema::migration(0))
            QVERIFY2(raw.exec(s), qPrintable(s));
        QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = 1")));
        QVERIFY(raw.exec(QStringLiteral(
            "INSERT INTO hands(played_at, game, bet, dealt, held, final, result, payout, balance) VALUES "
            "('2026-12-13T10:00:00.000000Z', 'Jacks or Better', 5, '1s 2s 3s 4s 5s', '11111', '1s 2s 3s 4s 5s', "
            "'Straight Flush', 250, 345)")));
    }
    cHistoryStore store;
    QVERIFY2(store.open(path), qPrintable(store.failureDetail()));
    // The balance stops at 32767, the largest std::int16_t. paidBeyond holds the part of the win
    // that did not fit.
    cPlayedHand own = jacksHand(at(2), 5, {0, 1, 2, 3, 4}, "11111", {0, 1, 2, 3, 4}, QStringLiteral("Full House"), 0, 32767);
    own.payout = 50000;
    own.paidBeyond = 17578;
    own.payTable = QStringLiteral("Riverside");
    own.pays = QStringLiteral("800,50,25,10000,6,4,3,2,1");
    QVERIFY(store.recordHand(own));
    QVERIFY(store.recordHand(jacksHand(at(3), 1, {0, 1, 2, 3, 4}, "00000", {5, 6, 7, 8, 9}, QString(), 0, 32766)));
    store.close();

    cRawConnection raw(path);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), cHistorySchema::kVersion);
    const auto hands = raw.rows(QStringLiteral("SELECT pay_table, pays, payout, paid_beyond FROM hands ORDER BY id"));
    QCOMPARE(hands.size(), std::size_t{3});
    // The migrated hand gets an empty pay table and 0 paid beyond.
    QCOMPARE(hands[0][0].toString(), QString());
    QCOMPARE(hands[0][3].toInt(), 0);
    QCOMPARE(hands[1][0].toString(), QStringLiteral("Riverside"));
    QCOMPARE(hands[1][1].toString(), QStringLiteral("800,50,25,10000,6,4,3,2,1"));
    QCOMPARE(hands[1][2].toInt(), 50000);
    QCOMPARE(hands[1][3].toInt(), 17578);
    QStringList totals;
    for (const auto& row : raw.rows(QStringLiteral("SELECT game, hands, bet, won FROM game_totals ORDER BY game")))
        totals << QStringLiteral("%1: %2 %3 %4").arg(row[0].toString(), row[1].toString(), row[2].toString(),
                                                    row[3].toString());
    // The old hand and the new plain one share one row: 2 hands, bets 5 + 1, won 250 + 0. The
    // named table's hand is counted apart.
    QCOMPARE(totals, (QStringList{QStringLiteral("Jacks or Better: 2 6 250"),
                                  QStringLiteral("Jacks or Better (Riverside): 1 5 50000")}));
    QCOMPARE(raw.value(QStringLiteral("SELECT hands FROM result_totals WHERE game = 'Jacks or Better (Riverside)'"
                                      " AND result = 'Full House'"))
                 .toInt(),
             1);
    // A session's totals, summed from the hands, name the tables alike.
    QStringList session;
    // totalsOf takes ranges of ids, and {2, 3} covers the two new hands.
    for (const cGameTotals& t : cHistoryReader(raw.db()).totalsOf({{2, 3}}))
        session << QStringLiteral("%1: %2").arg(t.game).arg(static_cast<qint64>(t.hands));
    QCOMPARE(session, (QStringList{QStringLiteral("Jacks or Better: 1"), QStringLiteral("Jacks or Better (Riverside): 1")}));
    // Deleting a hand takes it off the totals of its own table.
    QVERIFY(raw.exec(QStringLiteral("DELETE FROM hands WHERE pay_table = 'Riverside'")));
    // Only the plain game's row is left, and the check below still finds the schema current after
    // the edit.
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM game_totals")).toInt(), 1);
    QCOMPARE(cHistorySchema::check(raw.db()).verdict, cHistorySchema::Verdict::Current);
}

void tst_historystore::dealKeepsItsHandsInPlaceAndItsLedger()
{
    const QString path = file(QStringLiteral("deals.sqlite3"));
    cHistoryStore store;
    QVERIFY(store.open(path));
    // Three hands at 2 credits from 100: the pair of the deal held, two hands improve.
    cPlayedDeal deal;
    deal.playedAt = at(5);
    deal.gameCode = constants::kJacksOrBetter;
    deal.bet = 2;
    deal.balanceBefore = 100;
    // won is 2 + 6, and the balance is 100 - 3 x 2 + 8 = 102.
    deal.won = 2 + 6;
    deal.paidBeyond = 0;
    deal.balance = 100 - 6 + 8;
    deal.hands = {jacksHand(QString(), 2, {0, 11, 22, 33, 40}, "11000", {0, 11, 23, 34, 41}, QString(), 0, deal.balance),
                  jacksHand(QString(), 2, {0, 11, 22, 33, 40}, "11000", {0, 11, 1, 2, 3}, QStringLiteral("Jacks or Better"), 2, deal.balance),
                  jacksHand(QString(), 2, {0, 11, 22, 33, 40}, "11000", {0, 11, 44, 45, 4}, QStringLiteral("Two Pair"), 6, deal.balance)};
    // recordDeal gives the id of the deal's first hand.
    const std::optional<qint64> main = store.recordDeal(deal);
    QVERIFY(main);
    QVERIFY(store.recordHand(jacksHand(at(6), 1, {0, 1, 2, 3, 4}, "00000", {5, 6, 7, 8, 9}, QString(), 0, deal.balance - 1)));
    store.close();

    cRawConnection raw(path);
    const auto hands = raw.rows(QStringLiteral("SELECT id, deal_id, deal_place, held, payout FROM hands ORDER BY id"));
    QCOMPARE(hands.size(), std::size_t{4});
    QCOMPARE(hands[0][0].toLongLong(), *main);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(hands[static_cast<std::size_t>(i)][2].toInt(), i + 1);
        QCOMPARE(hands[static_cast<std::size_t>(i)][1], hands[0][1]);
        QCOMPARE(hands[static_cast<std::size_t>(i)][3].toString(), QStringLiteral("11000"));
    }
    // A hand outside any deal has NULL in both deal columns.
    QVERIFY(hands[3][1].isNull() && hands[3][2].isNull());
    // The ledger of each deal: balance_before - hands x bet + won - paid_beyond must equal
    // balance, and won must equal the sum of the hands' payouts, so both differences are 0.
    const auto ledger = raw.rows(QStringLiteral(
        "SELECT d.balance_before - d.hands * d.bet + d.won - d.paid_beyond - d.balance, d.won - sum(h.payout),"
        " count(h.id) FROM deals d JOIN hands h ON h.deal_id = d.id GROUP BY d.id"));
    QCOMPARE(ledger.size(), std::size_t{1});
    QCOMPARE(ledger[0][0].toInt(), 0);
    QCOMPARE(ledger[0][1].toInt(), 0);
    QCOMPARE(ledger[0][2].toInt(), 3);
    // The running totals count every hand and every credit bet.
    QCOMPARE(raw.value(QStringLiteral("SELECT hands FROM game_totals")).toInt(), 4);
    // Three hands at 2 plus one at 1 give 7.
    QCOMPARE(raw.value(QStringLiteral("SELECT bet FROM game_totals")).toInt(), 7);
    // The statistics count the three hands of the deal as one deal, in the
    // all-time totals and in a session's alike.
    cHistoryReader reader(raw.db());
    // The range runs from the deal's first hand to the single hand, so the session covers
    // everything and must match all time.
    for (const auto& totals : {reader.allTimeTotals(), reader.totalsOf({{hands[0][0].toLongLong(), hands[3][0].toLongLong()}})}) {
        QCOMPARE(totals.size(), std::size_t{1});
        QCOMPARE(static_cast<qint64>(totals[0].hands), qint64{4});
        QCOMPARE(static_cast<qint64>(totals[0].deals), qint64{2});
    }
}

void tst_historystore::readmeSchemaIsTheGamesOwn()
{
    // The README's schema block, run as it stands, makes a file the game
    // takes as its history and records into.
    QFile readme(QStringLiteral(QUINTARA_README));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // The block starts at the first indented "CREATE TABLE hands(" line; the newline in front ties
    // the match to the start of a line.
    const qsizetype start = text.indexOf(QStringLiteral("\n    CREATE TABLE hands("));
    QVERIFY(start > 0);
    QString block;
    // Lines indented by four spaces belong to the block. The first other line, a blank one
    // included, ends it.
    for (const QString& line : text.mid(start + 1).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("    ")))
            break;
        block += line.mid(4) + QLatin1Char('\n');
    }
    // The counts must match, so no statement of the schema is missing from the text.
    const QStringList statements = cHistorySchema::split(block);
    QCOMPARE(statements.size(), cHistorySchema::statements().size());
    const QString path = file(QStringLiteral("from-readme.sqlite3"));
    {
        cRawConnection raw(path);
        for (const QString& s : statements)
            QVERIFY2(raw.exec(s), qPrintable(s));
        QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = %1").arg(cHistorySchema::kVersion)));
    }
    cHistoryStore store;
    QVERIFY2(store.open(path), qPrintable(store.failureDetail()));
    QVERIFY(store.recordHand(jacksHand(at(1), 2, {0, 1, 2, 3, 4}, "11000", {0, 1, 5, 6, 7}, QString(), 0, 98)));
    cRawConnection raw(path);
    // The hand's bet of 2 shows that the README's triggers keep the totals.
    QCOMPARE(raw.value(QStringLiteral("SELECT bet FROM game_totals")).toInt(), 2);
}

void tst_historystore::damageFoundWhileWritingStopsTheStore()
{
    // The first page is sound, the table pages behind it are not: the store
    // opens, and the first write finds the damage and turns it off.
    const QString path = file(QStringLiteral("history.sqlite3"));
    makeHistory(path);
    QByteArray bytes = fileBytes(path);
    // More than three 4096-byte pages, so there are table pages after the first.
    QVERIFY(bytes.size() > 3 * 4096);
    // Everything after the first 4096 bytes is overwritten.
    for (int i = 4096; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0x5A ^ (i % 253));
    QVERIFY(writeFile(path, bytes));

    cHistoryStore store;
    // open may already notice the damage or leave it to the first write; either way the failure
    // must be Damaged.
    if (store.open(path)) {
        QVERIFY(!store.recordHand(jacksHand(at(9), 1, {0, 1, 2, 3, 4}, "00000", {0, 1, 2, 3, 4}, QString(), 0, 1)));
        QVERIFY(!store.isOn());
    }
    QCOMPARE(store.failure(), Failure::Damaged);
    store.close();
    // The store must not have written over the damaged file.
    QCOMPARE(fileBytes(path), bytes);
}

void tst_historystore::anotherCopyHoldsTheHistory()
{
    const QString path = file(QStringLiteral("history.sqlite3"));
    cHistoryStore first;
    QVERIFY(first.open(path));
    QVERIFY(first.recordEvent({at(0), QStringLiteral("start"), 100}));
    const QByteArray before = fileBytes(path);
    // While the first store is open, the event is in its write-ahead log, so both files are
    // snapshotted.
    const QByteArray walBefore = fileBytes(path + QStringLiteral("-wal"));

    cHistoryStore second;
    // The second store must refuse and leave both files exactly as they were.
    QVERIFY(!second.open(path));
    QCOMPARE(second.failure(), Failure::InUse);
    QCOMPARE(second.offReason(), QStringLiteral("History is off: another copy of Quintara is recording it."));
    second.close();
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(fileBytes(path + QStringLiteral("-wal")), walBefore);

    // The first copy records on; once it has closed, the history is free again.
    QVERIFY(first.recordEvent({at(1), QStringLiteral("cash-out"), 100}));
    first.close();
    cHistoryStore third;
    QVERIFY(third.open(path));
    cRawConnection raw(path);
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM events")).toInt(), 2);
}

void tst_historystore::anotherProgramLocksTheFile()
{
    const QString path = file(QStringLiteral("history.sqlite3"));
    makeHistory(path);
    const QByteArray before = fileBytes(path);
    cRawConnection other(path);
    // The other connection holds an exclusive transaction for the whole attempt.
    QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));

    cHistoryStore store;
    QVERIFY(!store.open(path));
    // Locked is reported, and the file is unchanged after the rollback.
    QCOMPARE(store.failure(), Failure::Locked);
    store.close();
    QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    QCOMPARE(fileBytes(path), before);
}

void tst_historystore::readOnlyFile()
{
    if (geteuid() == 0)
        QSKIP("the superuser writes read-only files; run as another user (ctest does)");
    const QString path = file(QStringLiteral("history.sqlite3"));
    makeHistory(path);
    const QByteArray before = fileBytes(path);
    // Read permission only, for everyone.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    cHistoryStore store;
    QVERIFY(!store.open(path));
    QCOMPARE(store.failure(), Failure::ReadOnly);
    store.close();
    QCOMPARE(fileBytes(path), before);

    // A folder that cannot be written either.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
    cHistoryStore inFolder;
    QVERIFY(!inFolder.open(path));
    QCOMPARE(inFolder.failure(), Failure::ReadOnly);
    inFolder.close();
    // Write permission comes back so that the temporary folder can be removed after the test.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(fileBytes(path), before);
}

void tst_historystore::fullDisk()
{
    const QString path = file(QStringLiteral("history.sqlite3"));
    int stored = 0;
    {
        cHistoryStore store;
        QVERIFY(store.open(path));
        // Once limitToPresentSize is set, the test expects the store to turn off with Full within
        // 5000 hands.
        QVERIFY(store.limitToPresentSize());
        // The loop stops as soon as the store turns off; stored counts only the hands whose
        // recordHand succeeded.
        for (int i = 0; i < 5000 && store.isOn(); ++i) {
            if (store.recordHand(jacksHand(at(i % 60), 1, {0, 1, 2, 3, 4}, "00000", {5, 6, 7, 8, 9}, QString(), 0,
                                           static_cast<std::int16_t>(i))))
                ++stored;
        }
        QVERIFY(!store.isOn());
        QCOMPARE(store.failure(), Failure::Full);
        QCOMPARE(store.offReason(), QStringLiteral("History is off: the disk is full."));
    }
    // What was stored before the disk filled up is all there and sound.
    QVERIFY(stored > 0);
    cRawConnection raw(path);
    // The file passes SQLite's own integrity check, and the hand count and the totals agree with
    // stored, so no hand was half written.
    QCOMPARE(raw.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM hands")).toInt(), stored);
    QCOMPARE(raw.value(QStringLiteral("SELECT hands FROM game_totals")).toInt(), stored);
}

void tst_historystore::clearEmptiesEverything()
{
    const QString path = file(QStringLiteral("history.sqlite3"));
    makeHistory(path);
    cHistoryStore store;
    QVERIFY(store.open(path));
    QVERIFY(store.clear());
    cRawConnection raw(path);
    // All four tables are empty, the running totals included.
    for (const char* table : {"hands", "events", "game_totals", "result_totals"})
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt(), 0);
    // The totals keep working after a clear, deletions included.
    const auto id = store.recordHand(jacksHand(at(5), 3, {0, 1, 2, 3, 4}, "00000", {5, 6, 7, 8, 9}, QString(), 0, 7));
    QVERIFY(id);
    QCOMPARE(raw.value(QStringLiteral("SELECT bet FROM game_totals")).toInt(), 3);
    // Deleting every hand leaves no totals row behind.
    QVERIFY(raw.exec(QStringLiteral("DELETE FROM hands")));
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM game_totals")).toInt(), 0);
}

void tst_historystore::doubleUpsCountInTheTotals_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("made now") << "now";
    QTest::newRow("version 3, brought up to date") << "migrated";
    QTest::newRow("version 3, read as it stands") << "as it stands";
}

void tst_historystore::doubleUpsCountInTheTotals()
{
    // What the balance got counts as won: a win doubled twice four times, a
    // lost double-up nothing, an equal card the win itself; a deal's
    // double-up stakes the deal's wins. The same figures from a file of
    // version 3, brought up to date or read as it stands.
    QFETCH(QString, file);
    const QString made = this->file(QStringLiteral("made.sqlite3"));
    {
        cHistoryStore store;
        QVERIFY(store.open(made));
        makeDoubledHistory(store);
    }
    QString path = made;
    // For the version-3 rows, the records made above are copied into a file built by migrations 0
    // to 2.
    if (file != QLatin1String("now")) {
        // The same records in a file of version 3, its totals kept by its own triggers.
        path = this->file(QStringLiteral("version-3.sqlite3"));
        cRawConnection raw(path);
        for (int v = 0; v < 3; ++v) {
            for (const QString& statement : cHistorySchema::migration(v))
                QVERIFY2(raw.exec(statement), qPrintable(statement));
        }
        QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = 3")));
        // ATTACH lets one INSERT ... SELECT copy each table from the made file. The path is put
        // into the SQL as text.
        QVERIFY(raw.exec(QStringLiteral("ATTACH DATABASE '%1' AS made").arg(made)));
        // double_ups refers to hands by id and hands to deals, so each table is copied after the
        // ones it refers to.
        for (const char* table : {"events", "deals", "hands", "double_ups"}) {
            // The columns version 3 has, of the records the present version made.
            QStringList columns;
            // Only the columns that version 3 has are copied; later columns of the made file stay
            // behind.
            for (const auto& c : raw.rows(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(QLatin1String(table))))
                columns << c[0].toString();
            QVERIFY(raw.exec(QStringLiteral("INSERT INTO main.%1(%2) SELECT %2 FROM made.%1")
                                 .arg(QLatin1String(table), columns.join(QStringLiteral(", ")))));
        }
        QVERIFY(raw.exec(QStringLiteral("DETACH DATABASE made")));
        // The version-3 triggers sum the pay-table wins, 33 + 50 = 83, without the double-ups.
        QCOMPARE(raw.value(QStringLiteral("SELECT sum(won) FROM game_totals")).toInt(), 83);
    }
    std::unique_ptr<cHistoryStore> store;
    std::unique_ptr<cRawConnection> raw;
    QSqlDatabase db;
    if (file == QLatin1String("as it stands")) {
        // Opened raw and read-only, the file stays at version 3, and the reader must get the same
        // figures from the older schema.
        raw = std::make_unique<cRawConnection>(path, true);
        db = raw->db();
        QCOMPARE(cHistorySchema::check(db).verdict, cHistorySchema::Verdict::Older);
    } else {
        store = std::make_unique<cHistoryStore>();
        QVERIFY2(store->open(path), qPrintable(store->failureDetail()));
        db = store->database();
        QCOMPARE(cHistorySchema::check(db).verdict, cHistorySchema::Verdict::Current);
    }

    cHistoryReader reader(db);
    // With no ranges, the report still gives the last hand's id: seven hands, ids 1 to 7, three of
    // them the deal's.
    const qint64 last = reader.report({}).lastHand;
    QCOMPARE(last, qint64{7});
    // The range from 1 to last covers every hand, so the session's totals must equal all time.
    for (const auto& totals : {reader.allTimeTotals(), reader.totalsOf({{1, last}})}) {
        QVERIFY2(reader.error().isEmpty(), qPrintable(reader.error()));
        QCOMPARE(totals.size(), std::size_t{2});
        const cGameTotals& jacks = totals[0];
        QCOMPARE(jacks.game, QStringLiteral("Jacks or Better"));
        QCOMPARE(static_cast<qint64>(jacks.hands), qint64{6});
        QCOMPARE(static_cast<qint64>(jacks.deals), qint64{4});
        QCOMPARE(static_cast<qint64>(jacks.bet), qint64{18});
        QCOMPARE(static_cast<qint64>(jacks.won), qint64{33});
        // doubled is what the rounds added: (40 - 10) + (0 - 15) + (5 - 5) + (6 - 3) = 18.
        QCOMPARE(static_cast<qint64>(jacks.doubled), qint64{30 - 15 + 0 + 3});
        const cGameTotals& own = totals[1];
        QCOMPARE(own.game, QStringLiteral("Jacks or Better (Riverside)"));
        QCOMPARE(static_cast<qint64>(own.won), qint64{50});
        QCOMPARE(static_cast<qint64>(own.doubled), qint64{50});

        // The figures: credits won as the balance got them, and the return of those.
        const auto rows = cStatisticsSummary::rows(totals, {});
        // Row 0 is Jacks or Better, where 33 + 18 = 51 reached the balance out of 18 bet. Row 2,
        // all games, adds the named table: 51 + 100 = 151 won and 18 + 50 = 68 doubled.
        QCOMPARE(rows.size(), std::size_t{3});
        QCOMPARE(static_cast<qint64>(rows[0].won), qint64{51});
        QCOMPARE(*rows[0].returnPercent, 100.0 * 51 / 18);
        QCOMPARE(static_cast<qint64>(rows[2].won), qint64{151});
        QCOMPARE(static_cast<qint64>(rows[2].doubled), qint64{68});
    }
    // The balance follows the double-ups: it is stored after them.
    const std::vector<cBalancePoint> balance = reader.balanceSeries(100);
    // The balances are those stored with each hand, after its double-ups: 135 first, 228 last.
    QCOMPARE(balance.front().balance, qint64{135});
    QCOMPARE(balance.back().balance, qint64{228});
    // The raw read-only case stops here; the edits below need the file the store opened.
    if (!store)
        return;

    // A hand deleted takes its double-up off the totals, and its rounds with it.
    {
        cRawConnection edit(path);
        // Deleting hand 1 takes off its won 10 and doubled 30: 33 - 10 = 23 and 18 - 30 = -12. Its
        // rounds go with it.
        QVERIFY(edit.exec(QStringLiteral("DELETE FROM hands WHERE id = 1")));
        QCOMPARE(edit.value(QStringLiteral("SELECT won FROM game_totals WHERE game = 'Jacks or Better'")).toInt(), 23);
        QCOMPARE(edit.value(QStringLiteral("SELECT doubled FROM game_totals WHERE game = 'Jacks or Better'")).toInt(), -12);
        QCOMPARE(edit.value(QStringLiteral("SELECT count(*) FROM double_ups WHERE hand_id = 1")).toInt(), 0);
        // A round changed or deleted by hand moves the totals too.
        QVERIFY(edit.exec(QStringLiteral("UPDATE double_ups SET stake_after = 30 WHERE hand_id = 2")));
        // Hand 2's round now ends at 30 from a stake of 15. Its part of doubled goes from -15 to
        // +15, so -12 + 30 = 18.
        QCOMPARE(edit.value(QStringLiteral("SELECT doubled FROM game_totals WHERE game = 'Jacks or Better'")).toInt(), 18);
        // Deleting that round takes off its +15: 18 - 15 = 3.
        QVERIFY(edit.exec(QStringLiteral("DELETE FROM double_ups WHERE hand_id = 2")));
        QCOMPARE(edit.value(QStringLiteral("SELECT doubled FROM game_totals WHERE game = 'Jacks or Better'")).toInt(), 3);
        // A hand moved to another table takes its double-up along.
        QVERIFY(edit.exec(QStringLiteral("UPDATE hands SET pay_table = '' WHERE pay_table = 'Riverside'")));
        // With an empty pay table, the hand joins the plain game: 3 + 50 = 53. The named game's
        // row goes, leaving one.
        QCOMPARE(edit.value(QStringLiteral("SELECT doubled FROM game_totals WHERE game = 'Jacks or Better'")).toInt(), 53);
        QCOMPARE(edit.value(QStringLiteral("SELECT count(*) FROM game_totals")).toInt(), 1);
    }
    QCOMPARE(cHistorySchema::check(db).verdict, cHistorySchema::Verdict::Current);
    // Clearing leaves no round behind to count for a hand given the same id.
    QVERIFY(store->clear());
    // After clear, a new hand may get id 1 again; it must not pick up old rounds or deals.
    QVERIFY(store->recordHand(jacksHand(at(9), 1, {0, 1, 2, 3, 4}, "00000", {5, 6, 7, 8, 9}, QString(), 0, 99)));
    cRawConnection after(path);
    QCOMPARE(after.value(QStringLiteral("SELECT count(*) FROM double_ups")).toInt(), 0);
    QCOMPARE(after.value(QStringLiteral("SELECT count(*) FROM deals")).toInt(), 0);
    QCOMPARE(after.value(QStringLiteral("SELECT doubled FROM game_totals")).toInt(), 0);
}

void tst_historystore::csvExport()
{
    QCOMPARE(cHistoryExport::field(QStringLiteral("Full House")), QStringLiteral("Full House"));
    // A comma makes the field quoted, and inner quotes are doubled. A newline or a leading space
    // also makes it quoted.
    QCOMPARE(cHistoryExport::field(QStringLiteral("Four of a Kind - 2,3,4")),
             QStringLiteral("\"Four of a Kind - 2,3,4\""));
    QCOMPARE(cHistoryExport::field(QStringLiteral("say \"hi\"")), QStringLiteral("\"say \"\"hi\"\"\""));
    QCOMPARE(cHistoryExport::field(QStringLiteral("two\nlines")), QStringLiteral("\"two\nlines\""));
    QCOMPARE(cHistoryExport::field(QStringLiteral(" padded")), QStringLiteral("\" padded\""));
    QCOMPARE(cHistoryExport::field(QString()), QString());
    // Text a spreadsheet would run as a formula stays text.
    QCOMPARE(cHistoryExport::field(QStringLiteral("=HYPERLINK(\"http://x\")")),
             QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\")\""));
    // A leading =, +, -, @ or tab gets an apostrophe in front. Quoting is added on top when still
    // needed, as in the HYPERLINK case.
    QCOMPARE(cHistoryExport::field(QStringLiteral("+1")), QStringLiteral("'+1"));
    QCOMPARE(cHistoryExport::field(QStringLiteral("-2+3")), QStringLiteral("'-2+3"));
    QCOMPARE(cHistoryExport::field(QStringLiteral("@SUM(A1:A9)")), QStringLiteral("'@SUM(A1:A9)"));
    QCOMPARE(cHistoryExport::field(QStringLiteral("\t=1")), QStringLiteral("'\t=1"));
    // Only the first character counts: an '=' later in the text is kept as it is.
    QCOMPARE(cHistoryExport::field(QStringLiteral("a=b")), QStringLiteral("a=b"));
    // Text a spreadsheet would turn into a number or a date stays text.
    const struct {
        // number is whether readsAsNumber must say the text would turn into a number or a date.
        const char* text;
        bool number;
    } looks[] = {{"11000", true}, {"01001", true},  {"9/6", true},    {"20/7/5", true},  {"1,3", true},
                 {"12:30", true}, {"5 %", true},    {"1E5", true},    {"(12)", true},    {"800,50,25", true},
                 {"As Kh", false}, {"none", false}, {"Riverside", false}, {"Two Pair", false}, {"", false},
                 {"full pay", false}, {"4 aces", false}};
    // Holds, fractions, times, percentages, exponents, parentheses and pay lists read as numbers;
    // card lists and words do not.
    for (const auto& look : looks)
        QVERIFY2(cHistoryExport::readsAsNumber(QLatin1String(look.text)) == look.number, look.text);
    // Such text gets the apostrophe, and with a comma in it, it is quoted as well.
    QCOMPARE(cHistoryExport::field(QStringLiteral("01001")), QStringLiteral("'01001"));
    QCOMPARE(cHistoryExport::field(QStringLiteral("1,3")), QStringLiteral("\"'1,3\""));

    const QString path = file(QStringLiteral("history.sqlite3"));
    cHistoryStore store;
    QVERIFY(store.open(path));
    QVERIFY(store.recordEvent({at(0), QStringLiteral("start"), 100}));
    cPlayedHand h = jacksHand(at(1), 5, {pos(2, 's'), pos(2, 'h'), pos(3, 'd'), pos(4, 'c'), pos(9, 's')}, "11000",
                              {pos(2, 's'), pos(2, 'h'), pos(2, 'd'), pos(2, 'c'), pos(9, 'h')},
                              QStringLiteral("Four of a Kind - 2,3,4"), 200, 295);
    h.gameCode = constants::kBonusPoker;
    const auto id = store.recordHand(h);
    QVERIFY(store.recordAdvice(*id, {true, true, false, false, false}, 1.5, 1.5));
    QVERIFY(store.recordEvent({at(2), QStringLiteral("cash-out"), 295}));

    const QString csv = file(QStringLiteral("out.csv"));
    cHistoryExport exporter(store.database());
    QVERIFY2(exporter.write(csv), qPrintable(exporter.error()));
    QCOMPARE(exporter.rowsWritten(), 3);
    // The hand was paid from the designed table, whose pays it names.
    QStringList pays;
    // The expected pays come from the designed Bonus Poker table, since the hand named no table of
    // its own.
    for (const constants::PayRow& row : constants::designedGame(constants::kBonusPoker).payTable.rows())
        pays << QString::number(row.perCredit);
    // An event row fills the first 15 of the 31 header columns; sixteen more commas give the empty
    // rest.
    const QByteArray noMore(16, ',');
    // Rows end in CRLF. held and best_held carry the apostrophe, the result with commas is quoted,
    // and the pays get both.
    const QByteArray expected =
        "record,id,time,game,bet,dealt,held,final,result,payout,balance,best_held,ev_held,ev_best,event,"
        "pay_table,pays,deal_id,deal_place,paid_by_hand,dealt_cards,held_cards,final_cards,best_held_cards,"
        "double_up_rounds,double_up_stake,double_up_outcomes,double_up_dealer,double_up_picked,double_up_final,"
        "royal_meter\r\n"
        "event,1," + at(0).toUtf8() + ",,,,,,,,100,,,,start" + noMore + "\r\n"
        "hand,1," + at(1).toUtf8() + ",Bonus Poker,5,2s 2h 3d 4c 9s,'11000,2s 2h 2d 2c 9h,\"Four of a Kind - 2,3,4\","
        "200,295,'11000,1.5,1.5,,,\"'" + pays.join(QLatin1Char(',')).toUtf8() + "\",,,0,2s 2h 3d 4c 9s,2s 2h,"
        "2s 2h 2d 2c 9h,2s 2h,0,,,,,,\r\n"
        "event,2," + at(2).toUtf8() + ",,,,,,,,295,,,,cash-out" + noMore + "\r\n";
    QCOMPARE(fileBytes(csv), expected);

    // Text fields edited by another program to start like formulas come out
    // as text; numbers, a negative balance among them, stay numbers.
    {
        cRawConnection raw(path);
        // SQL doubles each single quote, so the stored game text begins with '='.
        QVERIFY(raw.exec(QStringLiteral("UPDATE hands SET game = '=cmd|'' /C calc''!A0', result = '+1',"
                                        " dealt = '-1+2', held = '@SUM(1)', balance = -3")));
        QVERIFY(raw.exec(QStringLiteral("UPDATE events SET kind = '-2' WHERE id = 1")));
    }
    cHistoryExport edited(store.database());
    QVERIFY2(edited.write(csv), qPrintable(edited.error()));
    const QList<QByteArray> lines = fileBytes(csv).split('\n');
    // split('\n') leaves the '\r' at the end of each line.
    QCOMPARE(lines[1], "event,1," + at(0).toUtf8() + ",,,,,,,,100,,,,'-2" + noMore + "\r");
    QVERIFY(lines[2].startsWith("hand,1," + at(1).toUtf8() + ",'=cmd|' /C calc'!A0,5,'-1+2,'@SUM(1),2s 2h 2d 2c 9h,'+1,"
                                "200,-3,'11000,1.5,1.5,"));
    // Cards that are no cards are written as they are, and hold nothing.
    const QStringList fields = parseCsv(lines[2] + '\n').value(0);
    // Adding '\n' gives back the CRLF without which parseCsv would drop the row.
    QCOMPARE(fields.size(), cHistoryExport::header().size());
    // Fields 20 to 23 are dealt_cards, held_cards, final_cards and best_held_cards. The edited
    // dealt text is copied as written and gives no held or best-held cards.
    QCOMPARE(fields.mid(20, 4), (QStringList{"'-1+2", "", "2s 2h 2d 2c 9h", ""}));

    // The royal meter a hand was played at, last; empty for a hand at the
    // table's own royal.
    cPlayedHand metered = jacksHand(at(3), 5, {pos(1, 's'), pos(13, 's'), pos(12, 's'), pos(11, 's'), pos(10, 's')},
                                    "11111", {pos(1, 's'), pos(13, 's'), pos(12, 's'), pos(11, 's'), pos(10, 's')},
                                    QStringLiteral("Royal Flush"), 8800, 9095);
    // The meter is set only on this hand; the earlier hands keep none.
    metered.royalMeter = 1760;
    QVERIFY(store.recordHand(metered));
    cHistoryExport meters(store.database());
    QVERIFY2(meters.write(csv), qPrintable(meters.error()));
    const QList<QStringList> rows = parseCsv(fileBytes(csv));
    // The header, two events and two hands.
    QCOMPARE(rows.size(), 1 + 4);
    QCOMPARE(rows[0].last(), QStringLiteral("royal_meter"));
    const struct {
        int row;
        const char* record;
        const char* meter;
    } meterRows[] = {{1, "event", ""}, {2, "hand", ""}, {3, "event", ""}, {4, "hand", "1760"}};
    // Every row has all the header's columns, and only the metered hand fills the last one.
    for (const auto& m : meterRows) {
        const QStringList& row = rows[m.row];
        QCOMPARE(row.size(), cHistoryExport::header().size());
        QCOMPARE(row.value(0), QLatin1String(m.record));
        QCOMPARE(row.last(), QLatin1String(m.meter));
    }
    // Column 8 is result.
    QCOMPARE(rows[4].value(8), QStringLiteral("Royal Flush"));

    // A file that cannot be written leaves no partial file behind, and says
    // why in plain words.
    cHistoryExport nowhere(store.database());
    // The folder does not exist; write must fail without making it.
    QVERIFY(!nowhere.write(file(QStringLiteral("no/such/folder/out.csv"))));
    QVERIFY(!nowhere.error().isEmpty());
    QCOMPARE(nowhere.problem(),
             QStringLiteral("The file cannot be made there: its folder is missing or cannot be written."));
    QVERIFY(!QFileInfo::exists(file(QStringLiteral("no/such/folder"))));
}

void tst_historystore::csvRowsFollowASession()
{
    // Each hand's row, read back, holds what a player needs to follow the
    // session: the table and its pays, the deal, what was paid by hand,
    // the cards as players write them and the double-up round by round.
    const QString path = file(QStringLiteral("history.sqlite3"));
    cHistoryStore store;
    QVERIFY(store.open(path));
    makeDoubledHistory(store);
    const QString csv = file(QStringLiteral("out.csv"));
    cHistoryExport exporter(store.database());
    QVERIFY2(exporter.write(csv), qPrintable(exporter.error()));
    const QList<QStringList> rows = parseCsv(fileBytes(csv));
    // The header, the start event and seven hands: three single ones, the three of the deal and
    // one at the named table.
    QCOMPARE(rows.size(), 1 + 1 + 7);
    const QStringList& header = rows[0];
    QCOMPARE(header, cHistoryExport::header());
    // The columns of the earlier exports keep their places.
    QCOMPARE(header.mid(0, 15), (QStringList{"record", "id", "time", "game", "bet", "dealt", "held", "final", "result",
                                             "payout", "balance", "best_held", "ev_held", "ev_best", "event"}));
    // Finds a hand's row by id, or an empty list, for which value() gives empty strings.
    const auto rowOf = [&](int id) {
        for (const QStringList& row : rows) {
            if (row.value(0) == QLatin1String("hand") && row.value(1) == QString::number(id))
                return row;
        }
        return QStringList{};
    };
    // QStringList::value gives an empty string for an index out of range, the -1 of a missing
    // header name included.
    const auto value = [&](const QStringList& row, const char* column) {
        return row.value(header.indexOf(QLatin1String(column)));
    };
    for (const QStringList& row : rows)
        QCOMPARE(row.size(), header.size());

    // Doubled twice: 10 became 40.
    const QStringList a = rowOf(1);
    // held gets the apostrophe because it reads as a number.
    QCOMPARE(value(a, "held"), QStringLiteral("'11100"));
    QCOMPARE(value(a, "dealt_cards"), QStringLiteral("As Kh Td 9c 2s"));
    QCOMPARE(value(a, "held_cards"), QStringLiteral("As Kh Td"));
    QCOMPARE(value(a, "final_cards"), QStringLiteral("As Kh Td Ah Kc"));
    QCOMPARE(value(a, "pay_table"), QString());
    QCOMPARE(value(a, "payout"), QStringLiteral("10"));
    QCOMPARE(value(a, "double_up_rounds"), QStringLiteral("2"));
    QCOMPARE(value(a, "double_up_stake"), QStringLiteral("10"));
    QCOMPARE(value(a, "double_up_outcomes"), QStringLiteral("higher higher"));
    // One card per round in players' writing: the dealer's card, then the card picked.
    QCOMPARE(value(a, "double_up_dealer"), QStringLiteral("9s Qh"));
    QCOMPARE(value(a, "double_up_picked"), QStringLiteral("Kd Ac"));
    QCOMPARE(value(a, "double_up_final"), QStringLiteral("40"));
    // The cards read back as the deck's own.
    const QStringList dealt = value(a, "dealt").split(QLatin1Char(' '));
    // dealt holds natural names and dealt_cards players' names; both must read back to the same
    // position.
    const QStringList written = value(a, "dealt_cards").split(QLatin1Char(' '));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(constants::readCard(written[i].toStdString()), constants::cardPosition(dealt[i].toStdString()));
    // Lost, and kept on an equal card.
    QCOMPARE(value(rowOf(2), "double_up_outcomes"), QStringLiteral("lower"));
    QCOMPARE(value(rowOf(2), "double_up_final"), QStringLiteral("0"));
    QCOMPARE(value(rowOf(3), "double_up_outcomes"), QStringLiteral("equal"));
    QCOMPARE(value(rowOf(3), "double_up_final"), QStringLiteral("5"));
    // The deal: three rows of one deal, its double-up on the main hand.
    for (int place = 1; place <= 3; ++place) {
        // Hands 4 to 6 are the deal, in place order.
        const QStringList hand = rowOf(3 + place);
        QCOMPARE(value(hand, "deal_id"), QStringLiteral("1"));
        QCOMPARE(value(hand, "deal_place"), QString::number(place));
        QCOMPARE(value(hand, "double_up_rounds"), place == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    QCOMPARE(value(rowOf(4), "double_up_stake"), QStringLiteral("3"));
    QCOMPARE(value(rowOf(4), "double_up_final"), QStringLiteral("6"));
    QCOMPARE(value(rowOf(1), "deal_id"), QString());
    // The player's own table, by name and pays, and what was paid by hand.
    const QStringList own = rowOf(7);
    QCOMPARE(value(own, "pay_table"), QStringLiteral("Riverside"));
    QCOMPARE(value(own, "pays"), QStringLiteral("'800,50,25,9,6,10,3,2,1"));
    QCOMPARE(value(own, "paid_by_hand"), QStringLiteral("7"));
    QCOMPARE(value(own, "double_up_final"), QStringLiteral("100"));
    // An event has nothing in the hands' columns.
    QCOMPARE(rows[1].value(0), QStringLiteral("event"));
    // Every column from 15 on is empty for an event row.
    QCOMPARE(rows[1].mid(15), QStringList(header.size() - 15, QString()));
}

void tst_historystore::statisticsOfAKnownHistory()
{
    const QString path = file(QStringLiteral("history.sqlite3"));
    cHistoryStore store;
    QVERIFY(store.open(path));
    QVERIFY(store.recordEvent({at(0), QStringLiteral("start"), 100}));
    struct Played {
        std::int32_t game;
        std::int16_t bet;
        const char* result;
        std::int16_t payout;
        std::int16_t balance;
        double evHeld, evBest;
    };
    // Two hands before the session, four in it, a reset between.
    const Played played[] = {
        {constants::kJacksOrBetter, 5, "", 0, 95, 0.40, 0.40},
        {constants::kJacksOrBetter, 5, "Jacks or Better", 5, 95, 0.50, 0.90},
        {constants::kJacksOrBetter, 1, "Two Pair", 2, 96, 1.00, 1.20},
        {constants::kDeucesWild, 5, "", 0, 91, 0.30, 0.80},
        {constants::kDeucesWild, 5, "Five of a Kind", 75, 161, 2.00, 2.00},
        {constants::kJacksOrBetter, 2, "", 0, 10, -1, -1},
    };
    // Seconds count up over events and hands alike, so the reset takes second 3 before the third
    // hand. Hand ids are 1 to 6 in recording order.
    int second = 1;
    for (const Played& p : played) {
        if (second == 3)
            QVERIFY(store.recordEvent({at(second++), QStringLiteral("reset"), 1000}));
        cPlayedHand h = jacksHand(at(second++), p.bet, {0, 1, 2, 3, 4}, "11000", {0, 1, 5, 6, 7},
                                  QString::fromLatin1(p.result), p.payout, p.balance);
        h.gameCode = p.game;
        const auto id = store.recordHand(h);
        QVERIFY(id);
        // The last hand has evHeld -1, so it gets no advice and stays out of analysed.
        if (p.evHeld >= 0)
            QVERIFY(store.recordAdvice(*id, {true, false, false, false, false}, p.evHeld, p.evBest));
    }
    QVERIFY(store.recordEvent({at(second++), QStringLiteral("cash-out"), 10}));

    // This copy's session: the hands from the third on (ids 3 to 6).
    cSessionHands session;
    // Ids are added out of order; ranges() merges them to 3 to 6.
    for (qint64 id : {4, 3, 6, 5})
        session.add(id);
    cHistoryReader reader(store.database());
    const cStatisticsReport r = reader.report(session.ranges());
    QVERIFY2(reader.error().isEmpty(), qPrintable(reader.error()));

    QCOMPARE(r.allTime.size(), std::size_t{2});
    const cGameTotals& deuces = r.allTime[0];
    const cGameTotals& jacks = r.allTime[1];
    QCOMPARE(deuces.game, QStringLiteral("Deuces Wild"));
    QCOMPARE(deuces.hands, 2);
    QCOMPARE(deuces.bet, 10);
    QCOMPARE(deuces.won, 75);
    // Deuces: (0.80 - 0.30) x 5 = 2.5 for the first hand, nothing for the second.
    QCOMPARE(deuces.cost, 2.5);
    QCOMPARE(jacks.hands, 4);
    QCOMPARE(jacks.bet, 13);
    QCOMPARE(jacks.won, 7);
    QCOMPARE(jacks.analysed, 3);
    // Jacks: bets 5 + 5 + 1 + 2 = 13 and wins 5 + 2 = 7. The cost is (0.90 - 0.50) x 5 + (1.20 -
    // 1.00) x 1, and the last hand has no advice, so 3 of 4 hands are analysed.
    QCOMPARE(jacks.cost, 0.4 * 5 + 0.2 * 1);

    QCOMPARE(r.session.size(), std::size_t{2});
    // The session holds ids 3 to 6. Jacks has hands 3 and 6 (bets 1 + 2, won 2, cost 0.2); Deuces
    // has hands 4 and 5.
    QCOMPARE(r.session[1].game, QStringLiteral("Jacks or Better"));
    QCOMPARE(r.session[1].hands, 2);
    QCOMPARE(r.session[1].bet, 3);
    QCOMPARE(r.session[1].won, 2);
    QVERIFY(qAbs(r.session[1].cost - 0.2) < 1e-12);
    QCOMPARE(r.session[0].hands, 2);

    // The empty result counts the two Jacks hands that paid nothing, hands 1 and 6.
    QCOMPARE(r.resultCounts.at(QStringLiteral("Jacks or Better")).at(QString()), 2);
    QCOMPARE(r.resultCounts.at(QStringLiteral("Jacks or Better")).at(QStringLiteral("Two Pair")), 1);
    QCOMPARE(r.resultCounts.at(QStringLiteral("Deuces Wild")).at(QStringLiteral("Five of a Kind")), 1);

    QCOMPARE(r.balance.size(), std::size_t{6});
    // Index 4 is hand 5, whose stored balance is 161.
    QCOMPARE(r.balance[4].balance, 161);
    QCOMPARE(r.lastHand, 6);
    // Events sit after the hand before them.
    QCOMPARE(r.marks.size(), std::size_t{3});
    // Start after hand 0, reset after hand 2, cash-out after hand 6.
    QCOMPARE(r.marks[0].afterHand, 0);
    QCOMPARE(r.marks[1].kind, QStringLiteral("reset"));
    QCOMPARE(r.marks[1].afterHand, 2);
    QCOMPARE(r.marks[2].afterHand, 6);

    // Dearest first: 0.5 x 5 (deuces), 0.4 x 5 (jacks), 0.2 x 1; holds that cost nothing stay out.
    QCOMPARE(r.journal.size(), std::size_t{3});
    QCOMPARE(r.journal[0].game, QStringLiteral("Deuces Wild"));
    QCOMPARE(r.journal[0].cost(), 2.5);
    QCOMPARE(r.journal[1].cost(), 2.0);
    QVERIFY(qAbs(r.journal[2].cost() - 0.2) < 1e-12);
    // Positions 0 to 4 read back as natural names 3s to 7s, and bestHeld is the advice's hold of
    // the first card.
    QCOMPARE(r.journal[0].dealt, (QStringList{"3s", "4s", "5s", "6s", "7s"}));
    QCOMPARE(r.journal[0].held, QStringLiteral("11000"));
    QCOMPARE(r.journal[0].bestHeld, QStringLiteral("10000"));
}

void tst_historystore::journalComesOffItsIndex()
{
    const QString path = file(QStringLiteral("history.sqlite3"));
    makeHistory(path);
    cRawConnection raw(path);
    // The same order as the journal: cost (the value gap times the bet) descending, then id. The
    // last column of each plan row is its detail text.
    const auto plan = raw.rows(QStringLiteral(
        "EXPLAIN QUERY PLAN SELECT id FROM hands WHERE ev_best > ev_held"
        " ORDER BY (ev_best - ev_held) * bet DESC, id DESC LIMIT 10"));
    QStringList details;
    for (const auto& row : plan)
        details << row.back().toString();
    // No sort of the whole table: the rows come in order off the index.
    QVERIFY2(details.join(' ').contains(QStringLiteral("hands_by_cost")), qPrintable(details.join(" | ")));
    // A TEMP B-TREE in the plan would mean a separate sort step.
    QVERIFY2(!details.join(' ').contains(QStringLiteral("TEMP B-TREE")), qPrintable(details.join(" | ")));
}

void tst_historystore::balanceSeriesIsThinnedEvenly()
{
    const QString path = file(QStringLiteral("history.sqlite3"));
    cHistoryStore store;
    QVERIFY(store.open(path));
    // Hand i gets balance i, so each point's balance must equal its hand id.
    for (int i = 1; i <= 1000; ++i)
        QVERIFY(store.recordHand(jacksHand(history::timestamp(1797157800000000LL + i), 1, {0, 1, 2, 3, 4}, "00000",
                                           {5, 6, 7, 8, 9}, QString(), 0, static_cast<std::int16_t>(i))));
    cHistoryReader reader(store.database());
    // 101 points over 1000 hands keep the first and last, with gaps of about 999 / 100, allowed
    // from 9 to 11.
    const auto points = reader.balanceSeries(101);
    QCOMPARE(points.size(), std::size_t{101});
    QCOMPARE(points.front().hand, 1);
    QCOMPARE(points.back().hand, 1000);
    for (std::size_t k = 1; k < points.size(); ++k) {
        const qint64 gap = points[k].hand - points[k - 1].hand;
        QVERIFY2(gap >= 9 && gap <= 11, qPrintable(QString::number(gap)));
        QCOMPARE(points[k].balance, points[k].hand);  // each point carries its own hand's balance
    }
    // Asking for more points than there are hands gives each hand once.
    QCOMPARE(reader.balanceSeries(5000).size(), std::size_t{1000});
}

void tst_historystore::summaryRows()
{
    // The fields in order are game, hands, bet, won, analysed and cost, as the figures below bear
    // out.
    const std::vector<cGameTotals> totals{
        {QStringLiteral("Jacks or Better"), 4, 200, 190, 4, 3.5},
        {QStringLiteral("Deuces Wild"), 2, 50, 100, 2, 1.0},
        {QStringLiteral("Tens or Better"), 0, 0, 0, 0, 0.0},
    };
    const std::map<QString, double> perfect{{QStringLiteral("Jacks or Better"), 0.99},
                                            {QStringLiteral("Deuces Wild"), 1.01}};
    const auto rows = cStatisticsSummary::rows(totals, perfect);
    // Games in the order of the selector row, none without hands, then all games.
    QCOMPARE(rows.size(), std::size_t{3});
    // Tens or Better has no hands, so it gets no row.
    QCOMPARE(rows[0].game, QStringLiteral("Jacks or Better"));
    QCOMPARE(rows[1].game, QStringLiteral("Deuces Wild"));
    // The return is won / bet x 100: 190 / 200 gives 95, and 100 / 50 gives 200.
    QCOMPARE(*rows[0].returnPercent, 95.0);
    QCOMPARE(*rows[1].returnPercent, 200.0);
    QCOMPARE(*rows[0].perfectPercent, 99.0);
    const auto& all = rows[2];
    QCOMPARE(all.game, cStatisticsSummary::kAllGames);
    QCOMPARE(all.hands, 6);
    QCOMPARE(all.bet, 250);
    QCOMPARE(all.won, 290);
    QCOMPARE(*all.returnPercent, 116.0);
    // The perfect-play total weighs each game's figure by its bet: (0.99 x 200 + 1.01 x 50) / 250.
    QVERIFY(qAbs(*all.perfectPercent - (0.99 * 200 + 1.01 * 50) / 250 * 100) < 1e-9);
    QCOMPARE(all.cost, 4.5);

    // Without a game's perfect-play figure the total has none either.
    const auto partial = cStatisticsSummary::rows(totals, {{QStringLiteral("Jacks or Better"), 0.99}});
    // When one game lacks the figure, the all-games row has none either.
    QVERIFY(partial[0].perfectPercent);
    QVERIFY(!partial[1].perfectPercent);
    QVERIFY(!partial[2].perfectPercent);
    // An empty history has a total row with nothing to divide.
    const auto none = cStatisticsSummary::rows({}, perfect);
    // Only the all-games row is left, and with bet 0 it has no return.
    QCOMPARE(none.size(), std::size_t{1});
    QVERIFY(!none[0].returnPercent);
}

void tst_historystore::absurdStoredValues()
{
    // Values no game can produce, written by another program: the totals
    // add up without wrapping round, and the balances stay within those a
    // player can have.
    const QString path = file(QStringLiteral("history.sqlite3"));
    makeHistory(path);
    {
        cRawConnection raw(path);
        // Hand 1 gets the largest 64-bit bet and payout; hand 2 becomes Deuces Wild with the
        // largest bet and balance.
        QVERIFY(raw.exec(QStringLiteral("UPDATE hands SET bet = 9223372036854775807, payout = 9223372036854775807"
                                        " WHERE id = 1")));
        QVERIFY(raw.exec(QStringLiteral("UPDATE hands SET game = 'Deuces Wild', bet = 9223372036854775807,"
                                        " balance = 9223372036854775807 WHERE id = 2")));
        // Stored as reals, the values go far beyond any 64-bit integer.
        QVERIFY(raw.exec(QStringLiteral("UPDATE hands SET bet = 1e300, balance = -1e300 WHERE id = 3")));
        // Every event's balance is set far above the int16 range.
        QVERIFY(raw.exec(QStringLiteral("UPDATE events SET balance = 1321730048")));
        // A hand with an id near the 64-bit minimum and empty card texts.
        QVERIFY(raw.exec(QStringLiteral("INSERT INTO hands(id, played_at, game, bet, dealt, held, final, result,"
                                        " payout, balance) VALUES (-9223372036854775807, 'x', 'Jacks or Better', 1,"
                                        " '', '', '', '', 0, 1)")));
    }
    cRawConnection raw(path, true);
    cHistoryReader reader(raw.db());
    cSessionHands session;
    for (qint64 id : {1, 2, 3})
        session.add(id);
    const cStatisticsReport r = reader.report(session.ranges(), 3);
    QVERIFY2(reader.error().isEmpty(), qPrintable(reader.error()));

    // cWideSum holds sums beyond 64 bits, so the bounds below are computed without wrapping.
    const cWideSum int64Max = std::numeric_limits<qint64>::max();
    for (const auto* totals : {&r.allTime, &r.session}) {
        const auto rows = cStatisticsSummary::rows(*totals, {});
        QCOMPARE(rows.size(), std::size_t{3});
        const auto& all = rows.back();
        // Two games with bets of 2^63 - 1 (1e300 counts as that): the sum
        // is above what 64 bits hold, not wrapped below zero.
        QVERIFY(all.bet >= 2 * int64Max);
        // Three bets at most near 2^63 - 1, plus the small ones.
        QVERIFY(all.bet <= 3 * int64Max + 10);
        QVERIFY(all.won >= int64Max);
        // won is about 2^63 against bets of two to three times that, so the return lies between 0
        // and 100.
        QVERIFY(all.returnPercent && *all.returnPercent > 0.0 && *all.returnPercent < 100.0);
        QCOMPARE(history::wholeNumberText(all.bet).size(), 20);
    }
    // 3 x (2^63 - 1) has 20 digits.
    QCOMPARE(history::wholeNumberText(3 * int64Max), QStringLiteral("27670116110564327421"));
    QCOMPARE(history::wholeNumberText(-int64Max - 1), QStringLiteral("-9223372036854775808"));
    QCOMPARE(history::wholeNumberText(0), QStringLiteral("0"));

    // The chart: ids spread over all 64 bits thinned without overflow, and
    // every balance within -32768..32767.
    QVERIFY(!r.balance.empty());
    // Balances are held to the int16 range, kLowestBalance to kHighestBalance.
    for (const cBalancePoint& p : r.balance) {
        QVERIFY2(p.balance >= kLowestBalance && p.balance <= kHighestBalance, qPrintable(QString::number(p.balance)));
    }
    // The negative id comes first, and hand 3's -1e300 balance is held at the lowest value.
    QCOMPARE(r.balance.front().hand, -9223372036854775807LL);
    QCOMPARE(r.balance.back().hand, 3);
    QCOMPARE(r.balance.back().balance, qint64{kLowestBalance});
    QCOMPARE(r.marks.size(), std::size_t{1});
    // The one start event's balance, above the range, is held at the highest value.
    for (const cBalanceMark& m : r.marks)
        QCOMPARE(m.balance, qint64{kHighestBalance});
}

void tst_historystore::sessionHands()
{
    // Ids as one copy stores them: runs of consecutive ids, whatever order
    // they come in, each kept once.
    cSessionHands hands;
    QVERIFY(hands.empty());
    // Ids arrive out of order, 7 twice.
    for (qint64 id : {5, 6, 7, 9, 8, 12, 3, 7, 11})
        hands.add(id);
    using Range = cSessionHands::Range;
    // The duplicate 7 counts once; 3, 5 to 9 and 11 to 12 are separate runs.
    QCOMPARE(hands.ranges(), (std::vector<Range>{{3, 3}, {5, 9}, {11, 12}}));
    hands.add(4);
    hands.add(10);
    // 4 and 10 fill the gaps and merge everything into 3 to 12.
    QCOMPARE(hands.ranges(), (std::vector<Range>{{3, 12}}));
    hands.add(std::numeric_limits<qint64>::max());
    hands.add(std::numeric_limits<qint64>::min());
    // The two extreme ids must become two more single-id ranges, making three.
    QCOMPARE(hands.ranges().size(), std::size_t{3});
    hands.clear();
    QVERIFY(hands.empty());
}

void tst_historystore::frequencies()
{
    const std::map<QString, qint64> counts{{QString(), 6}, {QStringLiteral("Jacks or Better"), 3},
                                           {QStringLiteral("Royal Flush"), 1}};
    // Observed is the count over all hands of the game, empty result included: 1 / 10 = 0.1 for
    // the royal, 3 / 10 for Jacks or Better.
    const auto rows = cStatisticsSummary::frequencies(QStringLiteral("Jacks or Better"), counts,
                                                      {{"Royal Flush", 0.000025}});
    QCOMPARE(rows.size(), std::size_t{9});  // every paying hand of the pay table
    QCOMPARE(rows.front().hand, QStringLiteral("Royal Flush"));
    QCOMPARE(rows.front().count, 1);
    QCOMPARE(*rows.front().observed, 0.1);
    QCOMPARE(*rows.front().perfect, 0.000025);
    QCOMPARE(rows.back().hand, QStringLiteral("Jacks or Better"));
    QCOMPARE(*rows.back().observed, 0.3);
    // Only hands given a perfect-play figure have one.
    QVERIFY(!rows.back().perfect);
    QCOMPARE(rows[4].count, 0);
    // A game not in the catalogue gives no rows.
    QVERIFY(cStatisticsSummary::frequencies(QStringLiteral("No Such Game"), counts, {}).empty());
}

void tst_historystore::gameFamiliesAreKeptUnderTheirOwnNames()
{
    // A family's name is a game of the history's, read back to its code.
    for (const constants::FamilyInfo& family : constants::kFamilies) {
        const QString name = history::gameName(family.code);
        // The name is built from its data and size, so it need not end in a null character.
        QCOMPARE(name, QString::fromLatin1(family.name.data(), static_cast<qsizetype>(family.name.size())));
        QCOMPARE(history::gameCode(name), family.code);
    }
    // A family's hand is valued by the family's rules and the pays kept.
    const std::optional<cGame> ddb =
        history::gameWithPays(constants::kDoubleDoubleBonusPoker, QStringLiteral("800,50,400,160,160,80,50,10,6,4,3,1,1"));
    // The thirteen pays are per credit, in the family's order of pay lines.
    QVERIFY(ddb);
    QCOMPARE(ddb->rules, *constants::rulesOf(constants::kDoubleDoubleBonusPoker));
    // The third value, 400, goes to the four aces with a kicker, and the seventh, 50, to four 5s
    // to kings.
    QCOMPARE(ddb->payout("Four Aces with 2, 3 or 4", 1), std::int16_t{400});
    QCOMPARE(ddb->payout("Four 5s thru Kings", 1), std::int16_t{50});
    // A nine-value list, the wrong count for this family, is refused, and so is a list with a
    // value that is not a number.
    QVERIFY(!history::gameWithPays(constants::kDoubleDoubleBonusPoker, QStringLiteral("800,50,25,9,6,4,3,2,1")));
    QVERIFY(!history::gameWithPays(constants::kDoubleDoubleBonusPoker,
                                   QStringLiteral("800,50,400,160,160,80,50,10,6,4,3,1,x")));

    // The families follow the designed games in the figures, each apart.
    const std::vector<cGameTotals> totals{
        {QStringLiteral("Double Double Bonus Poker (10/6)"), 1, 5, 0, 0, 0.0},
        {QStringLiteral("Loose Deuces (17/10)"), 1, 5, 0, 0, 0.0},
        {QStringLiteral("Double Bonus Poker"), 1, 5, 0, 0, 0.0},
        {QStringLiteral("Bonus Poker Deluxe (9/6)"), 1, 5, 0, 0, 0.0},
    };
    // The rows come out in a fixed game order, not in the order given, with all games last.
    const auto rows = cStatisticsSummary::rows(totals, {});
    QStringList order;
    for (const auto& row : rows)
        order << row.game;
    QCOMPARE(order, (QStringList{QStringLiteral("Double Bonus Poker"), QStringLiteral("Bonus Poker Deluxe (9/6)"),
                                 QStringLiteral("Double Double Bonus Poker (10/6)"),
                                 QStringLiteral("Loose Deuces (17/10)"), cStatisticsSummary::kAllGames}));

    // Its hands' frequencies list the family's pay lines.
    const std::map<QString, qint64> counts{{QString(), 3}, {QStringLiteral("Four Aces with 2, 3 or 4"), 1}};
    const auto frequencies =
        cStatisticsSummary::frequencies(QStringLiteral("Double Double Bonus Poker (10/6)"), counts, {});
    // Thirteen pay lines, one per value in the family's pays.
    QCOMPARE(frequencies.size(), std::size_t{13});
    QCOMPARE(frequencies[2].hand, QStringLiteral("Four Aces with 2, 3 or 4"));
    QCOMPARE(frequencies[2].count, 1);
    // Three hands that paid nothing plus this one make 4, so 1 / 4 = 0.25.
    QCOMPARE(*frequencies[2].observed, 0.25);
    QCOMPARE(frequencies[3].hand, QStringLiteral("Four 2s, 3s or 4s with A, 2, 3 or 4"));
}

QTEST_GUILESS_MAIN(tst_historystore)
#include "tst_historystore.moc"
