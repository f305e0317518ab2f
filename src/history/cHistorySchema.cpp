#include "history/cHistorySchema.h"

#include <QAtomicInteger>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

// Keeps the running totals when hands are deleted; clear() sets it aside.
const char* const kDeleteTrigger = R"sql(
CREATE TRIGGER hands_count_delete AFTER DELETE ON hands BEGIN
  UPDATE game_totals SET hands = hands - 1, bet = bet - OLD.bet, won = won - OLD.payout,
      analysed = analysed - (OLD.ev_held IS NOT NULL AND OLD.ev_best IS NOT NULL),
      cost = cost - coalesce((OLD.ev_best - OLD.ev_held) * OLD.bet, 0)
    WHERE game = OLD.game;
  DELETE FROM game_totals WHERE game = OLD.game AND hands = 0;
  UPDATE result_totals SET hands = hands - 1 WHERE game = OLD.game AND result = OLD.result;
  DELETE FROM result_totals WHERE game = OLD.game AND result = OLD.result AND hands = 0;
END;)sql";

// Version 2 keeps the totals per game and pay table: a hand played from a
// table other than the game's designed one counts under "game (table)".
#define QUINTARA_TOTALS_KEY(row) \
    row ".game || CASE WHEN " row ".pay_table = '' THEN '' ELSE ' (' || " row ".pay_table || ')' END"

const char* const kDeleteTrigger2 = R"sql(
CREATE TRIGGER hands_count_delete AFTER DELETE ON hands BEGIN
  UPDATE game_totals SET hands = hands - 1, bet = bet - OLD.bet, won = won - OLD.payout,
      analysed = analysed - (OLD.ev_held IS NOT NULL AND OLD.ev_best IS NOT NULL),
      cost = cost - coalesce((OLD.ev_best - OLD.ev_held) * OLD.bet, 0)
    WHERE game = )sql" QUINTARA_TOTALS_KEY("OLD") R"sql(;
  DELETE FROM game_totals WHERE game = )sql" QUINTARA_TOTALS_KEY("OLD") R"sql( AND hands = 0;
  UPDATE result_totals SET hands = hands - 1 WHERE game = )sql" QUINTARA_TOTALS_KEY("OLD") R"sql( AND result = OLD.result;
  DELETE FROM result_totals WHERE game = )sql" QUINTARA_TOTALS_KEY("OLD") R"sql( AND result = OLD.result AND hands = 0;
END;)sql";

// Version 4 takes a hand's double-up off the totals with the hand, and the
// rounds with it (the double-up triggers find no hand then, and leave the
// totals alone).
const char* const kDeleteTrigger4 = R"sql(
CREATE TRIGGER hands_count_delete AFTER DELETE ON hands BEGIN
  UPDATE game_totals SET hands = hands - 1, bet = bet - OLD.bet, won = won - OLD.payout,
      analysed = analysed - (OLD.ev_held IS NOT NULL AND OLD.ev_best IS NOT NULL),
      cost = cost - coalesce((OLD.ev_best - OLD.ev_held) * OLD.bet, 0),
      doubled = doubled - coalesce((SELECT sum(stake_after - stake) FROM double_ups WHERE hand_id = OLD.id), 0)
    WHERE game = )sql" QUINTARA_TOTALS_KEY("OLD") R"sql(;
  DELETE FROM double_ups WHERE hand_id = OLD.id;
  DELETE FROM game_totals WHERE game = )sql" QUINTARA_TOTALS_KEY("OLD") R"sql( AND hands = 0;
  UPDATE result_totals SET hands = hands - 1 WHERE game = )sql" QUINTARA_TOTALS_KEY("OLD") R"sql( AND result = OLD.result;
  DELETE FROM result_totals WHERE game = )sql" QUINTARA_TOTALS_KEY("OLD") R"sql( AND result = OLD.result AND hands = 0;
END;)sql";

// The schema, one script per version step: entry i brings user_version i
// to i + 1. Running totals are kept by triggers, so they change in the same
// transaction as the hands they count, whoever writes the hands.
const QString kMigrations[] = {
    // 0 -> 1
    QStringLiteral(R"sql(
CREATE TABLE hands(
  id INTEGER PRIMARY KEY,
  played_at TEXT NOT NULL,
  game TEXT NOT NULL,
  bet INTEGER NOT NULL,
  dealt TEXT NOT NULL,
  held TEXT NOT NULL,
  final TEXT NOT NULL,
  result TEXT NOT NULL,
  payout INTEGER NOT NULL,
  balance INTEGER NOT NULL,
  best_held TEXT,
  ev_held REAL,
  ev_best REAL);
CREATE TABLE events(
  id INTEGER PRIMARY KEY,
  at TEXT NOT NULL,
  kind TEXT NOT NULL,
  balance INTEGER NOT NULL);
CREATE INDEX hands_by_time ON hands(played_at);
CREATE INDEX events_by_time ON events(at);
CREATE INDEX hands_by_cost ON hands((ev_best - ev_held) * bet) WHERE ev_best > ev_held;
CREATE TABLE game_totals(
  game TEXT PRIMARY KEY,
  hands INTEGER NOT NULL,
  bet INTEGER NOT NULL,
  won INTEGER NOT NULL,
  analysed INTEGER NOT NULL,
  cost REAL NOT NULL) WITHOUT ROWID;
CREATE TABLE result_totals(
  game TEXT NOT NULL,
  result TEXT NOT NULL,
  hands INTEGER NOT NULL,
  PRIMARY KEY (game, result)) WITHOUT ROWID;
CREATE TRIGGER hands_count_insert AFTER INSERT ON hands BEGIN
  INSERT INTO game_totals(game, hands, bet, won, analysed, cost)
    VALUES (NEW.game, 1, NEW.bet, NEW.payout,
            NEW.ev_held IS NOT NULL AND NEW.ev_best IS NOT NULL,
            coalesce((NEW.ev_best - NEW.ev_held) * NEW.bet, 0))
    ON CONFLICT(game) DO UPDATE SET hands = hands + 1, bet = bet + excluded.bet, won = won + excluded.won,
      analysed = analysed + excluded.analysed, cost = cost + excluded.cost;
  INSERT INTO result_totals(game, result, hands) VALUES (NEW.game, NEW.result, 1)
    ON CONFLICT(game, result) DO UPDATE SET hands = hands + 1;
END;
)sql") + QString::fromUtf8(kDeleteTrigger) + QStringLiteral(R"sql(
CREATE TRIGGER hands_count_update AFTER UPDATE OF game, bet, result, payout, ev_held, ev_best ON hands BEGIN
  UPDATE game_totals SET hands = hands - 1, bet = bet - OLD.bet, won = won - OLD.payout,
      analysed = analysed - (OLD.ev_held IS NOT NULL AND OLD.ev_best IS NOT NULL),
      cost = cost - coalesce((OLD.ev_best - OLD.ev_held) * OLD.bet, 0)
    WHERE game = OLD.game;
  INSERT INTO game_totals(game, hands, bet, won, analysed, cost)
    VALUES (NEW.game, 1, NEW.bet, NEW.payout,
            NEW.ev_held IS NOT NULL AND NEW.ev_best IS NOT NULL,
            coalesce((NEW.ev_best - NEW.ev_held) * NEW.bet, 0))
    ON CONFLICT(game) DO UPDATE SET hands = hands + 1, bet = bet + excluded.bet, won = won + excluded.won,
      analysed = analysed + excluded.analysed, cost = cost + excluded.cost;
  DELETE FROM game_totals WHERE game = OLD.game AND hands = 0;
  UPDATE result_totals SET hands = hands - 1 WHERE game = OLD.game AND result = OLD.result;
  INSERT INTO result_totals(game, result, hands) VALUES (NEW.game, NEW.result, 1)
    ON CONFLICT(game, result) DO UPDATE SET hands = hands + 1;
  DELETE FROM result_totals WHERE game = OLD.game AND result = OLD.result AND hands = 0;
END;
)sql"),
    // 1 -> 2: the pay table each hand was paid from (its name, empty for
    // the game's designed table as every earlier hand was, and its pays per
    // credit from the top line down, empty for earlier hands), and the
    // credits of a win the balance could not hold, paid by hand.
    QStringLiteral(R"sql(
ALTER TABLE hands ADD COLUMN pay_table TEXT NOT NULL DEFAULT '';
ALTER TABLE hands ADD COLUMN pays TEXT NOT NULL DEFAULT '';
ALTER TABLE hands ADD COLUMN paid_beyond INTEGER NOT NULL DEFAULT 0;
DROP TRIGGER hands_count_insert;
DROP TRIGGER hands_count_delete;
DROP TRIGGER hands_count_update;
CREATE TRIGGER hands_count_insert AFTER INSERT ON hands BEGIN
  INSERT INTO game_totals(game, hands, bet, won, analysed, cost)
    VALUES ()sql" QUINTARA_TOTALS_KEY("NEW") R"sql(, 1, NEW.bet, NEW.payout,
            NEW.ev_held IS NOT NULL AND NEW.ev_best IS NOT NULL,
            coalesce((NEW.ev_best - NEW.ev_held) * NEW.bet, 0))
    ON CONFLICT(game) DO UPDATE SET hands = hands + 1, bet = bet + excluded.bet, won = won + excluded.won,
      analysed = analysed + excluded.analysed, cost = cost + excluded.cost;
  INSERT INTO result_totals(game, result, hands) VALUES ()sql" QUINTARA_TOTALS_KEY("NEW") R"sql(, NEW.result, 1)
    ON CONFLICT(game, result) DO UPDATE SET hands = hands + 1;
END;
)sql") + QString::fromUtf8(kDeleteTrigger2) + QStringLiteral(R"sql(
CREATE TRIGGER hands_count_update AFTER UPDATE OF game, pay_table, bet, result, payout, ev_held, ev_best ON hands BEGIN
  UPDATE game_totals SET hands = hands - 1, bet = bet - OLD.bet, won = won - OLD.payout,
      analysed = analysed - (OLD.ev_held IS NOT NULL AND OLD.ev_best IS NOT NULL),
      cost = cost - coalesce((OLD.ev_best - OLD.ev_held) * OLD.bet, 0)
    WHERE game = )sql" QUINTARA_TOTALS_KEY("OLD") R"sql(;
  INSERT INTO game_totals(game, hands, bet, won, analysed, cost)
    VALUES ()sql" QUINTARA_TOTALS_KEY("NEW") R"sql(, 1, NEW.bet, NEW.payout,
            NEW.ev_held IS NOT NULL AND NEW.ev_best IS NOT NULL,
            coalesce((NEW.ev_best - NEW.ev_held) * NEW.bet, 0))
    ON CONFLICT(game) DO UPDATE SET hands = hands + 1, bet = bet + excluded.bet, won = won + excluded.won,
      analysed = analysed + excluded.analysed, cost = cost + excluded.cost;
  DELETE FROM game_totals WHERE game = )sql" QUINTARA_TOTALS_KEY("OLD") R"sql( AND hands = 0;
  UPDATE result_totals SET hands = hands - 1 WHERE game = )sql" QUINTARA_TOTALS_KEY("OLD") R"sql( AND result = OLD.result;
  INSERT INTO result_totals(game, result, hands) VALUES ()sql" QUINTARA_TOTALS_KEY("NEW") R"sql(, NEW.result, 1)
    ON CONFLICT(game, result) DO UPDATE SET hands = hands + 1;
  DELETE FROM result_totals WHERE game = )sql" QUINTARA_TOTALS_KEY("OLD") R"sql( AND result = OLD.result AND hands = 0;
END;
)sql"),
    // 2 -> 3: deals played on several hands, and double-ups
    QStringLiteral(R"sql(
CREATE TABLE deals(
  id INTEGER PRIMARY KEY,
  played_at TEXT NOT NULL,
  game TEXT NOT NULL,
  hands INTEGER NOT NULL,
  bet INTEGER NOT NULL,
  balance_before INTEGER NOT NULL,
  won INTEGER NOT NULL,
  paid_beyond INTEGER NOT NULL,
  balance INTEGER NOT NULL);
ALTER TABLE hands ADD COLUMN deal_id INTEGER REFERENCES deals(id);
ALTER TABLE hands ADD COLUMN deal_place INTEGER;
CREATE INDEX hands_by_deal ON hands(deal_id) WHERE deal_id IS NOT NULL;
CREATE TABLE double_ups(
  id INTEGER PRIMARY KEY,
  hand_id INTEGER NOT NULL REFERENCES hands(id),
  round INTEGER NOT NULL,
  stake INTEGER NOT NULL,
  dealer INTEGER NOT NULL,
  face_down TEXT NOT NULL,
  picked INTEGER NOT NULL,
  outcome TEXT NOT NULL,
  stake_after INTEGER NOT NULL);
)sql"),
    // 3 -> 4: what the double-ups made of the wins, kept beside the pay
    // tables' wins: game_totals.doubled adds up stake_after - stake of every
    // round (a hand's rounds add up to its last stake_after less the win it
    // staked), under the game of the hand the rounds belong to, added up for
    // the rounds already there in one pass. A hand takes its rounds with it
    // when it is deleted.
    QStringLiteral(R"sql(
ALTER TABLE game_totals ADD COLUMN doubled INTEGER NOT NULL DEFAULT 0;
CREATE INDEX double_ups_by_hand ON double_ups(hand_id);
UPDATE game_totals SET doubled = t.doubled FROM (SELECT )sql" QUINTARA_TOTALS_KEY("h") R"sql( AS game,
    sum(u.stake_after - u.stake) AS doubled FROM double_ups u JOIN hands h ON h.id = u.hand_id GROUP BY 1) AS t
  WHERE t.game = game_totals.game;
DROP TRIGGER hands_count_delete;
DROP TRIGGER hands_count_update;
)sql") + QString::fromUtf8(kDeleteTrigger4) + QStringLiteral(R"sql(
CREATE TRIGGER hands_count_update AFTER UPDATE OF game, pay_table, bet, result, payout, ev_held, ev_best ON hands BEGIN
  UPDATE game_totals SET hands = hands - 1, bet = bet - OLD.bet, won = won - OLD.payout,
      analysed = analysed - (OLD.ev_held IS NOT NULL AND OLD.ev_best IS NOT NULL),
      cost = cost - coalesce((OLD.ev_best - OLD.ev_held) * OLD.bet, 0),
      doubled = doubled - coalesce((SELECT sum(stake_after - stake) FROM double_ups WHERE hand_id = OLD.id), 0)
    WHERE game = )sql" QUINTARA_TOTALS_KEY("OLD") R"sql(;
  INSERT INTO game_totals(game, hands, bet, won, analysed, cost, doubled)
    VALUES ()sql" QUINTARA_TOTALS_KEY("NEW") R"sql(, 1, NEW.bet, NEW.payout,
            NEW.ev_held IS NOT NULL AND NEW.ev_best IS NOT NULL,
            coalesce((NEW.ev_best - NEW.ev_held) * NEW.bet, 0),
            coalesce((SELECT sum(stake_after - stake) FROM double_ups WHERE hand_id = NEW.id), 0))
    ON CONFLICT(game) DO UPDATE SET hands = hands + 1, bet = bet + excluded.bet, won = won + excluded.won,
      analysed = analysed + excluded.analysed, cost = cost + excluded.cost, doubled = doubled + excluded.doubled;
  DELETE FROM game_totals WHERE game = )sql" QUINTARA_TOTALS_KEY("OLD") R"sql( AND hands = 0;
  UPDATE result_totals SET hands = hands - 1 WHERE game = )sql" QUINTARA_TOTALS_KEY("OLD") R"sql( AND result = OLD.result;
  INSERT INTO result_totals(game, result, hands) VALUES ()sql" QUINTARA_TOTALS_KEY("NEW") R"sql(, NEW.result, 1)
    ON CONFLICT(game, result) DO UPDATE SET hands = hands + 1;
  DELETE FROM result_totals WHERE game = )sql" QUINTARA_TOTALS_KEY("OLD") R"sql( AND result = OLD.result AND hands = 0;
END;
CREATE TRIGGER double_ups_count_insert AFTER INSERT ON double_ups BEGIN
  UPDATE game_totals SET doubled = doubled + NEW.stake_after - NEW.stake
    WHERE game = (SELECT )sql" QUINTARA_TOTALS_KEY("h") R"sql( FROM hands h WHERE h.id = NEW.hand_id);
END;
CREATE TRIGGER double_ups_count_delete AFTER DELETE ON double_ups BEGIN
  UPDATE game_totals SET doubled = doubled - (OLD.stake_after - OLD.stake)
    WHERE game = (SELECT )sql" QUINTARA_TOTALS_KEY("h") R"sql( FROM hands h WHERE h.id = OLD.hand_id);
END;
CREATE TRIGGER double_ups_count_update AFTER UPDATE OF hand_id, stake, stake_after ON double_ups BEGIN
  UPDATE game_totals SET doubled = doubled - (OLD.stake_after - OLD.stake)
    WHERE game = (SELECT )sql" QUINTARA_TOTALS_KEY("h") R"sql( FROM hands h WHERE h.id = OLD.hand_id);
  UPDATE game_totals SET doubled = doubled + NEW.stake_after - NEW.stake
    WHERE game = (SELECT )sql" QUINTARA_TOTALS_KEY("h") R"sql( FROM hands h WHERE h.id = NEW.hand_id);
END;
)sql"),
    // 4 -> 5: the progressive royal meter each hand was played at (what the
    // royal paid per credit at five credits, whole credits), NULL for a
    // hand at the table's own royal, as every earlier hand was.
    QStringLiteral(R"sql(
ALTER TABLE hands ADD COLUMN royal_meter INTEGER;
)sql"),
    // 5 -> 6: what practice keeps beside the play, apart from it: each
    // practice deal answered (the deal, the hold made and the best, their
    // values per credit bet, the chart line that decides it and the hand of
    // the history it came from) and each proficiency test taken with its
    // result. Neither touches the hands, the events or the running totals.
    QStringLiteral(R"sql(
CREATE TABLE practice_answers(
  id INTEGER PRIMARY KEY,
  answered_at TEXT NOT NULL,
  mode TEXT NOT NULL CHECK (mode IN ('practice', 'test')),
  game TEXT NOT NULL,
  pay_table TEXT NOT NULL DEFAULT '',
  dealt TEXT NOT NULL,
  held TEXT NOT NULL,
  best_held TEXT NOT NULL,
  ev_held REAL NOT NULL,
  ev_best REAL NOT NULL,
  line INTEGER,
  from_hand INTEGER);
CREATE TABLE proficiency_tests(
  id INTEGER PRIMARY KEY,
  taken_at TEXT NOT NULL,
  game TEXT NOT NULL,
  pay_table TEXT NOT NULL DEFAULT '',
  deals INTEGER NOT NULL,
  errors INTEGER NOT NULL,
  major_errors INTEGER NOT NULL,
  minor_errors INTEGER NOT NULL,
  error_rate REAL NOT NULL,
  credits_per_1000 REAL NOT NULL);
CREATE INDEX proficiency_tests_by_time ON proficiency_tests(taken_at);
)sql"),
};

#undef QUINTARA_TOTALS_KEY

}  // namespace

// SQL holds several statements; the driver runs one at a time.
QStringList cHistorySchema::split(const QString& script)
{
    QStringList statements;
    QString current;
    bool inTrigger = false;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        current += line + QLatin1Char('\n');
        if (trimmed.startsWith(QLatin1String("CREATE TRIGGER")))
            inTrigger = true;
        const bool ends = inTrigger ? trimmed == QLatin1String("END;") : trimmed.endsWith(QLatin1Char(';'));
        if (ends) {
            statements << current;
            current.clear();
            inTrigger = false;
        }
    }
    return statements;
}

namespace {

// A schema as sqlite_master lists it: type, name, table and statement of
// each object, sorted, statements normalized.
using Listing = std::vector<QStringList>;

std::optional<Listing> readListing(const QSqlDatabase& db, QSqlError& error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"
                                   " WHERE name NOT LIKE 'sqlite\\_stat%' ESCAPE '\\'"
                                   " ORDER BY type, name"))) {
        error = query.lastError();
        return std::nullopt;
    }
    Listing listing;
    while (query.next()) {
        listing.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                           query.value(3).isNull() ? QString() : cHistorySchema::normalized(query.value(3).toString())});
    }
    return listing;
}

// The schema the game makes for a version, made once in a database in memory.
const Listing& expectedListing(int version)
{
    static QMutex mutex;
    static std::map<int, Listing> made;
    static QAtomicInteger<quint64> counter;
    const QMutexLocker lock(&mutex);
    if (const auto it = made.find(version); it != made.end())
        return it->second;
    const QString name = QStringLiteral("quintara-schema-%1").arg(counter.fetchAndAddRelaxed(1));
    Listing listing;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (db.open()) {
            QSqlQuery query(db);
            for (int v = 0; v < version; ++v) {
                for (const QString& statement : cHistorySchema::migration(v))
                    query.exec(statement);
            }
            QSqlError ignored;
            listing = readListing(db, ignored).value_or(Listing{});
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return made.emplace(version, std::move(listing)).first->second;
}

}  // namespace

QString cHistorySchema::normalized(const QString& sql)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(sql).replace(blanks, QStringLiteral(" ")).trimmed();
}

QStringList cHistorySchema::migration(int fromVersion)
{
    if (fromVersion < 0 || fromVersion >= kVersion)
        return {};
    return split(kMigrations[fromVersion]);
}

QString cHistorySchema::deleteTrigger()
{
    static_assert(kVersion == 6, "the delete trigger of the latest version (the same since version 4)");
    return QString::fromUtf8(kDeleteTrigger4);
}

QStringList cHistorySchema::statements()
{
    // What the migrations leave, read back from a database made by them.
    static const QStringList made = [] {
        QStringList all;
        const QString name = QStringLiteral("quintara-schema-statements");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(QStringLiteral(":memory:"));
            if (db.open()) {
                QSqlQuery query(db);
                for (int v = 0; v < kVersion; ++v) {
                    for (const QString& statement : migration(v))
                        query.exec(statement);
                }
                query.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid"));
                while (query.next())
                    all << query.value(0).toString() + QLatin1Char(';');
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return all;
    }();
    return made;
}

cHistorySchema::Check cHistorySchema::check(const QSqlDatabase& db)
{
    Check result;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        result.error = query.lastError();
        return result;
    }
    result.version = query.value(0).toInt();
    query.finish();
    const std::optional<Listing> listing = readListing(db, result.error);
    if (!listing)
        return result;
    if (result.version > kVersion) {
        result.verdict = Verdict::Newer;
        return result;
    }
    if (result.version < 0) {
        result.verdict = Verdict::Foreign;
        result.detail = QStringLiteral("schema version %1").arg(result.version);
        return result;
    }
    if (result.version == 0) {
        result.verdict = listing->empty() ? Verdict::Empty : Verdict::Foreign;
        if (!listing->empty())
            result.detail = QStringLiteral("tables of another program at schema version 0");
        return result;
    }
    const Listing& expected = expectedListing(result.version);
    if (expected.empty() || *listing != expected) {
        result.verdict = Verdict::Foreign;
        for (const QStringList& object : *listing) {
            if (std::find(expected.begin(), expected.end(), object) == expected.end()) {
                result.detail = QStringLiteral("%1 %2 is not the game's").arg(object.value(0), object.value(1));
                break;
            }
        }
        if (result.detail.isEmpty())
            result.detail = QStringLiteral("a part of the game's schema is missing");
        return result;
    }
    result.verdict = result.version == kVersion ? Verdict::Current : Verdict::Older;
    return result;
}
