// quintara-analyze --grade on histories the game's own store wrote: the
// figures of a fixture computed by hand, per game and pay table and in
// total, --since, the file left as it was, and every kind of file that is
// no history refused with a message and status 2.

#include "analyze/HistoryForGrade.h"
#include "analyze/cAnalyzeCommand.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "history/cHistoryStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The result of one in-process run: the exit status and everything written to standard output and
// standard error, kept as strings.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs the command on its own string streams, so nothing reaches the real console. setHistory
// gives it readHistoryForGrade as the way to read a history file; the run in analyze_test.cpp sets
// no reader, and there --grade is refused as a build that cannot read the history.
Outcome run(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    cAnalyzeCommand command;
    command.setHistory(readHistoryForGrade);
    const int status = command.run(args, out, err);
    return {status, out.str(), err.str()};
}

// Parses the captured standard output as JSON. A parse failure is recorded against the test with
// the output shown, and an empty object comes back, so the lookups that follow fail on their
// values instead of crashing.
QJsonObject json(const Outcome& o)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(o.out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << o.out;
    return document.object();
}

// One hand of the fixture: when, which game and table, the bet, and the
// values of the best hold and of the hold made (none: not analysed).
struct FixtureHand {
    const char* at;
    std::int32_t game;
    const char* payTable;
    std::int16_t bet;
    // best and held are values per credit; the credits they stand for are these times bet, so 1.25
    // and 1.0 at 5 credits are 6.25 and 5 credits, with 1.25 lost.
    double best;
    double held;
    // When false, the hand is stored without advice, so the grade counts it under "hands not
    // analysed" and leaves its bet out of every other figure.
    bool analysed;
};

// Hands worked out by hand:
//   Jacks or Better:       right (7.5 credits of 7.5); a major error of 0.25
//                          per credit at 5 credits (1.25 lost); a minor one
//                          of 0.0625 at 1 credit (0.0625 lost)
//   Jacks or Better (8/5): a major error of 2 per credit at 2 credits (4 lost)
//   Deuces Wild:           a minor error of 0.05 at 3 credits (0.15 lost), and
//                          a hand not analysed
// In total: 16 credits bet on analysed hands, perfect play 19.45, achieved
// 13.9875, lost 5.4625.
const std::vector<FixtureHand> kFixture{
    {"2026-03-01T10:00:00.000000Z", constants::kJacksOrBetter, "", 5, 1.5, 1.5, true},
    {"2026-03-01T10:01:00.000000Z", constants::kJacksOrBetter, "", 5, 1.25, 1.0, true},
    {"2026-03-02T09:00:00.000000Z", constants::kJacksOrBetter, "", 1, 0.5, 0.4375, true},
    {"2026-03-03T00:30:00.000000Z", constants::kJacksOrBetter, "8/5", 2, 2.0, 0.0, true},
    {"2026-03-05T12:00:00.000000Z", constants::kDeucesWild, "", 3, 0.4, 0.35, true},
    {"2026-03-05T12:01:00.000000Z", constants::kDeucesWild, "", 5, 0.0, 0.0, false},
};

// Each test gets a fresh temporary folder holding a history written through cHistoryStore itself,
// so the file has the layout the game's store produces.
class AnalyzeGrade : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("history.sqlite3"));
        cHistoryStore store;
        ASSERT_TRUE(store.open(m_file)) << store.failureDetail().toStdString();
        for (const FixtureHand& h : kFixture) {
            cPlayedHand hand;
            hand.playedAt = QString::fromLatin1(h.at);
            hand.gameCode = h.game;
            hand.bet = h.bet;
            // Every hand gets the same deal, final hand, hold and balance; only time, game, pay
            // table, bet and the two values differ, and the expected figures below are worked from
            // those alone.
            hand.dealt = {0, 13, 26, 39, 5};
            hand.final = hand.dealt;
            hand.held = {true, true, false, false, false};
            hand.balance = 100;
            // An empty pay table name is reported as a null "pay table", while "8/5" forms a group
            // of its own, as the first test expects.
            hand.payTable = QString::fromLatin1(h.payTable);
            const std::optional<qint64> id = store.recordHand(hand);
            ASSERT_TRUE(id.has_value());
            if (h.analysed) {
                // The advice takes the hold's mask, then the value of the hold made, then the best
                // hold's value.
                ASSERT_TRUE(store.recordAdvice(*id, {true, true, true, false, false}, h.held, h.best));
            }
        }
        // Closed before any test runs, so the command opens a file no other connection holds.
        store.close();
    }

    std::string file() const { return m_file.toStdString(); }

    // A copy of the fixture changed by statements run on it.
    std::string changedCopy(const QString& name, const QStringList& statements)
    {
        // The connection is named after the copy, so each call gets its own and none clashes with
        // Qt's default connection.
        const QString copy = m_dir.filePath(name);
        EXPECT_TRUE(QFile::copy(m_file, copy));
        {
            // The handles live in an inner block so they are gone before removeDatabase, which Qt
            // needs in order to drop a connection without warning that it is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(copy);
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            for (const QString& statement : statements)
                EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        // A statement that fails is recorded as a test failure, but the copy is still returned, so
        // its case then runs against a file left unchanged.
        return copy.toStdString();
    }

    QTemporaryDir m_dir;
    QString m_file;
};

// Checks one grade object. The ratios are rebuilt from lost, perfect and bet: error rate is lost /
// perfect, return achieved (perfect - lost) / bet, perfect return perfect / bet, cost of errors
// lost / bet. For the fixture's total that gives 5.4625 / 19.45 = 0.28085 and 13.9875 / 16 =
// 0.87421875.
void expectGrade(const QJsonObject& grade, int hands, int errors, int major, int minor, double lost, double perfect,
                 double bet, int unanalysed)
{
    EXPECT_EQ(grade.value(QStringLiteral("hands")).toInt(), hands);
    EXPECT_EQ(grade.value(QStringLiteral("errors")).toInt(), errors);
    EXPECT_EQ(grade.value(QStringLiteral("major errors")).toInt(), major);
    EXPECT_EQ(grade.value(QStringLiteral("minor errors")).toInt(), minor);
    EXPECT_NEAR(grade.value(QStringLiteral("credits lost")).toDouble(), lost, 1e-6);
    EXPECT_NEAR(grade.value(QStringLiteral("error rate")).toDouble(), lost / perfect, 1e-9);
    EXPECT_NEAR(grade.value(QStringLiteral("return achieved")).toDouble(), (perfect - lost) / bet, 1e-9);
    EXPECT_NEAR(grade.value(QStringLiteral("perfect return")).toDouble(), perfect / bet, 1e-9);
    EXPECT_NEAR(grade.value(QStringLiteral("cost of errors")).toDouble(), lost / bet, 1e-9);
    // Credits bet is compared exactly, which works because the bets are small whole numbers whose
    // sums a double holds without rounding.
    EXPECT_EQ(grade.value(QStringLiteral("credits bet")).toDouble(), bet);
    EXPECT_EQ(grade.value(QStringLiteral("hands not analysed")).toInt(), unanalysed);
}

// QJsonObject keeps its keys sorted, so the order the command writes, "total" first and "hands"
// first within it, can only be checked on the raw text.
TEST_F(AnalyzeGrade, FiguresPerGameAndPayTableAndInTotalTotalsFirst)
{
    const Outcome o = run({"--grade", file(), "--json"});
    ASSERT_EQ(o.status, cAnalyzeCommand::kOk) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out.find("{\"total\": {\"hands\": 5,"), 0u) << o.out;
    const QJsonObject top = json(o);
    // Five analysed hands, as the sixth has no advice; four errors, two major and two minor, as
    // worked out for the fixture; 5.4625 lost of 19.45 on 16 credits, and one hand not analysed.
    expectGrade(top.value(QStringLiteral("total")).toObject(), 5, 4, 2, 2, 5.4625, 19.45, 16, 1);
    // With no --since the field is still present, as null.
    EXPECT_TRUE(top.value(QStringLiteral("since")).isNull());

    const QJsonArray games = top.value(QStringLiteral("games")).toArray();
    // Three groups: Deuces Wild, and Jacks or Better split by pay table, because the 8/5 hand is
    // kept apart from those with an empty pay table name.
    ASSERT_EQ(games.size(), 3);
    const auto entry = [&](int i) { return games.at(i).toObject(); };
    EXPECT_EQ(entry(0).value(QStringLiteral("game")).toString(), QStringLiteral("Deuces Wild"));
    EXPECT_TRUE(entry(0).value(QStringLiteral("pay table")).isNull());
    // Deuces Wild: one graded hand, 0.4 x 3 = 1.2 perfect and 0.05 x 3 = 0.15 lost, plus the
    // ungraded hand counted apart.
    expectGrade(entry(0), 1, 1, 0, 1, 0.15, 1.2, 3, 1);
    EXPECT_EQ(entry(1).value(QStringLiteral("game")).toString(), QStringLiteral("Jacks or Better"));
    EXPECT_TRUE(entry(1).value(QStringLiteral("pay table")).isNull());
    // Jacks or Better with no table name: perfect 7.5 + 6.25 + 0.5 = 14.25 on 5 + 5 + 1 = 11
    // credits, lost 1.25 + 0.0625 = 1.3125.
    expectGrade(entry(1), 3, 2, 1, 1, 1.3125, 14.25, 11, 0);
    EXPECT_EQ(entry(2).value(QStringLiteral("pay table")).toString(), QStringLiteral("8/5"));
    // The 8/5 hand kept a hold worth nothing: 2.0 x 2 = 4 perfect, all of it lost.
    expectGrade(entry(2), 1, 1, 1, 0, 4.0, 4.0, 2, 0);

    // The same in words.
    const Outcome text = run({"--grade", file()});
    ASSERT_EQ(text.status, cAnalyzeCommand::kOk) << text.err;
    // The text form shows the same totals: 28.0848 % is 5.4625 / 19.45, and 121.5625 - 34.1406 =
    // 87.4219 % of the 16 credits bet; lost credits are rounded to two places.
    EXPECT_NE(text.out.find("All games: 5 hands, 4 errors (2 major, 2 minor)\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  credits lost 5.46, error rate 28.0848 % of what perfect play returns\n"),
              std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  return achieved 87.4219 % = perfect play 121.5625 % - errors 34.1406 %\n"),
              std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Jacks or Better (8/5): 1 hand, 1 error (1 major, 0 minor)\n"), std::string::npos);
    // A count of one is written in the singular.
    EXPECT_NE(text.out.find("  1 hand not analysed yet, left out\n"), std::string::npos);
}

TEST_F(AnalyzeGrade, SinceALocalDateCountsTheHandsFromItsMidnight)
{
    // The fixture's times are UTC; in UTC, 3 March begins at the 8/5 hand.
    setenv("TZ", "UTC", 1);
    // tzset makes the C library read the changed TZ at once, so the command's local midnight
    // follows it.
    tzset();
    // The --grade=FILE form works as well as --grade FILE, and the options may come in any order.
    Outcome o = run({"--json", "--grade=" + file(), "--since", "2026-03-03"});
    ASSERT_EQ(o.status, cAnalyzeCommand::kOk) << o.err;
    QJsonObject top = json(o);
    // From the --since day's UTC midnight on: the 8/5 hand and both Deuces Wild hands, one of them
    // ungraded; perfect 4 + 1.2 = 5.2 on 2 + 3 credits, lost 4 + 0.15 = 4.15.
    expectGrade(top.value(QStringLiteral("total")).toObject(), 2, 2, 1, 1, 4.15, 5.2, 5, 1);
    // The day is echoed as it was given.
    EXPECT_EQ(top.value(QStringLiteral("since")).toString(), QStringLiteral("2026-03-03"));
    // Two groups remain, as every Jacks or Better hand without a table name falls before the day.
    EXPECT_EQ(top.value(QStringLiteral("games")).toArray().size(), 2);

    // Three hours east of UTC, that midnight is 21:00 UTC on 2 March: the
    // hand of 2 March at 09:00 is still before it, the 8/5 hand after.
    setenv("TZ", "XXX-3", 1);
    // In a POSIX TZ string the offset is what is added to local time to reach UTC, so -3 is three
    // hours east and +12 twelve hours west.
    tzset();
    o = run({"--json", "--grade", file(), "--since", "2026-03-03"});
    expectGrade(json(o).value(QStringLiteral("total")).toObject(), 2, 2, 1, 1, 4.15, 5.2, 5, 1);
    // Twelve hours west, 3 March begins at 12:00 UTC: the 8/5 hand is before it.
    setenv("TZ", "XXX+12", 1);
    tzset();
    o = run({"--json", "--grade", file(), "--since", "2026-03-03"});
    // Only the two Deuces Wild hands, at and after noon UTC, fall on or after that local midnight:
    // one graded, one not.
    expectGrade(json(o).value(QStringLiteral("total")).toObject(), 1, 1, 0, 1, 0.15, 1.2, 3, 1);

    // A day after every hand: nothing to grade, and no division by nothing.
    o = run({"--json", "--grade", file(), "--since", "2027-01-01"});
    // Past the last hand every count is zero, and the error rate must come out as 0 rather than
    // the NaN of 0 / 0.
    ASSERT_EQ(o.status, cAnalyzeCommand::kOk) << o.err;
    top = json(o);
    EXPECT_EQ(top.value(QStringLiteral("total")).toObject().value(QStringLiteral("hands")).toInt(), 0);
    EXPECT_EQ(top.value(QStringLiteral("total")).toObject().value(QStringLiteral("error rate")).toDouble(), 0.0);
    // Groups with no hands are left out instead of being listed empty.
    EXPECT_TRUE(top.value(QStringLiteral("games")).toArray().isEmpty());
    setenv("TZ", "UTC", 1);
    // Back to UTC, the zone main sets, so tests run after this one see the same clock.
    tzset();
}

TEST_F(AnalyzeGrade, TheHistoryIsOnlyRead)
{
    // SHA-256 of the file's bytes; equal digests before and after show that the run changed
    // nothing in the file.
    const auto digest = [](const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray before = digest(m_file);
    // The folder's file list is compared too, so a journal or any other file left beside the
    // history would show.
    const QStringList filesBefore = QDir(m_dir.path()).entryList(QDir::Files);
    // Even from a folder no one may write to.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The file itself is made read-only as well, so a run that opened it for writing would fail.
    QFile::setPermissions(m_file, QFileDevice::ReadOwner);
    const Outcome o = run({"--grade", file()});
    // Permissions are restored before any check, so the digest can be read and the temporary
    // folder removed even when a check fails.
    QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(o.status, cAnalyzeCommand::kOk) << o.err;
    EXPECT_EQ(digest(m_file), before);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), filesBefore);
}

TEST_F(AnalyzeGrade, AFileThatIsNoHistoryIsRefusedWithAMessage)
{
    const QString text = m_dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Plain text, so the open finds no database header.
        f.write("hands I played last night\n");
    }
    // The fixture cut short: its header promises pages that are not there.
    const QString cut = m_dir.filePath(QStringLiteral("cut.sqlite3"));
    {
        QFile whole(m_file);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Keeps only the first half of the bytes.
        f.write(bytes.left(bytes.size() / 2));
    }
    // The fixture with its pages overwritten past the first.
    const QString scrambled = m_dir.filePath(QStringLiteral("scrambled.sqlite3"));
    {
        QFile whole(m_file);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        QByteArray bytes = whole.readAll();
        // Every byte from offset 4096 on is overwritten with a value computed from its offset; the
        // first 4096 bytes, header included, stay as written.
        for (qsizetype i = 4096; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 131) & 0xff);
        QFile f(scrambled);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Adds a table the game's history does not have.
    const std::string foreign = changedCopy(QStringLiteral("foreign.sqlite3"), {QStringLiteral("CREATE TABLE notes(x)")});
    // Sets user_version above what the store writes.
    const std::string newer = changedCopy(QStringLiteral("newer.sqlite3"), {QStringLiteral("PRAGMA user_version = 99")});
    // Values no game has, written over the game's own.
    const std::string worthMore = changedCopy(QStringLiteral("more.sqlite3"),
                                              {QStringLiteral("UPDATE hands SET ev_held = 3.0 WHERE id = 2")});
    const std::string notNumbers = changedCopy(QStringLiteral("words.sqlite3"),
                                               {QStringLiteral("UPDATE hands SET ev_best = 'lots' WHERE id = 3")});

    struct Case {
        std::string file;
        std::string message;
    };
    // The missing file is never created, and the folder case passes the temporary folder itself;
    // the hand-2 message names the file's path, so that case builds its expected text from it.
    const std::vector<Case> cases{
        {m_dir.filePath(QStringLiteral("missing.sqlite3")).toStdString(), "there is no file "},
        {m_dir.path().toStdString(), "the history is not a file: a folder at "},
        {text.toStdString(), "cannot be read as the game's history: file is not a database\n"},
        {cut.toStdString(), "database disk image is malformed\n"},
        {scrambled.toStdString(), "database disk image is malformed\n"},
        {foreign, "is not the game's history (table notes is not the game's)"},
        {newer, "was written by a newer version of the game (history version 99"},
        {worthMore, "hand 2 of " + worthMore + " cannot be graded: a hold worth more than the best hold"},
        {notNumbers, "holds a hand whose bet or values are not numbers (hand 3)"},
    };
    // Each file is tried in text and in JSON form: both must be refused with the bad-input status,
    // print nothing on standard output, and start the message with the program's prefix.
    for (const Case& c : cases) {
        for (const char* form : {"", "--json"}) {
            std::vector<std::string> args{"--grade", c.file};
            // An empty form adds no argument, which gives the plain text run.
            if (*form)
                args.push_back(form);
            const Outcome o = run(args);
            EXPECT_EQ(o.status, cAnalyzeCommand::kBadInput) << c.file << ": " << o.out;
            EXPECT_EQ(o.out, "") << c.file;
            EXPECT_EQ(o.err.rfind("quintara-analyze: ", 0), 0u) << o.err;
            EXPECT_NE(o.err.find(c.message), std::string::npos) << c.file << ": " << o.err;
        }
    }

    // An empty file is a history not made yet: no hands, no error.
    const QString empty = m_dir.filePath(QStringLiteral("empty.sqlite3"));
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const Outcome o = run({"--grade", empty.toStdString(), "--json"});
    EXPECT_EQ(o.status, cAnalyzeCommand::kOk) << o.err;
    // A file of zero bytes is graded as no hands at all.
    EXPECT_EQ(json(o).value(QStringLiteral("total")).toObject().value(QStringLiteral("hands")).toInt(), 0);
}

TEST_F(AnalyzeGrade, TheProgramGradesTheHistory)
{
    // Runs the built program as a separate process; QUINTARA_ANALYZE is its path, given when the
    // test is compiled.
    QProcess program;
    program.start(QStringLiteral(QUINTARA_ANALYZE), {QStringLiteral("--json"), QStringLiteral("--grade"), m_file});
    // Waits at most 60 seconds; a run still going then fails the test.
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QByteArray out = program.readAllStandardOutput();
    // The prefix pins the printed formats: six decimals for credits lost and ten for the ratios,
    // as in 0.2808483290.
    EXPECT_TRUE(out.startsWith("{\"total\": {\"hands\": 5, \"errors\": 4, \"major errors\": 2, \"minor errors\": 2, "
                               "\"credits lost\": 5.462500, \"error rate\": 0.2808483290, "
                               "\"return achieved\": 0.8742187500"))
        << out.toStdString();

    program.start(QStringLiteral(QUINTARA_ANALYZE), {QStringLiteral("--grade"), m_dir.path()});
    ASSERT_TRUE(program.waitForFinished(60000));
    // A folder as the history must end the process normally with status 2, not through a crash.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 2);
}

}  // namespace

int main(int argc, char** argv)
{
    // UTC is set before any test, so local dates match the fixture's UTC times unless a test
    // changes TZ itself.
    setenv("TZ", "UTC", 1);
    tzset();
    // The application object exists before any test, since the tests use Qt's SQL and process
    // classes.
    QCoreApplication application(argc, argv);
    // The deck is built once, before the tests run.
    constants::buildDeck();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
