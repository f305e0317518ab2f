// The settings store under hard stops and two copies of the game: a copy
// killed while it stores leaves a whole file with the old balance or the new
// one, and two copies at once each play, with the last Cash Out kept.
//
// The kills come at random moments; QUINTARA_STORE_SEED=<seed> replays a run
// (the seed is printed at the start and in every failure).
#include "cTable.h"

#include "settings/GameSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

#include <unistd.h>

namespace {

const QString kHelper = QStringLiteral(QUINTARA_STORE_HELPER);

// The store a helper process uses: below configFolder.
QString storeFile(const QString& configFolder)
{
    return configFolder + QStringLiteral("/Quintara/Daravu16 Runtime Certificate.ini");
}

struct StoredEntries {
    QSettings::Status status;
    std::optional<QString> balance;
    std::optional<QString> level;
};

// The store as the next start of the game would read it. Read through a
// fresh copy, so that no parse of the file cached in this process answers.
StoredEntries readStore(const QString& file, QTemporaryDir& scratch)
{
    static int copies = 0;
    const QString copy = scratch.filePath(QStringLiteral("read-%1.ini").arg(++copies));
    if (!QFile::copy(file, copy))
        return {QSettings::AccessError, std::nullopt, std::nullopt};
    QSettings settings(copy, QSettings::IniFormat);
    settings.beginGroup(QLatin1String(gamesettings::kSection));
    StoredEntries entries{settings.status(), std::nullopt, std::nullopt};
    if (settings.contains(QStringLiteral("QTR")))
        entries.balance = settings.value(QStringLiteral("QTR")).toString();
    if (settings.contains(QStringLiteral("Fsound")))
        entries.level = settings.value(QStringLiteral("Fsound")).toString();
    QFile::remove(copy);
    return entries;
}

void writeStore(const QString& file, const QByteArray& ini)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(out.write(ini) == ini.size());
}

QProcessEnvironment helperEnvironment(const QString& configFolder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Sound to /dev/null, taken as fast as it comes, as in the tests' own environment.
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("disk"));
    env.insert(QStringLiteral("SDL_DISKAUDIOFILE"), QStringLiteral("/dev/null"));
    env.insert(QStringLiteral("SDL_DISKAUDIODELAY"), QStringLiteral("1"));
    return env;
}

// A copy of the game's table in a process of its own, driven line by line.
class cTableCopy {
public:
    explicit cTableCopy(const QString& configFolder)
    {
        m_process.setProcessEnvironment(helperEnvironment(configFolder));
        m_process.setWorkingDirectory(QStringLiteral(QUINTARA_GAME_DIR));
        m_process.start(kHelper, {QStringLiteral("table")});
    }
    ~cTableCopy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // The balance the table shows, as it answers the last command.
    QString answer()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(60000))
                return QStringLiteral("no answer: ") + QString::fromLocal8Bit(m_process.readAllStandardError());
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    void send(const char* command)
    {
        m_process.write(command);
        m_process.write("\n");
    }
    bool endedWell()
    {
        return m_process.waitForFinished(60000) && m_process.exitStatus() == QProcess::NormalExit
               && m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
};

}  // namespace

class tst_Store : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void hardStopLeavesTheOldOrTheNewBalance();
    void twoCopiesPlayAndTheLastCashOutWins();
    void twoCopiesCashingOutAtOnceLeaveAReadableFile();

private:
    quint32 m_seed = 0;
    QTemporaryDir m_scratch;
};

void tst_Store::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    QVERIFY2(QFileInfo(kHelper).isExecutable(), qPrintable(kHelper));
    bool given = false;
    m_seed = qEnvironmentVariable("QUINTARA_STORE_SEED").toUInt(&given);
    if (!given)
        m_seed = QRandomGenerator::system()->generate();
    qInfo("store kills seeded with %u (replay with QUINTARA_STORE_SEED=%u)", m_seed, m_seed);
}

void tst_Store::hardStopLeavesTheOldOrTheNewBalance()
{
    QTemporaryDir config;
    QVERIFY(config.isValid());
    const QString file = storeFile(config.path());
    QRandomGenerator chance(m_seed);

    // How long one write takes here, so that the kills can fall anywhere
    // inside one.
    QElapsedTimer clock;
    clock.start();
    QProcess calibration;
    calibration.setProcessEnvironment(helperEnvironment(config.path()));
    calibration.start(kHelper, {QStringLiteral("write"), QStringLiteral("1"), QStringLiteral("30")});
    QVERIFY(calibration.waitForStarted());
    while (!calibration.canReadLine())
        QVERIFY(calibration.waitForReadyRead(30000));
    calibration.readLine();
    const qint64 writesStarted = clock.nsecsElapsed();
    QVERIFY(calibration.waitForFinished(60000));
    const qint64 writeMicroseconds = std::max<qint64>(1, (clock.nsecsElapsed() - writesStarted) / 30 / 1000);
    qInfo("one write takes about %lld microseconds", writeMicroseconds);
    writeStore(file, "[REGQTR]\nQTR=7\nFsound=1\n");

    // Each round starts a copy that stores balance after balance as fast as
    // it can, and kills it (SIGKILL) at a random moment: before its first
    // write, or in the middle of one. The file must then hold the balance
    // last reported stored, or the one being stored, whole: the sound level
    // written with it in the same write agrees with it.
    constexpr int kRounds = 100;
    int killedMidStream = 0;
    QString expected = QStringLiteral("7");
    for (int round = 0; round < kRounds; ++round) {
        const QString context = QStringLiteral("seed %1, round %2").arg(m_seed).arg(round);
        const int first = 1000 + round * 100;
        QProcess writer;
        writer.setProcessEnvironment(helperEnvironment(config.path()));
        writer.start(kHelper, {QStringLiteral("write"), QString::number(first)});
        QVERIFY2(writer.waitForStarted(), qPrintable(context));
        // Wait until the copy is up and has stored none, one or two
        // balances, then kill it somewhere within the next write or two.
        const int storedBeforeKill = static_cast<int>(chance.bounded(3));
        QByteArray seen;
        for (int lines = 0; lines <= storedBeforeKill;) {
            while (!writer.canReadLine())
                QVERIFY2(writer.waitForReadyRead(30000), qPrintable(context));
            const QByteArray line = writer.readLine();
            if (lines > 0)
                seen += line;
            ++lines;
        }
        ::usleep(static_cast<useconds_t>(chance.bounded(static_cast<quint32>(2 * writeMicroseconds))));
        writer.kill();
        QVERIFY2(writer.waitForFinished(30000), qPrintable(context));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        const QList<QByteArray> lines = (seen + writer.readAllStandardOutput()).split('\n');
        std::optional<int> lastStored;
        for (const QByteArray& line : lines) {
            if (!line.trimmed().isEmpty())
                lastStored = line.trimmed().toInt();
        }
        const QString before = lastStored ? QString::number(*lastStored) : expected;
        const QString inFlight = QString::number(lastStored ? *lastStored + 1 : first);
        if (lastStored)
            ++killedMidStream;

        const StoredEntries after = readStore(file, m_scratch);
        QVERIFY2(after.status == QSettings::NoError, qPrintable(context));
        QVERIFY2(after.balance == before || after.balance == inFlight,
                 qPrintable(context + QStringLiteral(": stored %1, expected %2 or %3")
                                          .arg(after.balance.value_or(QStringLiteral("nothing")), before, inFlight)));
        QVERIFY2(after.level == QString::number(after.balance->toInt() % 6), qPrintable(context));
        expected = *after.balance;
    }
    // Most rounds must have stopped a copy that was storing, or the test
    // would only show that a file nobody writes stays whole.
    QVERIFY2(killedMidStream > kRounds / 2, qPrintable(QString::number(killedMidStream)));
    qInfo("%d of %d copies were killed after storing at least once", killedMidStream, kRounds);

    // A killed copy leaves its lock behind; the next copy stores all the same.
    QProcess last;
    last.setProcessEnvironment(helperEnvironment(config.path()));
    last.start(kHelper, {QStringLiteral("write"), QStringLiteral("20000"), QStringLiteral("3")});
    QVERIFY(last.waitForFinished(60000));
    QCOMPARE(last.exitCode(), 0);
    QCOMPARE(readStore(file, m_scratch).balance, std::optional<QString>(QStringLiteral("20002")));
}

void tst_Store::twoCopiesPlayAndTheLastCashOutWins()
{
    QTemporaryDir config;
    QVERIFY(config.isValid());
    const QString file = storeFile(config.path());
    writeStore(file, "[REGQTR]\nQTR=500\nFsound=0\n");

    // Both copies start from the stored 500 and play on their own.
    for (const bool firstCashesOutFirst : {true, false}) {
        const QString start = readStore(file, m_scratch).balance.value_or(QString());
        cTableCopy first(config.path());
        cTableCopy second(config.path());
        QCOMPARE(first.answer(), QStringLiteral("credits ") + start);
        QCOMPARE(second.answer(), QStringLiteral("credits ") + start);
        first.send("win");
        QCOMPARE(first.answer(), QStringLiteral("credits %1").arg(start.toInt() + 120));
        for (int i = 1; i <= 2; ++i) {
            second.send("win");
            QCOMPARE(second.answer(), QStringLiteral("credits %1").arg(start.toInt() + 120 * i));
        }
        cTableCopy& early = firstCashesOutFirst ? first : second;
        cTableCopy& late = firstCashesOutFirst ? second : first;
        const int lateBalance = start.toInt() + (firstCashesOutFirst ? 240 : 120);
        const int earlyBalance = start.toInt() + (firstCashesOutFirst ? 120 : 240);

        early.send("cashout");
        early.answer();
        QVERIFY(early.endedWell());
        QCOMPARE(readStore(file, m_scratch).balance, std::optional<QString>(QString::number(earlyBalance)));
        late.send("cashout");
        late.answer();
        QVERIFY(late.endedWell());
        const StoredEntries after = readStore(file, m_scratch);
        QCOMPARE(after.status, QSettings::NoError);
        QCOMPARE(after.balance, std::optional<QString>(QString::number(lateBalance)));
        QCOMPARE(after.level, std::optional<QString>(QStringLiteral("0")));
    }
}

void tst_Store::twoCopiesCashingOutAtOnceLeaveAReadableFile()
{
    QTemporaryDir config;
    QVERIFY(config.isValid());
    const QString file = storeFile(config.path());
    for (int round = 0; round < 5; ++round) {
        writeStore(file, "[REGQTR]\nQTR=300\nFsound=0\n");
        cTableCopy first(config.path());
        cTableCopy second(config.path());
        QCOMPARE(first.answer(), QStringLiteral("credits 300"));
        QCOMPARE(second.answer(), QStringLiteral("credits 300"));
        second.send("win");
        QCOMPARE(second.answer(), QStringLiteral("credits 420"));
        // Both store at the same moment: one of the two balances, whole.
        first.send("cashout");
        second.send("cashout");
        first.answer();
        second.answer();
        QVERIFY(first.endedWell());
        QVERIFY(second.endedWell());
        const StoredEntries after = readStore(file, m_scratch);
        QCOMPARE(after.status, QSettings::NoError);
        QVERIFY2(after.balance == QStringLiteral("300") || after.balance == QStringLiteral("420"),
                 qPrintable(after.balance.value_or(QStringLiteral("nothing"))));
        QCOMPARE(after.level, std::optional<QString>(QStringLiteral("0")));
    }
}

QTEST_GUILESS_MAIN(tst_Store)
#include "tst_store.moc"
