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

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <optional>

// Registering std::optional<QString> lets the data columns hold it, so a row can expect no value
// at all (nullopt) as distinct from an empty string.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A minimal section for the game with nothing wrong in it. Damaged rows put their fault before it,
// so each one can still be expected to yield QTR 777 and Fsound 0 when read line by line.
const QByteArray kGameSection = "[REGQTR]\nQTR=777\nFsound=0\n";

// Bytes that are no text at all, with no line that could pass for a
// section header.
QByteArray randomBytes(int size, quint32 seed)
{
    // A fixed seed makes every run produce the same bytes, so a row's expected outcome cannot
    // change from one run to the next.
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes) {
        // Any of the 256 byte values may appear, newlines included. Swapping '[' for '(' stops any
        // random line from opening a section that could take over the game's section appended
        // after it.
        c = static_cast<char>(random.bounded(256));
        if (c == '[')
            c = '(';
    }
    return bytes;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, so a later comparison against expected
    // bytes fails rather than aborting the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // Parent folders are made first, because the store's file lies in a subfolder of the temporary
    // folder. A failure here shows up as the open below failing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as failure, so callers know the whole content is on disk.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What stands at path, without following a link or opening anything that
// is not a regular file: its kind, and a link's target or a file's bytes.
QString standing(const QString& path)
{
    struct stat info {};
    // lstat describes a link itself rather than what it points to, so replacing or retargeting a
    // link changes the string. A failed lstat, such as for a path that does not exist, reports
    // "nothing".
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("a link to ") + QFile::symLinkTarget(path);
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(info.st_mode))
        return QStringLiteral("a device %1,%2").arg(major(info.st_rdev)).arg(minor(info.st_rdev));
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("a folder of ") + QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u',');
    // The bytes are given in hex, so a single changed byte, NULs and non-text content can all be
    // compared as plain strings.
    return QStringLiteral("a file of ") + QString::fromLatin1(fileBytes(path).toHex());
}

}  // namespace

// QTest runs each private slot as a test and calls init before every test function and before
// every row of a data-driven one. Each case therefore starts with a fresh, empty settings folder.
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
    void onlyTheGamesOwnFileIsReadOrWritten_data();
    void onlyTheGamesOwnFileIsReadOrWritten();

private:
    // A unique_ptr so init can swap in a new folder. Destroying the previous QTemporaryDir removes
    // its folder and whatever the last case left there.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_settingsstore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // This points QSettings' per-user INI path at the temporary folder, so gameSettingsFile
    // resolves there and a real player's settings are never read or changed.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir->path());
}

void tst_settingsstore::fileCheck_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("clean");
    // Both expectation columns hold the value only after it has passed
    // cSettingsFileCheck::validValue. They are nullopt when the key is absent or its value is
    // rejected.
    QTest::addColumn<std::optional<QString>>("balance");  // the valid QTR read line by line
    QTest::addColumn<std::optional<QString>>("level");    // the valid Fsound read line by line

    using S = std::optional<QString>;
    const S none;
    // What QSettings writes, and what it reads as it looks.
    QTest::newRow("as the game writes it")
        << QByteArray("[REGQTR]\nFsound=3\nQTR=250\nTrainer=true\nstartup%5C=4\n") << true << S("250") << S("3");
    QTest::newRow("CR LF line ends") << QByteArray("[REGQTR]\r\nQTR=777\r\nFsound=0\r\n") << true << S("777") << S("0");
    // An empty file counts as clean and simply has no entries.
    QTest::newRow("empty") << QByteArray() << true << none << none;
    QTest::newRow("comments and blank lines") << ("; kept by hand\n\n" + kGameSection + "  \n") << true << S("777")
                                              << S("0");
    // The check removes the quotes around the value, as QSettings does, so the balance comes out
    // as 777.
    QTest::newRow("a quoted balance") << QByteArray("[REGQTR]\nQTR=\"777\"\n") << true << S("777") << none;
    // The final line is read even though no newline ends it.
    QTest::newRow("the last line without its line end") << QByteArray("[REGQTR]\nFsound=1\nQTR=25") << true << S("25")
                                                        << S("1");
    // A semicolon inside another section's quoted value must not be taken for a comment, and that
    // section must not disturb the game's section.
    QTest::newRow("another section") << ("[General]\nx=\"a;b\"\n" + kGameSection) << true << S("777") << S("0");

    // What QSettings reads as something else, or with a format error.
    QTest::newRow("an open quote before the section") << ("note=\"hello\n" + kGameSection) << false << S("777")
                                                      << S("0");
    // This row and the open-quote row above it put a fault on a line before the section. The file
    // is not clean, yet the entries after it are still recovered.
    QTest::newRow("a backslash ending a line before the section") << ("path=C:\\games\\\n" + kGameSection) << false
                                                                  << S("777") << S("0");
    // Four kilobytes of seeded noise come before the section. They must neither hide the section
    // nor make the check fail outright.
    QTest::newRow("kilobytes of random bytes before the section")
        << (randomBytes(4096, 20240229) + '\n' + kGameSection) << false << S("777") << S("0");
    QTest::newRow("a byte-order mark") << ("\xEF\xBB\xBF" + kGameSection) << false << S("777") << S("0");
    // The explicit length of 6 keeps the NUL byte inside the array; without it the literal would
    // end at the NUL.
    QTest::newRow("a NUL byte before the section") << (QByteArray("x=1\0y\n", 6) + kGameSection) << false << S("777")
                                                   << S("0");
    // The length of 26 keeps the NUL inside the balance. That value is rejected, giving none,
    // while Fsound on the next line still reads 0.
    QTest::newRow("a NUL byte in the balance") << QByteArray("[REGQTR]\nQTR=7\0" "77\nFsound=0\n", 26) << false << none
                                               << S("0");
    QTest::newRow("a lone carriage return") << ("a=1\rb=2\n" + kGameSection) << false << S("777") << S("0");
    // Entries are merged across both copies of the section: QTR comes from the later copy (777)
    // and Fsound from the earlier one (2), since only the earlier copy has it.
    QTest::newRow("the section twice") << QByteArray("[REGQTR]\nQTR=5\nFsound=2\n[Other]\na=1\n[REGQTR]\nQTR=777\n")
                                       << false << S("777") << S("2");
    // When a key appears twice, the later value, 777, is what is expected.
    QTest::newRow("the key twice") << QByteArray("[REGQTR]\nQTR=5\nFsound=0\nQTR=777\n") << false << S("777") << S("0");
    // The spoilt later value does not displace the earlier valid 777. Fsound=9 is expected to fail
    // validValue, so it gives none.
    QTest::newRow("the key twice, the later one spoilt") << QByteArray("[REGQTR]\nQTR=777\nQTR=7x7\nFsound=9\n")
                                                         << false << S("777") << none;
    // A header cut off at the end of the file makes the file not clean and yields no entries.
    QTest::newRow("a section header cut short") << QByteArray("[REGQ") << false << none << none;
    // A line starting with '#' is neither an entry nor a comment to the check, so it marks the
    // file as not clean.
    QTest::newRow("a line that is no entry") << ("# a comment the INI way of others\n" + kGameSection) << false
                                             << S("777") << S("0");
    // Text after the header marks the file as not clean, but the section is still found, because
    // QTR is read as 777.
    QTest::newRow("text after the header") << QByteArray("[REGQTR] old\nQTR=777\n") << false << S("777") << none;
}

void tst_settingsstore::fileCheck()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, clean);
    QFETCH(std::optional<QString>, balance);
    QFETCH(std::optional<QString>, level);

    const cSettingsFileCheck check(bytes);
    // On a mismatch, the check's own explanation is printed.
    QVERIFY2(check.clean() == clean, qPrintable(check.problem()));
    // The problem text is empty exactly when the check calls the file clean.
    QCOMPARE(check.problem().isEmpty(), clean);
    // This reduces an entry the same way the data columns do: absent, or present but failing
    // validValue, both become nullopt.
    auto valid = [&](const QString& key) -> std::optional<QString> {
        const std::optional<QString> value = check.entry(key);
        return value && cSettingsFileCheck::validValue(key, *value) ? value : std::nullopt;
    };
    QCOMPARE(valid(QStringLiteral("QTR")), balance);
    QCOMPARE(valid(QStringLiteral("Fsound")), level);

    // Where the file is clean, QSettings reads what the lines show.
    if (clean) {
        // For clean files, QSettings parses the same bytes. Every key it finds in the game's
        // section must match the check's entry, and the "<missing>" fallback makes any key the
        // check lacks fail the comparison.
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
    // In each row the fault comes before the game's section, so the balance to expect is always
    // that section's 777.
    QTest::newRow("an open quote") << ("note=\"hello\n" + kGameSection) << "777";
    QTest::newRow("a backslash at a line's end") << ("path=C:\\games\\\n" + kGameSection) << "777";
    QTest::newRow("random bytes") << (randomBytes(3000, 7) + '\n' + kGameSection) << "777";
}

void tst_settingsstore::damagedFileIsReadLineByLineAndWrittenClean()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, balance);
    const QString file = gameSettingsFile();
    // The store's file must lie under the folder set in init, which shows the test is working on
    // its own copy.
    QCOMPARE(file, m_dir->filePath(QStringLiteral("Quintara/Daravu16 Runtime Certificate.ini")));
    QVERIFY(writeFile(file, bytes));

    // Read: the entries as the lines show them; the player hears of it once,
    // and the damaged file is kept beside it byte for byte.
    QCOMPARE(openGameSettings()->value(QStringLiteral("QTR")).toString(), balance);
    // Keys are asked for without the section prefix, so the QSettings the store returns is already
    // inside the game's section. Both reads here open the damaged file.
    QCOMPARE(openGameSettings()->value(QStringLiteral("Fsound")).toString(), QStringLiteral("0"));
    const std::optional<QString> notice = takeSettingsRepairNotice();
    QVERIFY(notice);
    QVERIFY2(notice->contains(QStringLiteral("damaged and has been repaired")), qPrintable(*notice));
    QVERIFY2(notice->contains(QStringLiteral("balance of %1 credits").arg(balance)), qPrintable(*notice));
    // Taking the notice clears it. Since both reads above met the damage, an empty second take
    // shows that only one notice was queued.
    QVERIFY(!takeSettingsRepairNotice());
    const QStringList copies =
        QDir(QFileInfo(file).absolutePath()).entryList({QStringLiteral("*.ini.damaged-*")}, QDir::Files);
    // Two reads still leave exactly one copy of the damaged file.
    QCOMPARE(copies.size(), 1);
    const QString copy = QFileInfo(file).absoluteDir().filePath(copies.front());
    // The notice names the copy's full path, so the player can find it.
    QVERIFY2(notice->contains(copy), qPrintable(*notice));
    QCOMPARE(fileBytes(copy), bytes);
    // Reading alone writes nothing.
    QCOMPARE(fileBytes(file), bytes);

    // The next write (the start-up sound's number) stores a clean file that
    // keeps the balance and the level.
    {
        // The scope destroys the store's QSettings before the file is read back below.
        const std::unique_ptr<QSettings> settings = openGameSettings();
        // A key that ends in a backslash, which QSettings escapes when it writes. The check must
        // read it back as "startup\".
        settings->setValue(QStringLiteral("startup\\"), QStringLiteral("2"));
        writeGameSettings(*settings);
    }
    const QByteArray written = fileBytes(file);
    const cSettingsFileCheck check(written);
    // The written file must pass the same check that flagged the original. On failure, its problem
    // and the file's text are printed.
    QVERIFY2(check.clean(), qPrintable(check.problem() + QLatin1Char('\n') + QString::fromUtf8(written)));
    QCOMPARE(check.entry(QStringLiteral("QTR")), std::optional<QString>(balance));
    QCOMPARE(check.entry(QStringLiteral("Fsound")), std::optional<QString>(QStringLiteral("0")));
    QCOMPARE(check.entry(QStringLiteral("startup\\")), std::optional<QString>(QStringLiteral("2")));
    // A separate file read by a plain QSettings confirms the output without any state the store
    // may keep, using the full "REGQTR/QTR" key.
    const QString reread = m_dir->filePath(QStringLiteral("reread.ini"));
    QVERIFY(writeFile(reread, written));
    QSettings fresh(reread, QSettings::IniFormat);
    QCOMPARE(fresh.value(QStringLiteral("REGQTR/QTR")).toString(), balance);
    // A clean file: no second copy, no second notice, whatever is read.
    QCOMPARE(openGameSettings()->value(QStringLiteral("QTR")).toString(), balance);
    QVERIFY(!takeSettingsRepairNotice());
    // The file is clean now, so reading it again adds no second copy.
    QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList({QStringLiteral("*.ini.damaged-*")}, QDir::Files).size(),
             1);
}

void tst_settingsstore::cleanFileIsLeftToQSettings()
{
    // A clean file is read and written by QSettings as it always was,
    // entries of other sections included, with no copy and no notice.
    const QString file = gameSettingsFile();
    // A quoted value holding a comma and a semicolon in another section, plus a negative balance,
    // all of which QSettings handles by itself.
    const QByteArray bytes = "[General]\nnote=\"a, b; c\"\n\n[REGQTR]\nFsound=2\nQTR=-3\n";
    QVERIFY(writeFile(file, bytes));
    {
        const std::unique_ptr<QSettings> settings = openGameSettings();
        // A negative balance is given back unchanged.
        QCOMPARE(settings->value(QStringLiteral("QTR")).toString(), QStringLiteral("-3"));
        settings->setValue(QStringLiteral("QTR"), QStringLiteral("40"));
        writeGameSettings(*settings);
    }
    QVERIFY(!takeSettingsRepairNotice());
    // The broader pattern also catches copies not ending in .ini.
    QVERIFY(QDir(QFileInfo(file).absolutePath()).entryList({QStringLiteral("*.damaged-*")}, QDir::Files).isEmpty());
    QSettings reread(file, QSettings::IniFormat);
    // QSettings keeps entries of the [General] section as top-level keys, so "note" is asked for
    // without a prefix.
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
    // Lock files are named by adding ".lock" to the settings file's own name.
    const QString lock = QFileInfo(file).fileName() + QStringLiteral(".lock");
    const QStringList abandoned{lock, lock + QStringLiteral(".rmlock"), lock + QStringLiteral(".rmlock.rmlock")};
    // Each kept name differs from an abandoned one by a character, a prefix or an extra suffix.
    // Removal must therefore match whole names, not beginnings.
    const QStringList kept{lock + QStringLiteral(".rmlockx"), lock + QStringLiteral("s"),
                           QStringLiteral("x") + lock, lock + QStringLiteral(".rmlock.old")};
    // Every file is made empty and dated a minute back, so age alone would not keep any of them.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-60);
    for (const QString& name : abandoned + kept) {
        QVERIFY(writeFile(folder.filePath(name), {}));
        QFile stale(folder.filePath(name));
        // setFileTime works on an open file, so each one is opened for writing first.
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
    // The write still went through once the abandoned locks were gone.
    QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("REGQTR/QTR")).toString(), QStringLiteral("55"));
}

void tst_settingsstore::onlyTheGamesOwnFileIsReadOrWritten_data()
{
    QTest::addColumn<QString>("kind");
    // %1 stands for the settings file, %2 for the link's target, and SIZE for the file's length in
    // bytes.
    QTest::addColumn<QString>("said");  // what the player is told; empty: the file is the game's and used

    QTest::newRow("a named pipe") << "a named pipe" << "\"%1\" is a named pipe, not a file.";
    QTest::newRow("a folder") << "a folder" << "\"%1\" is a folder, not a file.";
    QTest::newRow("a device") << "a device" << "\"%1\" is a device, not a file.";
    QTest::newRow("a link to a device") << "a link to a device" << "\"%1\" is a link to \"/dev/zero\", which is a device, not a file.";
    QTest::newRow("a link to a named pipe") << "a link to a named pipe" << "\"%1\" is a link to \"%2\", which is a named pipe, not a file.";
    QTest::newRow("a link to another program's file") << "a link to another program's file"
                                                      << "\"%1\" is a link to \"%2\", which is not Quintara's settings.";
    QTest::newRow("a link to another program's INI file") << "a link to another program's INI file"
                                                          << "\"%1\" is a link to \"%2\", which is not Quintara's settings.";
    QTest::newRow("a link to an empty file") << "a link to an empty file"
                                             << "\"%1\" is a link to \"%2\", which is not Quintara's settings.";
    QTest::newRow("a link to nothing") << "a link to nothing" << "\"%1\" is a link to \"%2\", which is not there.";
    QTest::newRow("a file of two megabytes") << "a file of two megabytes" << "\"%1\" is SIZE bytes long, far more than Quintara's settings ever take.";
    QTest::newRow("a named pipe as its lock") << "a named pipe as its lock" << "lock \"%1.lock\" is a named pipe, not a file.";
    // The last two rows are the game's own settings reached through a link, which must be used
    // rather than refused.
    QTest::newRow("a link to the game's settings") << "a link to the game's settings" << "";
    QTest::newRow("a link to the game's damaged settings") << "a link to the game's damaged settings" << "";
}

void tst_settingsstore::onlyTheGamesOwnFileIsReadOrWritten()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    const QString file = gameSettingsFile();
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    // The target lies outside the settings file's folder, so the listing of that folder compared
    // at the end holds only the file and whatever the store might make.
    const QString target = m_dir->filePath(QStringLiteral("elsewhere/the target"));
    QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
    // The same content as kGameSection.
    const QByteArray gameBytes = "[REGQTR]\nQTR=777\nFsound=0\n";
    // The link is made at the settings file's path. It fails if anything already stands there.
    const auto linkTo = [&](const QString& to) { return ::symlink(QFile::encodeName(to).constData(), QFile::encodeName(file).constData()) == 0; };
    const auto pipeAt = [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; };
    if (kind == QLatin1String("a named pipe")) {
        QVERIFY(pipeAt(file));
    } else if (kind == QLatin1String("a folder")) {
        QVERIFY(QDir().mkpath(file));
    } else if (kind == QLatin1String("a device")) {
        // Making a device node usually needs privileges, so the row is skipped rather than failed
        // when this is refused.
        if (::mknod(QFile::encodeName(file).constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
            QSKIP("no permission to make a device");
    } else if (kind == QLatin1String("a link to a device")) {
        QVERIFY(linkTo(QStringLiteral("/dev/zero")));
    } else if (kind == QLatin1String("a link to a named pipe")) {
        QVERIFY(pipeAt(target));
        QVERIFY(linkTo(target));
    } else if (kind == QLatin1String("a link to another program's file")) {
        QVERIFY(writeFile(target, "export PATH=\"$HOME/bin:$PATH\"\nalias ll='ls -l'\n"));
        QVERIFY(linkTo(target));
    } else if (kind == QLatin1String("a link to another program's INI file")) {
        QVERIFY(writeFile(target, "[General]\ncolour=blue\n"));
        QVERIFY(linkTo(target));
    } else if (kind == QLatin1String("a link to an empty file")) {
        QVERIFY(writeFile(target, {}));
        QVERIFY(linkTo(target));
    } else if (kind == QLatin1String("a link to nothing")) {
        QVERIFY(linkTo(target));
    } else if (kind == QLatin1String("a file of two megabytes")) {
        // Here 26 bytes of game section, 2,097,142 semicolons and 5 more bytes make 2,097,173
        // bytes. Only the size can make the store refuse this file.
        QVERIFY(writeFile(file, gameBytes + QByteArray(2 * 1024 * 1024 - 10, ';') + "\n;\n;\n"));
    } else if (kind == QLatin1String("a named pipe as its lock")) {
        QVERIFY(writeFile(file, gameBytes));
        // The settings file itself is fine; only its lock is a pipe.
        QVERIFY(pipeAt(file + QStringLiteral(".lock")));
    } else if (kind == QLatin1String("a link to the game's settings")) {
        QVERIFY(writeFile(target, gameBytes));
        QVERIFY(linkTo(target));
    } else if (kind == QLatin1String("a link to the game's damaged settings")) {
        // A damaged file behind the link is expected to be repaired and reported, like a damaged
        // file in place.
        QVERIFY(writeFile(target, "note=\"open\n" + gameBytes));
        QVERIFY(linkTo(target));
    }
    // These snapshots, taken before the store touches anything, are compared at the end to show
    // that nothing changed.
    const QString fileBefore = standing(file);
    const QString lockBefore = standing(file + QStringLiteral(".lock"));
    const QString targetBefore = standing(target);
    const QStringList folderBefore = QFileInfo(file).absoluteDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    if (said.isEmpty()) {
        // The game's own settings behind a link: read, and written through
        // the link into its target, the link kept.
        QCOMPARE(openGameSettingsForReading()->value(QStringLiteral("QTR")).toString(), QStringLiteral("777"));
        {
            const std::unique_ptr<QSettings> settings = openGameSettings();
            settings->setValue(QStringLiteral("QTR"), QStringLiteral("55"));
            writeGameSettings(*settings);
        }
        // The link is unchanged, because the write went through it into the target.
        QCOMPARE(standing(file), fileBefore);
        const cSettingsFileCheck written(fileBytes(target));
        QVERIFY2(written.clean(), qPrintable(written.problem()));
        QCOMPARE(written.entry(QStringLiteral("QTR")), std::optional<QString>(QStringLiteral("55")));
        QCOMPARE(written.entry(QStringLiteral("Fsound")), std::optional<QString>(QStringLiteral("0")));
        const std::optional<QString> notice = takeSettingsRepairNotice();
        // A notice is expected only when the target was damaged.
        QCOMPARE(bool(notice), kind.contains(QLatin1String("damaged")));
        return;
    }

    // Neither read nor written, and at once: the store reads as empty, the
    // balance cannot be read, a write fails naming the file.
    QVERIFY(!openGameSettings()->contains(QStringLiteral("QTR")));
    // Opening for reading throws instead of returning an empty store, and the error names the file
    // with writing() false.
    try {
        openGameSettingsForReading();
        QFAIL("the store was read");
    } catch (const cStoreError& e) {
        QCOMPARE(e.file(), file);
        QVERIFY(!e.writing());
    }
    try {
        const std::unique_ptr<QSettings> settings = openGameSettings();
        settings->setValue(QStringLiteral("QTR"), QStringLiteral("55"));
        // The write is refused with an error naming the file, this time with writing() true.
        writeGameSettings(*settings);
        QFAIL("the store was written");
    } catch (const cStoreError& e) {
        QCOMPARE(e.file(), file);
        QVERIFY(e.writing());
    }
    {
        // A store let go with a change it did not write does not write it either.
        const std::unique_ptr<QSettings> settings = openGameSettings();
        // The change is dropped when the store is destroyed, and the snapshots below show it was
        // never stored.
        settings->setValue(QStringLiteral("Fsound"), QStringLiteral("4"));
    }

    // The player is told once, in plain words that name what stands there.
    const std::optional<QString> notice = takeSettingsRepairNotice();
    QVERIFY(notice);
    // The placeholders are filled in. For the two-megabyte row, SIZE becomes the file's real
    // length.
    QString expected = said.contains(QLatin1String("%2")) ? said.arg(file, target) : said.arg(file);
    expected.replace(QLatin1String("SIZE"), QString::number(QFileInfo(file).size()));
    QVERIFY2(notice->contains(expected), qPrintable(*notice + QStringLiteral("\nwanted: ") + expected));
    QVERIFY2(notice->endsWith(QStringLiteral("Quintara leaves it as it is and plays without it: your stored balance is "
                                             "not read, and nothing is stored until it is moved aside.")),
             qPrintable(*notice));
    // Opening the store again adds no second notice.
    openGameSettings();
    QVERIFY(!takeSettingsRepairNotice());

    // Left as it was, byte for byte, with nothing made beside it.
    QCOMPARE(standing(file), fileBefore);
    QCOMPARE(standing(file + QStringLiteral(".lock")), lockBefore);
    QCOMPARE(standing(target), targetBefore);
    // No copy, lock or other file was made beside the settings file.
    QCOMPARE(QFileInfo(file).absoluteDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), folderBefore);
}

// Supplies a main that runs the tests with a QCoreApplication, without a GUI. The moc include
// below is needed because the class with Q_OBJECT is defined in this file.
QTEST_GUILESS_MAIN(tst_settingsstore)
#include "tst_settingsstore.moc"
