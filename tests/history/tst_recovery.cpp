// Nothing lost at an unclean end: the rule that reads the balance a session
// left from the history, the question's text, the records the history reads
// for it, and copies of the game (recovery_helper) killed with SIGKILL after
// a settled hand, after a deal, during a double-up, or that ended by Quit
// without saving, Cash Out, SIGTERM or SIGHUP; the next start of the table
// then offers the balance, or does not. A copy still running keeps its
// session: a second copy is offered nothing.
#include "HistoryTestSupport.h"
#include "cModalAnswerer.h"
#include "cTable.h"

#include "history/cBalanceRecovery.h"
#include "history/cHistoryFeature.h"
#include "history/cHistoryReader.h"
#include "history/cHistoryRecorder.h"
#include "history/cHistoryStore.h"
#include "history/cSessionRecovery.h"
#include "multihandview/cDoubleUpFeature.h"
#include "settings/GameSettings.h"
#include "table/cSessionEnd.h"
#include "windows/RestoreQuestion.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>
#include <optional>

#include <signal.h>

namespace {

// Path to the helper program, fixed at build time. initTestCase stops the run when it is not
// executable, since every test that starts a copy of the game needs it.
const QString kHelper = QStringLiteral(QUINTARA_RECOVERY_HELPER);

using Records = std::vector<cBalanceRecovery::Record>;

// "hand:1120 start:1000" as records, oldest first.
Records records(const QString& text)
{
    // Items are split on spaces with empty parts skipped, so an empty text gives no records, as
    // the "nothing played ever" row needs.
    Records out;
    for (const QString& item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(':'));
        // Each item is "kind:balance". The balance is narrowed to 16 bits as the records hold it,
        // so "hand:32767" is the largest that comes through unchanged.
        out.push_back({parts[0].toStdString(), static_cast<std::int16_t>(parts[1].toInt())});
    }
    return out;
}

// Times long past, so that the records a table makes now come after them.
QString at(int second)
{
    // The second splits into minutes and seconds of hour 10, each zero-padded to two digits:
    // at(75) gives "2020-01-01T10:01:15.000000Z", and at(605), the latest used here, gives
    // 10:10:05.
    return QStringLiteral("2020-01-01T10:%1:%2.000000Z")
        .arg(second / 60, 2, 10, QLatin1Char('0'))
        .arg(second % 60, 2, 10, QLatin1Char('0'));
}

// A settled hand, recorded at the given time, that leaves the given balance; the other arguments
// are the same in every call.
cPlayedHand handAt(const QString& when, std::int16_t balance)
{
    return jacksHand(when, 5, {0, 11, 22, 33, 1}, "00000", {0, 11, 22, 33, 1}, QString(), 0, balance);
}

// The balance the settings file holds, read from the file itself.
QString storedBalance()
{
    // Opens the settings file itself rather than going through the settings classes, so it sees
    // what a copy in another process wrote to disk. The two fallback strings make a missing file
    // or entry fail comparisons with a readable value.
    QFile file(gameSettingsFile());
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no file");
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^QTR=(.*)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(file.readAll()));
    // Takes the text after "QTR=" at the start of a line, then drops surrounding spaces and
    // quotes: a line QTR="1120" gives "1120".
    return m.hasMatch() ? m.captured(1).trimmed().remove(QLatin1Char('"')) : QStringLiteral("no balance");
}

// A copy of the game in a process of its own (see recovery_helper.cpp).
class cGameCopy {
public:
    // Starts the helper with the history path as its one argument. The child keeps its settings in
    // the same folder the test reads, runs without a display, and SDL writes its sound to
    // /dev/null, so no audio device is needed.
    cGameCopy(const QString& configFolder, const QString& history)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("disk"));
        env.insert(QStringLiteral("SDL_DISKAUDIOFILE"), QStringLiteral("/dev/null"));
        env.insert(QStringLiteral("SDL_DISKAUDIODELAY"), QStringLiteral("1"));
        m_process.setProcessEnvironment(env);
        // Only stderr is forwarded to the test's own; stdout stays on the pipe, where answer()
        // reads the copy's replies.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(kHelper, {history});
    }
    // A copy still running when a test returns, including one left behind by a failed check, is
    // killed and reaped here, so it cannot keep the history or its session held for the next test.
    ~cGameCopy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // Returns the next full line the copy wrote to stdout, without its newline. Each wait for more
    // output may take up to 30 seconds; when none comes, "no answer" is returned and the caller's
    // comparison fails on it.
    QString answer()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(30000))
                return QStringLiteral("no answer");
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    // Writes one line to the copy's stdin and returns at once; any reply is collected later by
    // answer().
    void send(const QString& command) { m_process.write((command + QLatin1Char('\n')).toUtf8()); }
    // Sends the signal with POSIX kill on the child's pid. QProcess's own terminate() and kill()
    // send only SIGTERM and SIGKILL, while endBySignal also needs SIGHUP.
    void signal(int number) { ::kill(static_cast<pid_t>(m_process.processId()), number); }
    // True when the copy stops within 30 seconds with the given exit status. The exit code is
    // compared only for a normal exit, because a process killed by a signal has no meaningful
    // code.
    bool ended(QProcess::ExitStatus status, int code)
    {
        return m_process.waitForFinished(30000) && m_process.exitStatus() == status
               && (status == QProcess::CrashExit || m_process.exitCode() == code);
    }

private:
    QProcess m_process;
};

// What the table's next start did about the last session.
struct cStartOutcome {
    // Whether the recovery check reported its end within the 20 seconds startTable waits.
    bool checked = false;
    // Also holds a description instead of the text when the modal was not the restore question,
    // had no Restore default, had the wrong title, or when the answerer reported problems.
    std::optional<QString> question;  // its text, when it was asked
    // The table's credits once the check and the recorder's pending writes are done.
    std::int16_t credits = 0;
    // The settings file's balance, as storedBalance reads it at that moment.
    QString stored;
    // Whether the recorder reported itself off at that point.
    bool historyOff = false;
};

}  // namespace

class tst_Recovery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void rule_data();
    void rule();
    void questionText_data();
    void questionText();
    void recordsReadFromTheHistory();
    void chartMarksLeaveOutWhatPlayRecords();
    void uncleanEnds_data();
    void uncleanEnds();
    void keepingTheStoredBalanceIsNotAskedAgain();
    void sessionEndingDuringTheQuestion();
    void aLiveCopyKeepsItsSession();
    void sessionLockHeldElsewhere();
    void endBySignal_data();
    void endBySignal();

private:
    // Starts the table with the history, answers the question (when one
    // comes) with the button of that name (or "SIGTERM": the session ends
    // while it is open), and ends the table again.
    cStartOutcome startTable(const QString& button = QStringLiteral("cmdRestore"));
    std::vector<std::vector<QVariant>> events();

    // Settings folder for the whole run. Each copy of the game is given it too, so the test and
    // its copies share one settings file.
    QTemporaryDir m_config;
    // Replaced in init, which deletes the previous folder, so every test starts from an empty
    // history.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// Runs once before all tests. Settings go to the temporary folder, the working directory becomes
// the game's folder, and a missing or non-executable helper stops the run with its path in the
// message.
void tst_Recovery::initTestCase()
{
    QVERIFY(m_config.isValid());
    useSettingsFolder(m_config.path());
    QVERIFY2(QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)), QUINTARA_GAME_DIR);
    QVERIFY2(QFileInfo(kHelper).isExecutable(), qPrintable(kHelper));
}

// Before each test, the stored balance goes back to 1000, which every "Stored 1000" expectation
// and each question text built with 1000 rely on. Double-up is switched off, and a fresh history
// path is chosen.
void tst_Recovery::init()
{
    storeEntries(QStringLiteral("1000"), QStringLiteral("0"));
    cDoubleUpFeature::storeOn(false);
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("Quintara/history.sqlite3"));
}

// The answerer is installed before the table exists, so the question is handled when it opens. A
// modal other than the restore question is rejected through a queued call and named in question.
// The click is queued, so it runs inside the modal's own event loop. Every object here is
// destroyed on return, which ends the table again.
cStartOutcome tst_Recovery::startTable(const QString& button)
{
    cStartOutcome outcome;
    cModalAnswerer answers;
    answers.expect([&outcome, button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || box->objectName() != QLatin1String("restoreQuestion")) {
            outcome.question = QStringLiteral("unexpected ") + modal->objectName();
            QMetaObject::invokeMethod(qobject_cast<QDialog*>(modal), &QDialog::reject, Qt::QueuedConnection);
            return;
        }
        outcome.question = box->text();
        if (box->defaultButton() != box->findChild<QPushButton*>(QStringLiteral("cmdRestore")))
            outcome.question = QStringLiteral("restore is not the default: ") + box->text();
        if (box->windowTitle() != QLatin1String("Quintara"))
            outcome.question = QStringLiteral("caption ") + box->windowTitle();
        if (button == QLatin1String("SIGTERM")) {
            // The SIGTERM is raised from a zero timer, so it arrives while the question's event
            // loop runs; no button is clicked.
            QTimer::singleShot(0, [] { std::raise(SIGTERM); });
            return;
        }
        QPushButton* answer = box->findChild<QPushButton*>(button);
        QMetaObject::invokeMethod(answer, &QPushButton::click, Qt::QueuedConnection);
    });
    cTable table;
    cHistoryFeature feature(table.window().tableInterface(), m_path, nullptr);
    cSessionEnd sessionEnd;
    // Routes cSessionEnd's ended signal to MainWindow::endSession, so an end of session it reports
    // closes the table's session.
    connect(&sessionEnd, &cSessionEnd::ended, &table.window(), &MainWindow::endSession);
    QSignalSpy checked(&feature.recovery(), &cSessionRecovery::checked);
    // wait returns false when checked does not come within 20 seconds. The rest is still read, so
    // a failure shows what the table did.
    outcome.checked = checked.wait(20000);
    // Pending history writes finish before credits, the stored balance and, later, events() are
    // read, so a restore or restore-declined record is already in the database.
    feature.recorder().waitForIdle();
    outcome.credits = table.state().credits();
    outcome.stored = storedBalance();
    outcome.historyOff = feature.recorder().isOff();
    // The answerer's own problems are reported only when no question text was captured, so they
    // cannot hide a captured question.
    if (!outcome.question && !answers.problems().isEmpty())
        outcome.question = answers.problems().join(u'\n');
    return outcome;
}

std::vector<std::vector<QVariant>> tst_Recovery::events()
{
    cRawConnection raw(m_path);
    // Each call opens its own connection and returns the kind and balance of every event. Ordering
    // by id after the time keeps events with the same time in the order they were written.
    return raw.rows(QStringLiteral("SELECT kind, balance FROM events ORDER BY at, id"));
}

void tst_Recovery::rule_data()
{
    QTest::addColumn<QString>("history");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("offered");  // empty: nothing

    // Each row gives a history, oldest first, the stored balance and the balance offered. Starts
    // and unknown kinds are passed over. A deal or double-up after a hand replaces its balance
    // (hand:1120 deal:1115 offers 1115). A cash-out, reset, quit-without-saving, restore or
    // restore-declined after the last play leaves nothing to offer. Play after a cash-out is
    // offered again (1115 against a stored 1120). A balance equal to the stored one is not
    // offered.
    QTest::newRow("nothing played ever") << "" << 1000 << "";
    QTest::newRow("only starts") << "start:1000 start:1000" << 1000 << "";
    QTest::newRow("settled hand, then killed") << "hand:1120" << 1000 << "1120";
    QTest::newRow("settled hand, next start recorded") << "hand:1120 start:1000" << 1000 << "1120";
    QTest::newRow("several starts since") << "hand:980 start:1000 start:1000 start:1000" << 1000 << "980";
    QTest::newRow("hand dealt: its stake is spent") << "hand:1120 deal:1115" << 1000 << "1115";
    QTest::newRow("deal of a fresh history") << "start:1000 deal:995" << 1000 << "995";
    QTest::newRow("deal settled") << "deal:1115 hand:1240" << 1000 << "1240";
    QTest::newRow("double-up in progress") << "deal:995 double-up:1120" << 1000 << "1120";
    QTest::newRow("double-up settled") << "double-up:1120 hand:1245" << 1000 << "1245";
    QTest::newRow("cash-out after") << "hand:1120 cash-out:1120" << 1000 << "";
    QTest::newRow("cash-out, a start after") << "hand:1120 cash-out:1120 start:1120" << 1000 << "";
    QTest::newRow("reset after") << "hand:1120 reset:500" << 1000 << "";
    QTest::newRow("quit without saving after") << "hand:1120 quit-without-saving:1000" << 1000 << "";
    QTest::newRow("restored before") << "hand:1120 start:1000 restore:1120" << 1000 << "";
    QTest::newRow("declined before") << "hand:1120 start:1000 restore-declined:1000" << 1000 << "";
    QTest::newRow("the stored balance is the last") << "hand:1000" << 1000 << "";
    QTest::newRow("an unknown kind passed over") << "hand:1120 visit:7" << 1000 << "1120";
    QTest::newRow("cash-out, then played and killed") << "cash-out:1120 start:1120 deal:1115 hand:1115" << 1120
                                                      << "1115";
    // Negative balances are offered like any other, here -40 against a stored 100.
    QTest::newRow("negative balance") << "hand:-40" << 100 << "-40";
    // 32767, the largest 16-bit value, is offered unchanged.
    QTest::newRow("the top of the range") << "hand:32767" << 10017 << "32767";
}

void tst_Recovery::rule()
{
    QFETCH(QString, history);
    QFETCH(int, stored);
    QFETCH(QString, offered);
    // The rule is called directly, without a table or database. nullopt becomes an empty string,
    // so it compares equal with the rows that offer nothing.
    const std::optional<std::int16_t> balance =
        cBalanceRecovery::balanceToRestore(records(history), static_cast<std::int16_t>(stored));
    QCOMPARE(balance ? QString::number(*balance) : QString(), offered);
}

void tst_Recovery::questionText_data()
{
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("text");
    // Numbers get a comma between groups of three digits and a leading minus sign, in both the
    // last and the stored balance: -1250 reads "-1,250".
    QTest::newRow("thousands") << 10052 << 10017
                               << "Your last session ended without Cash Out with 10,052 credits; the stored balance is "
                                  "10,017. Restore 10,052?";
    QTest::newRow("small") << 995 << 100
                           << "Your last session ended without Cash Out with 995 credits; the stored balance is 100. "
                              "Restore 995?";
    QTest::newRow("negative") << -1250 << 1000
                              << "Your last session ended without Cash Out with -1,250 credits; the stored balance is "
                                 "1,000. Restore -1,250?";
}

void tst_Recovery::questionText()
{
    QFETCH(int, last);
    QFETCH(int, stored);
    QFETCH(QString, text);
    // The int columns are narrowed to the 16-bit balances the text function takes.
    QCOMPARE(constants::restoreQuestionText(static_cast<std::int16_t>(last), static_cast<std::int16_t>(stored)), text);
}

void tst_Recovery::recordsReadFromTheHistory()
{
    {
        cHistoryStore store;
        QVERIFY(store.open(m_path));
        // A reader on a history with no events and no hands returns no records.
        cHistoryReader empty(store.database());
        QVERIFY(empty.latestBalanceRecords().empty());
        QVERIFY(store.recordEvent({at(0), QStringLiteral("start"), 1000}));
        QVERIFY(store.recordEvent({at(1), QStringLiteral("deal"), 995}));
        QVERIFY(store.recordHand(handAt(at(2), 995)));
        QVERIFY(store.recordEvent({at(3), QStringLiteral("deal"), 990}));
        QVERIFY(store.recordHand(handAt(at(4), 1110)));
        QVERIFY(store.recordEvent({at(5), QStringLiteral("cash-out"), 1110}));
        QVERIFY(store.recordEvent({at(6), QStringLiteral("start"), 1110}));
        // The reader shares the store's open database, so its later calls see records written
        // after it was made.
        cHistoryReader reader(store.database());
        // The latest settled hand, and every event after it.
        QCOMPARE(reader.latestBalanceRecords(), records(QStringLiteral("hand:1110 cash-out:1110 start:1110")));

        QVERIFY(store.recordEvent({at(7), QStringLiteral("deal"), 1105}));
        QVERIFY(store.recordEvent({at(8), QStringLiteral("double-up"), 1230}));
        QVERIFY(store.recordEvent({at(9), QStringLiteral("start"), 1110}));
        // With a deal and a double-up after that hand, the list starts at the double-up, the newer
        // of the two. The earlier hand, cash-out, start and deal are left out.
        QCOMPARE(reader.latestBalanceRecords(), records(QStringLiteral("double-up:1230 start:1110")));
        // An argument of 0 keeps the starting record and leaves out every event after it.
        QCOMPARE(reader.latestBalanceRecords(0), records(QStringLiteral("double-up:1230")));
        QVERIFY(reader.error().isEmpty());
    }
    // A balance edited beyond 16 bits reads as the nearest a player can have.
    cRawConnection raw(m_path);
    // The store above was destroyed with its block before this raw connection edits the
    // double-up's balance.
    QVERIFY(raw.exec(QStringLiteral("UPDATE events SET balance = 99999 WHERE kind = 'double-up'")));
    cHistoryReader reader(raw.db());
    QCOMPARE(reader.latestBalanceRecords(), records(QStringLiteral("double-up:32767 start:1110")));
}

void tst_Recovery::chartMarksLeaveOutWhatPlayRecords()
{
    cHistoryStore store;
    QVERIFY(store.open(m_path));
    // A start, then 300 deal-and-hand pairs at seconds 1 to 600, then one event of each other kind
    // at seconds 601 to 605. Of these, only start, restore and cash-out come back as balance
    // marks; deals, hands, double-up, quit-without-saving and restore-declined do not.
    QVERIFY(store.recordEvent({at(0), QStringLiteral("start"), 1000}));
    int second = 1;
    for (int hand = 0; hand < 300; ++hand) {
        QVERIFY(store.recordEvent({at(second++), QStringLiteral("deal"), 995}));
        QVERIFY(store.recordHand(handAt(at(second++), 1000)));
    }
    QVERIFY(store.recordEvent({at(second++), QStringLiteral("double-up"), 1120}));
    QVERIFY(store.recordEvent({at(second++), QStringLiteral("quit-without-saving"), 1000}));
    QVERIFY(store.recordEvent({at(second++), QStringLiteral("restore-declined"), 1000}));
    QVERIFY(store.recordEvent({at(second++), QStringLiteral("restore"), 1000}));
    QVERIFY(store.recordEvent({at(second++), QStringLiteral("cash-out"), 1000}));
    cHistoryReader reader(store.database());
    QStringList kinds;
    for (const cBalanceMark& mark : reader.balanceMarks(3))
        kinds << mark.kind;
    QCOMPARE(kinds, (QStringList{"start", "restore", "cash-out"}));
}

void tst_Recovery::uncleanEnds_data()
{
    // commands go to the copy one by one. lastAnswer is its reply to the last command that has
    // one. killed chooses SIGKILL over waiting for the copy to exit by itself. storedThen is the
    // settings file's balance after the copy ends.
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("lastAnswer");
    QTest::addColumn<bool>("killed");
    QTest::addColumn<QString>("storedThen");
    QTest::addColumn<int>("offered");  // -1: no question

    // Stored 1000; four aces at Max Bet win 125.
    QTest::newRow("killed after a settled hand") << QStringList{"win"} << "credits 1120" << true << "1000" << 1120;
    // A dealt hand has taken its stake: 1120 becomes 1115, and 1115 is what is offered.
    QTest::newRow("killed with a hand dealt") << QStringList{"win", "deal"} << "credits 1115" << true << "1000" << 1115;
    // A bet raised but not dealt shows 1119 on the table, yet 1120 is offered: the undealt bet is
    // given back.
    QTest::newRow("killed with a bet not dealt") << QStringList{"win", "bet"} << "credits 1119" << true << "1000" << 1120;
    QTest::newRow("killed during a double-up") << QStringList{"doubleup"} << "doubling 1120" << true << "1000" << 1120;
    // With nothing played, no question comes.
    QTest::newRow("killed with nothing played") << QStringList{} << "" << true << "1000" << -1;
    // Quit without saving and Cash Out end the copy themselves. The first leaves 1000 stored and
    // the second stores 1120; neither leaves anything to offer.
    QTest::newRow("quit without saving") << QStringList{"win", "quit"} << "credits 1120" << false << "1000" << -1;
    QTest::newRow("cash out") << QStringList{"win", "cashout"} << "credits 1120" << false << "1120" << -1;
}

void tst_Recovery::uncleanEnds()
{
    QFETCH(QStringList, commands);
    QFETCH(QString, lastAnswer);
    QFETCH(bool, killed);
    QFETCH(QString, storedThen);
    QFETCH(int, offered);
    {
        // The copy lives in its own block, so it is gone before the table starts below.
        cGameCopy copy(m_config.path(), m_path);
        QCOMPARE(copy.answer(), QStringLiteral("ready 1000"));
        QString answer;
        for (const QString& command : commands) {
            copy.send(command);
            // Quit and Cash Out end the copy without a reply, so none is read. Reading would wait
            // 30 seconds and give "no answer".
            if (command != QLatin1String("quit") && command != QLatin1String("cashout"))
                answer = copy.answer();
        }
        QCOMPARE(answer, lastAnswer);
        if (killed) {
            copy.signal(SIGKILL);
            QVERIFY(copy.ended(QProcess::CrashExit, 0));
        } else {
            QVERIFY(copy.ended(QProcess::NormalExit, 0));
        }
    }
    // The stored balance after the copy ends: unchanged by a kill or a quit without saving,
    // updated by Cash Out.
    QCOMPARE(storedBalance(), storedThen);

    const cStartOutcome first = startTable();
    QVERIFY(first.checked);
    QVERIFY(!first.historyOff);
    if (offered < 0) {
        QVERIFY2(!first.question, qPrintable(first.question.value_or(QString())));
        QCOMPARE(first.stored, storedThen);
        return;
    }
    // The question uses 1000, the stored balance init sets. startTable answers it with Restore,
    // the default.
    QCOMPARE(first.question, constants::restoreQuestionText(static_cast<std::int16_t>(offered), 1000));
    // Restored: on the table, in the store, and in the history.
    QCOMPARE(int{first.credits}, offered);
    QCOMPARE(first.stored, QString::number(offered));
    const auto recorded = events();
    QVERIFY(!recorded.empty());
    // The restore is the newest event and carries the restored balance, which by the rule leaves
    // nothing to offer afterwards.
    QCOMPARE(recorded.back()[0].toString(), QStringLiteral("restore"));
    QCOMPARE(recorded.back()[1].toInt(), offered);

    // The next start has nothing to restore.
    const cStartOutcome second = startTable();
    QVERIFY(second.checked);
    QVERIFY2(!second.question, qPrintable(second.question.value_or(QString())));
    QCOMPARE(int{second.credits}, offered);
}

// The history ends with a hand at 10052. The stored balance is set to 10017 only after the store
// is closed, so the question compares two different balances.
void tst_Recovery::keepingTheStoredBalanceIsNotAskedAgain()
{
    {
        cHistoryStore store;
        QVERIFY(store.open(m_path));
        QVERIFY(store.recordEvent({at(0), QStringLiteral("start"), 1000}));
        QVERIFY(store.recordEvent({at(1), QStringLiteral("deal"), 995}));
        QVERIFY(store.recordHand(handAt(at(2), 10052)));
    }
    storeEntries(QStringLiteral("10017"), QStringLiteral("0"));
    // cmdKeepStored keeps 10017 on the table and in the settings and records restore-declined. The
    // rule treats that as an answer given, so the next start, answering with the default, sees no
    // question.
    const cStartOutcome first = startTable(QStringLiteral("cmdKeepStored"));
    QCOMPARE(first.question, QStringLiteral("Your last session ended without Cash Out with 10,052 credits; the stored "
                                            "balance is 10,017. Restore 10,052?"));
    QCOMPARE(int{first.credits}, 10017);
    QCOMPARE(first.stored, QStringLiteral("10017"));
    QCOMPARE(events().back()[0].toString(), QStringLiteral("restore-declined"));

    const cStartOutcome second = startTable();
    QVERIFY(second.checked);
    QVERIFY2(!second.question, qPrintable(second.question.value_or(QString())));
}

void tst_Recovery::sessionEndingDuringTheQuestion()
{
    {
        cHistoryStore store;
        QVERIFY(store.open(m_path));
        QVERIFY(store.recordHand(handAt(at(1), 1120)));
    }
    // Logged out with the question open: nothing is restored, nothing
    // declined, nothing recorded as stored, and the next start asks again.
    const cStartOutcome ended = startTable(QStringLiteral("SIGTERM"));
    QCOMPARE(ended.question, constants::restoreQuestionText(1120, 1000));
    QCOMPARE(int{ended.credits}, 1000);
    QCOMPARE(ended.stored, QStringLiteral("1000"));
    // Every recorded event must be a start. A restore, restore-declined or cash-out here would
    // stop the next start from asking.
    for (const auto& event : events())
        QVERIFY2(event[0].toString() == QLatin1String("start"), qPrintable(event[0].toString()));

    const cStartOutcome next = startTable();
    // The next start asks again with the same numbers, and the default Restore answer puts 1120 on
    // the table.
    QCOMPARE(next.question, constants::restoreQuestionText(1120, 1000));
    QCOMPARE(int{next.credits}, 1120);
}

void tst_Recovery::aLiveCopyKeepsItsSession()
{
    // The copy is still running when the table starts in this process; it is killed only
    // afterwards.
    cGameCopy copy(m_config.path(), m_path);
    QCOMPARE(copy.answer(), QStringLiteral("ready 1000"));
    copy.send(QStringLiteral("win"));
    QCOMPARE(copy.answer(), QStringLiteral("credits 1120"));
    // The first copy plays on: the second is offered nothing.
    const cStartOutcome beside = startTable();
    QVERIFY(beside.checked);
    QVERIFY2(!beside.question, qPrintable(beside.question.value_or(QString())));
    // The stored 1000 stays on the table.
    QCOMPARE(int{beside.credits}, 1000);

    // Once the first copy is gone, its balance is offered.
    copy.signal(SIGKILL);
    // The exit code is not compared for a crash exit.
    QVERIFY(copy.ended(QProcess::CrashExit, 0));
    const cStartOutcome after = startTable();
    QCOMPARE(after.question, constants::restoreQuestionText(1120, 1000));
}

void tst_Recovery::sessionLockHeldElsewhere()
{
    {
        cHistoryStore store;
        QVERIFY(store.open(m_path));
        QVERIFY(store.recordHand(handAt(at(1), 1120)));
    }
    // The history itself is free (its copy stopped recording), but the
    // session's lock is held: that copy's session goes on.
    {
        // The lock file cSessionRecovery uses for this history. Taken here, it marks the session
        // as held while the history's database stays free.
        QLockFile held(cSessionRecovery::lockPath(m_path));
        // tryLock(0) does not wait: it fails at once if the lock is already taken.
        QVERIFY(held.tryLock(0));
        const cStartOutcome beside = startTable();
        QVERIFY(beside.checked);
        // The history stays on; only the question is held back.
        QVERIFY(!beside.historyOff);
        QVERIFY2(!beside.question, qPrintable(beside.question.value_or(QString())));
    }
    // The lock is released when held leaves its block, and this start asks.
    const cStartOutcome after = startTable();
    QCOMPARE(after.question, constants::restoreQuestionText(1120, 1000));
}

void tst_Recovery::endBySignal_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("lastAnswer");
    QTest::addColumn<int>("signal");
    // stored is the balance the copy must leave in the settings file and record as its final
    // cash-out.
    QTest::addColumn<int>("stored");

    QTest::newRow("SIGTERM after a settled hand") << QStringList{"win"} << "credits 1120" << SIGTERM << 1120;
    // With a hand dealt, 1115 is stored, yet the newest hand row checked below still reads 1120,
    // so the dealt hand is not written as a settled hand.
    QTest::newRow("SIGTERM with a hand dealt") << QStringList{"win", "deal"} << "credits 1115" << SIGTERM << 1115;
    // During a double-up the hand settles with the 1120 offered before doubling, and 1120 is
    // stored.
    QTest::newRow("SIGTERM during a double-up") << QStringList{"doubleup"} << "doubling 1120" << SIGTERM << 1120;
    // SIGHUP ends the copy in the same way. The 1 credit bet but not dealt comes back, so 1120 is
    // stored.
    QTest::newRow("SIGHUP with a bet not dealt") << QStringList{"win", "bet"} << "credits 1119" << SIGHUP << 1120;
}

// Unlike uncleanEnds, every command here has a reply. After the signal, the copy must exit
// normally with code 0, having handled it.
void tst_Recovery::endBySignal()
{
    QFETCH(QStringList, commands);
    QFETCH(QString, lastAnswer);
    QFETCH(int, signal);
    QFETCH(int, stored);
    {
        cGameCopy copy(m_config.path(), m_path);
        QCOMPARE(copy.answer(), QStringLiteral("ready 1000"));
        QString answer;
        for (const QString& command : commands) {
            copy.send(command);
            answer = copy.answer();
        }
        QCOMPARE(answer, lastAnswer);
        copy.signal(signal);
        QVERIFY(copy.ended(QProcess::NormalExit, 0));
    }
    // Stored as Cash Out stores, and recorded so.
    QCOMPARE(storedBalance(), QString::number(stored));
    const auto recorded = events();
    QVERIFY(!recorded.empty());
    QCOMPARE(recorded.back()[0].toString(), QStringLiteral("cash-out"));
    QCOMPARE(recorded.back()[1].toInt(), stored);
    {
        cRawConnection raw(m_path);
        // The last hand settled with the win as it was offered.
        QCOMPARE(raw.value(QStringLiteral("SELECT balance FROM hands ORDER BY played_at DESC, id DESC LIMIT 1")).toInt(),
                 1120);
    }

    // Nothing to restore at the next start.
    const cStartOutcome next = startTable();
    QVERIFY(next.checked);
    QVERIFY2(!next.question, qPrintable(next.question.value_or(QString())));
    // The balance stored at the signal is what the next table shows.
    QCOMPARE(int{next.credits}, stored);
}

QTEST_MAIN(tst_Recovery)
#include "tst_recovery.moc"
