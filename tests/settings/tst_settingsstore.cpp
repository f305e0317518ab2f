// The settings store and the files it is given: which ones QSettings can be
// trusted with, what is read line by line from the others, the copy kept of
// a damaged file, the notice for the player, and the clean file the next
// write stores.
#include "settings/GameSettings.h"
#include "settings/cSettingsFileCheck.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QByteArray kGameSection = "[REGQTR]\nQTR=777\nFsound=0\n";

// Bytes that are no text at all, with no line that could pass for a
// section header.
QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random.bounded(256));
        if (c == '[')
            c = '(';
    }
    return bytes;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class tst_settingsstore : public QObject {
    Q_OBJECT
private slots:
    void init();

    void fileCheck_data();
    void fileCheck();
    void damagedFileIsReadLineByLineAndWrittenClean_data();
    void damagedFileIsReadLineByLineAndWrittenClean();
    void cleanFileIsLeftToQSettings();
    void abandonedLocksAreClearedBeforeAWrite();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_settingsstore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir->path());
}

void tst_settingsstore::fileCheck_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("clean");
    QTest::addColumn<std::optional<QString>>("balance");  // the valid QTR read line by line
    QTest::addColumn<std::optional<QString>>("level");    // the valid Fsound read line by line

    using S = std::optional<QString>;
    const S none;
    // What QSettings writes, and what it reads as it looks.
    QTest::newRow("as the game writes it")
        << QByteArray("[REGQTR]\nFsound=3\nQTR=250\nTrainer=true\nstartup%5C=4\n") << true << S("250") << S("3");
    QTest::newRow("CR LF line ends") << QByteArray("[REGQTR]\r\nQTR=777\r\nFsound=0\r\n") << true << S("777") << S("0");
    QTest::newRow("empty") << QByteArray() << true << none << none;
    QTest::newRow("comments and blank lines") << ("; kept by hand\n\n" + kGameSection + "  \n") << true << S("777")
                                              << S("0");
    QTest::newRow("a quoted balance") << QByteArray("[REGQTR]\nQTR=\"777\"\n") << true << S("777") << none;
    QTest::newRow("the last line without its line end") << QByteArray("[REGQTR]\nFsound=1\nQTR=25") << true << S("25")
                                                        << S("1");
    QTest::newRow("another section") << ("[General]\nx=\"a;b\"\n" + kGameSection) << true << S("777") << S("0");

    // What QSettings reads as something else, or with a format error.
    QTest::newRow("an open quote before the section") << ("note=\"hello\n" + kGameSection) << false << S("777")
                                                      << S("0");
    QTest::newRow("a backslash ending a line before the section") << ("path=C:\\games\\\n" + kGameSection) << false
                                                                  << S("777") << S("0");
    QTest::newRow("kilobytes of random bytes before the section")
        << (randomBytes(4096, 20240229) + '\n' + kGameSection) << false << S("777") << S("0");
    QTest::newRow("a byte-order mark") << ("\xEF\xBB\xBF" + kGameSection) << false << S("777") << S("0");
    QTest::newRow("a NUL byte before the section") << (QByteArray("x=1\0y\n", 6) + kGameSection) << false << S("777")
                                                   << S("0");
    QTest::newRow("a NUL byte in the balance") << QByteArray("[REGQTR]\nQTR=7\0" "77\nFsound=0\n", 26) << false << none
                                               << S("0");
    QTest::newRow("a lone carriage return") << ("a=1\rb=2\n" + kGameSection) << false << S("777") << S("0");
    QTest::newRow("the section twice") << QByteArray("[REGQTR]\nQTR=5\nFsound=2\n[Other]\na=1\n[REGQTR]\nQTR=777\n")
                                       << false << S("777") << S("2");
    QTest::newRow("the key twice") << QByteArray("[REGQTR]\nQTR=5\nFsound=0\nQTR=777\n") << false << S("777") << S("0");
    QTest::newRow("the key twice, the later one spoilt") << QByteArray("[REGQTR]\nQTR=777\nQTR=7x7\nFsound=9\n")
                                                         << false << S("777") << none;
    QTest::newRow("a section header cut short") << QByteArray("[REGQ") << false << none << none;
    QTest::newRow("a line that is no entry") << ("# a comment the INI way of others\n" + kGameSection) << false
                                             << S("777") << S("0");
    QTest::newRow("text after the header") << QByteArray("[REGQTR] old\nQTR=777\n") << false << S("777") << none;
}

void tst_settingsstore::fileCheck()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, clean);
    QFETCH(std::optional<QString>, balance);
    QFETCH(std::optional<QString>, level);

    const cSettingsFileCheck check(bytes);
    QVERIFY2(check.clean() == clean, qPrintable(check.problem()));
    QCOMPARE(check.problem().isEmpty(), clean);
    auto valid = [&](const QString& key) -> std::optional<QString> {
        const std::optional<QString> value = check.entry(key);
        return value && cSettingsFileCheck::validValue(key, *value) ? value : std::nullopt;
    };
    QCOMPARE(valid(QStringLiteral("QTR")), balance);
    QCOMPARE(valid(QStringLiteral("Fsound")), level);

    // Where the file is clean, QSettings reads what the lines show.
    if (clean) {
        const QString path = m_dir->filePath(QStringLiteral("clean.ini"));
        QVERIFY(writeFile(path, bytes));
        QSettings settings(path, QSettings::IniFormat);
        QCOMPARE(settings.status(), QSettings::NoError);
        settings.beginGroup(QStringLiteral("REGQTR"));
        for (const QString& key : settings.childKeys())
            QCOMPARE(settings.value(key).toString(), check.entry(key).value_or(QStringLiteral("<missing>")));
    }
}

void tst_settingsstore::damagedFileIsReadLineByLineAndWrittenClean_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("balance");  // what the store gives for QTR
    QTest::newRow("an open quote") << ("note=\"hello\n" + kGameSection) << "777";
    QTest::newRow("a backslash at a line's end") << ("path=C:\\games\\\n" + kGameSection) << "777";
    QTest::newRow("random bytes") << (randomBytes(3000, 7) + '\n' + kGameSection) << "777";
}

void tst_settingsstore::damagedFileIsReadLineByLineAndWrittenClean()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, balance);
    const QString file = gameSettingsFile();
    QCOMPARE(file, m_dir->filePath(QStringLiteral("Quintara/Daravu16 Runtime Certificate.ini")));
    QVERIFY(writeFile(file, bytes));

    // Read: the entries as the lines show them; the player hears of it once,
    // and the damaged file is kept beside it byte for byte.
    QCOMPARE(openGameSettings()->value(QStringLiteral("QTR")).toString(), balance);
    QCOMPARE(openGameSettings()->value(QStringLiteral("Fsound")).toString(), QStringLiteral("0"));
    const std::optional<QString> notice = takeSettingsRepairNotice();
    QVERIFY(notice);
    QVERIFY2(notice->contains(QStringLiteral("damaged and has been repaired")), qPrintable(*notice));
    QVERIFY2(notice->contains(QStringLiteral("balance of %1 credits").arg(balance)), qPrintable(*notice));
    QVERIFY(!takeSettingsRepairNotice());
    const QStringList copies =
        QDir(QFileInfo(file).absolutePath()).entryList({QStringLiteral("*.ini.damaged-*")}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    const QString copy = QFileInfo(file).absoluteDir().filePath(copies.front());
    QVERIFY2(notice->contains(copy), qPrintable(*notice));
    QCOMPARE(fileBytes(copy), bytes);
    // Reading alone writes nothing.
    QCOMPARE(fileBytes(file), bytes);

    // The next write (the start-up sound's number) stores a clean file that
    // keeps the balance and the level.
    {
        const std::unique_ptr<QSettings> settings = openGameSettings();
        settings->setValue(QStringLiteral("startup\\"), QStringLiteral("2"));
        writeGameSettings(*settings);
    }
    const QByteArray written = fileBytes(file);
    const cSettingsFileCheck check(written);
    QVERIFY2(check.clean(), qPrintable(check.problem() + QLatin1Char('\n') + QString::fromUtf8(written)));
    QCOMPARE(check.entry(QStringLiteral("QTR")), std::optional<QString>(balance));
    QCOMPARE(check.entry(QStringLiteral("Fsound")), std::optional<QString>(QStringLiteral("0")));
    QCOMPARE(check.entry(QStringLiteral("startup\\")), std::optional<QString>(QStringLiteral("2")));
    const QString reread = m_dir->filePath(QStringLiteral("reread.ini"));
    QVERIFY(writeFile(reread, written));
    QSettings fresh(reread, QSettings::IniFormat);
    QCOMPARE(fresh.value(QStringLiteral("REGQTR/QTR")).toString(), balance);
    // A clean file: no second copy, no second notice, whatever is read.
    QCOMPARE(openGameSettings()->value(QStringLiteral("QTR")).toString(), balance);
    QVERIFY(!takeSettingsRepairNotice());
    QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList({QStringLiteral("*.ini.damaged-*")}, QDir::Files).size(),
             1);
}

void tst_settingsstore::cleanFileIsLeftToQSettings()
{
    // A clean file is read and written by QSettings as it always was,
    // entries of other sections included, with no copy and no notice.
    const QString file = gameSettingsFile();
    const QByteArray bytes = "[General]\nnote=\"a, b; c\"\n\n[REGQTR]\nFsound=2\nQTR=-3\n";
    QVERIFY(writeFile(file, bytes));
    {
        const std::unique_ptr<QSettings> settings = openGameSettings();
        QCOMPARE(settings->value(QStringLiteral("QTR")).toString(), QStringLiteral("-3"));
        settings->setValue(QStringLiteral("QTR"), QStringLiteral("40"));
        writeGameSettings(*settings);
    }
    QVERIFY(!takeSettingsRepairNotice());
    QVERIFY(QDir(QFileInfo(file).absolutePath()).entryList({QStringLiteral("*.damaged-*")}, QDir::Files).isEmpty());
    QSettings reread(file, QSettings::IniFormat);
    QCOMPARE(reread.value(QStringLiteral("note")).toString(), QStringLiteral("a, b; c"));
    QCOMPARE(reread.value(QStringLiteral("REGQTR/QTR")).toString(), QStringLiteral("40"));
    QCOMPARE(reread.value(QStringLiteral("REGQTR/Fsound")).toString(), QStringLiteral("2"));
}

void tst_settingsstore::abandonedLocksAreClearedBeforeAWrite()
{
    // Empty lock files left by a copy of the game killed while it took the
    // store's lock (and the locks taken to remove a stale one) are removed
    // before a write, so that it does not wait on them; a lock that names its
    // process, and files that only look alike, are left alone.
    const QString file = gameSettingsFile();
    QVERIFY(writeFile(file, kGameSection));
    const QDir folder = QFileInfo(file).absoluteDir();
    const QString lock = QFileInfo(file).fileName() + QStringLiteral(".lock");
    const QStringList abandoned{lock, lock + QStringLiteral(".rmlock"), lock + QStringLiteral(".rmlock.rmlock")};
    const QStringList kept{lock + QStringLiteral(".rmlockx"), lock + QStringLiteral("s"),
                           QStringLiteral("x") + lock, lock + QStringLiteral(".rmlock.old")};
    const QDateTime old = QDateTime::currentDateTime().addSecs(-60);
    for (const QString& name : abandoned + kept) {
        QVERIFY(writeFile(folder.filePath(name), {}));
        QFile stale(folder.filePath(name));
        QVERIFY(stale.open(QIODevice::ReadWrite) && stale.setFileTime(old, QFileDevice::FileModificationTime));
    }
    {
        const std::unique_ptr<QSettings> settings = openGameSettings();
        settings->setValue(QStringLiteral("QTR"), QStringLiteral("55"));
        writeGameSettings(*settings);
    }
    for (const QString& name : abandoned)
        QVERIFY2(!folder.exists(name), qPrintable(name));
    for (const QString& name : kept)
        QVERIFY2(folder.exists(name), qPrintable(name));
    QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("REGQTR/QTR")).toString(), QStringLiteral("55"));
}

QTEST_GUILESS_MAIN(tst_settingsstore)
#include "tst_settingsstore.moc"
