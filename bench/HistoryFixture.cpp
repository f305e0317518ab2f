/*
 * Builds a SQLite hand history for benchmarks, or reuses the one at path when it already holds
 * exactly `hands` rows. It first opens the file through cHistoryStore to count rows, and empties
 * it with the store's clear() when the count differs. That store connection is closed before a
 * separate raw QSQLITE connection named "generator" inserts hands and events. The inserts use a
 * fixed-seed random engine and run in one transaction. The file is then checkpointed and the
 * connection removed.
 */
#include "HistoryFixture.h"

#include "evaluation/GameCatalogue.h"
#include "history/HistoryText.h"
#include "history/cHistoryStore.h"
#include "payouts/PayTables.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>
#include <random>

bool makeGeneratedHistory(const QString& path, int hands)
{
    {
        // The inner block ends the store's connection before the generator opens its own
        // connection to the same file.
        cHistoryStore store;
        if (!store.open(path)) {
            std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(store.failureDetail()));
            return false;
        }
        // Reuse test: with 1,000,000 rows and hands = 1000000 the function returns at once and
        // rewrites nothing.
        QSqlQuery count(store.database());
        if (count.exec(QStringLiteral("SELECT count(*) FROM hands")) && count.next()
            && count.value(0).toLongLong() == hands)
            return true;
        // Ends the counting statement so none is still active on the connection when clear() runs.
        count.finish();
        if (!store.clear())
            return false;
    }
    std::fprintf(stderr, "generating a history of %d hands in %s ...\n", hands, qPrintable(path));
    bool ok = true;
    {
        // QSqlDatabase::removeDatabase must run after db and every query on it are destroyed,
        // which is why this block closes before it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("generator"));
        db.setDatabaseName(path);
        if (!db.open())
            return false;
        QSqlQuery q(db);
        // Synchronous writes are off and every insert sits in one BEGIN, so a failure rolls back
        // all generated rows together.
        q.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        q.exec(QStringLiteral("BEGIN"));
        QSqlQuery hand(db);
        hand.prepare(QStringLiteral(
            "INSERT INTO hands(played_at, game, bet, dealt, held, final, result, payout, balance, best_held,"
            " ev_held, ev_best) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        QSqlQuery event(db);
        event.prepare(QStringLiteral("INSERT INTO events(at, kind, balance) VALUES (?, ?, ?)"));
        // The fixed seed yields the same sequence of hands on every generation.
        std::mt19937_64 random(20261213);
        std::int64_t micro = 1700000000000000LL;
        int balance = 1000;
        for (int i = 0; i < hands && ok; ++i) {
            // Each hand comes 3 to just under 7 seconds after the previous one, counted in
            // microseconds.
            micro += 3000000 + static_cast<std::int64_t>(random() % 4000000);
            // Every 5,000 hands an event is written: "start" at i = 0 and "reset" after that, each
            // setting the balance back to 1000. The event takes the current microsecond and the
            // hand the next one, so their times never tie.
            if (i % 5000 == 0) {
                event.bindValue(0, history::timestamp(micro++));
                event.bindValue(1, i == 0 ? QStringLiteral("start") : QStringLiteral("reset"));
                event.bindValue(2, balance = 1000);
                ok = event.exec();
            }
            const constants::GameInfo& game = constants::kGames[random() % constants::kGames.size()];
            const constants::PayTable* table = constants::findPayTable(game.code);
            const int bet = 1 + static_cast<int>(random() % 5);
            std::array<std::int16_t, 5> dealt{};
            std::array<std::int16_t, 5> final{};
            std::array<bool, 5> held{};
            std::array<bool, 5> best{};
            for (int c = 0; c < 5; ++c) {
                // Cards are drawn independently, not from a shrinking deck, so a hand may repeat a
                // card.
                dealt[c] = static_cast<std::int16_t>(random() % (game.lastCardIndex + 1));
                held[c] = random() % 2;
                best[c] = random() % 2;
                final[c] = held[c] ? dealt[c] : static_cast<std::int16_t>(random() % (game.lastCardIndex + 1));
            }
            QString result;
            int payout = 0;
            if (random() % 100 < 45) {
                // 990 times in 1,000 this picks one of the table's last three rows, otherwise any
                // row. Example: with 10 rows and random() % 3 == 1, row = 10 - 1 - 1 = 8.
                const std::size_t row = table->rows.size() - 1 - (random() % 1000 < 990 ? random() % 3 : random() % table->rows.size());
                result = QString::fromLatin1(table->rows[row].handName.data(),
                                             static_cast<qsizetype>(table->rows[row].handName.size()));
                payout = table->rows[row].perCredit * bet;
            }
            // Keeps the balance within signed 16-bit range. Example: 1000 - 5 + 0 gives 995.
            balance = std::clamp(balance - bet + payout, -32768, 32767);
            // evBest lies between 0.2 and 0.2 + 999/400 = 2.6975. In three draws of four evHeld
            // equals it; otherwise it is a fraction from 0 to 0.999 of it.
            const double evBest = 0.2 + static_cast<double>(random() % 1000) / 400.0;
            const double evHeld = random() % 4 ? evBest : evBest * static_cast<double>(random() % 1000) / 1000.0;
            hand.bindValue(0, history::timestamp(micro));
            hand.bindValue(1, QString::fromLatin1(game.name.data(), static_cast<qsizetype>(game.name.size())));
            hand.bindValue(2, bet);
            hand.bindValue(3, history::cardsText(dealt));
            hand.bindValue(4, history::holdText(held));
            hand.bindValue(5, history::cardsText(final));
            // A losing hand stores an empty text rather than a null QString.
            hand.bindValue(6, result.isNull() ? QStringLiteral("") : result);
            hand.bindValue(7, payout);
            hand.bindValue(8, balance);
            hand.bindValue(9, history::holdText(best));
            hand.bindValue(10, evHeld);
            hand.bindValue(11, evBest);
            ok = hand.exec();
        }
        // Either query may have failed, so both error texts are printed.
        if (!ok)
            std::fprintf(stderr, "%s\n", qPrintable(hand.lastError().text() + event.lastError().text()));
        q.exec(ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
        // TRUNCATE copies the write-ahead log into the database file and empties the log.
        q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("generator"));
    return ok;
}
