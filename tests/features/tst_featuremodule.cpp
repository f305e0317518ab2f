// The game's features' modules as the game opens them: the history's control
// on the table from the start, the recorder's module opened after a paint or
// at once when the control is used first, the windows' module (Qt Charts, Qt
// PrintSupport) only when a window of it is first opened, and play untouched
// when the recorder's module is missing, damaged or cannot be opened, with a
// note on the felt that says why the history is off.

#include "cModalAnswerer.h"
#include "cTable.h"

#include "bankrollwindow/cBankrollFeature.h"
#include "features/cFeatureLoader.h"
#include "history/cHistoryLauncher.h"
#include "history/cStatisticsControl.h"
#include "strategywindow/cStrategyFeature.h"
#include "table/cTableInterface.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The recorder's module, and the windows' module opened after it.
const QString kModule = QStringLiteral(QUINTARA_RECORDER_MODULE);
const QString kWindows = QStringLiteral(QUINTARA_WINDOWS_MODULE);

// The visible top-level window with this title, if any.
QWidget* shownWindow(const QString& title)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == title)
            return w;
    }
    return nullptr;
}

// Rows of the player's history file, read beside the recorder.
int countRows(const QString& sql)
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                         + QStringLiteral("/Quintara/history.sqlite3");
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next())
                rows = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return rows;
}

// Whether a file whose name holds part is mapped into this process.
bool mapped(const char* part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}

// What the game hands a window's button: the windows' module's entry point
// that opens the window.
std::function<QWidget*(cTableInterface&, QWidget*)> moduleOpener(cFeatureLoader& windows, const char* entry)
{
    return [&windows, entry](cTableInterface& table, QWidget* parent) -> QWidget* {
        using Open = QWidget*(cTableInterface&, QWidget*);
        Open* open = windows.function<Open>(entry);
        return open ? open(table, parent) : nullptr;
    };
}

// The libraries only the windows' module brings in, and the module itself.
constexpr const char* kWindowsLibraries[] = {"quintara-windows.so", "libQt6Charts", "libQt6PrintSupport"};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The record the build writes beside a module, for these bytes.
QByteArray recordOf(const QByteArray& module)
{
    return "size " + QByteArray::number(module.size()) + "\nsha256 "
           + QCryptographicHash::hash(module, QCryptographicHash::Sha256).toHex() + "\n";
}

// The note on the felt that says the history is off, when one shows.
QLabel* shownNote(QWidget& window)
{
    for (QLabel* label : window.findChildren<QLabel*>(QStringLiteral("lblHistory")))
        if (label->isVisible())
            return label;
    return nullptr;
}

// A module the table failed to open: no history, a note on the felt that
// says why, the Statistics control answers with a message, and play goes on.
void checkPlayWithoutHistory(cTable& table, cFeatureLoader& features, cHistoryLauncher& launcher,
                             const QString& note, const QString& message)
{
    features.loadAfterFirstPaint(&table.window());
    table.window().update();
    QTRY_VERIFY(!features.errorString().isEmpty());
    QVERIFY(!features.isLoaded());
    QVERIFY(!launcher.history());

    QTRY_VERIFY(shownNote(table.window()));
    QLabel* shown = shownNote(table.window());
    QCOMPARE(shown->accessibleName(), note);
    QVERIFY2(shown->toolTip().startsWith(note), qPrintable(shown->toolTip()));
    // The whole text when it fits the line, else cut short in its middle.
    QVERIFY2(shown->text() == note || shown->text().contains(QChar(0x2026)), qPrintable(shown->text()));
    QVERIFY(shown->fontMetrics().horizontalAdvance(shown->text()) <= shown->width());
    // On the felt, over none of the table's controls.
    QVERIFY(table.window().rect().contains(shown->geometry()));
    for (QWidget* w : table.window().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w != shown && w->isVisible())
            QVERIFY2(!w->geometry().intersects(shown->geometry()), qPrintable(w->objectName()));
    }
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    cModalAnswerer answers;
    answers.expectMessage();
    table.click(launcher.control().button());
    QTRY_VERIFY(answers.allAnswered());
    QVERIFY(answers.problems().isEmpty());
    QCOMPARE(answers.messages().value(0), message);

    table.click(table.button("cmdMaxBet"));
    QVERIFY(table.state().dealt());
    table.click(table.button("cmdDeal"));
    QVERIFY(!table.state().dealt());
    QVERIFY(shownNote(table.window()));
}

}  // namespace

class tst_FeatureModule : public QObject {
    Q_OBJECT
private slots:
    void init();
    void opensAfterAPaintAndRecordsFromTheStart();
    void strategyWindowComesFromTheWindowsModule();
    void bankrollWindowComesFromTheWindowsModule();
    void windowsWithoutTheRecorderDoNotOpen();
    void statisticsBeforeThePaintOpensTheModuleAtOnce();
    void missingModuleLeavesPlayWorking();
    void damagedModuleIsNotOpened_data();
    void damagedModuleIsNotOpened();
    void modulesRecordMissingOrDamaged_data();
    void modulesRecordMissingOrDamaged();
    void moduleThatMatchesButCannotOpenKeepsTheSystemsWords();
    void aLongReasonIsCutShortOnTheFelt();

private:
    // A copy of the built module and its record in a folder of the test's.
    QString copyModule();

    QTemporaryDir m_folder;
};

void tst_FeatureModule::init()
{
    QVERIFY(m_folder.isValid());
    qputenv("XDG_DATA_HOME", m_folder.filePath(QStringLiteral("data")).toUtf8());
    useSettingsFolder(m_folder.filePath(QStringLiteral("config")));
    storeEntries(QStringLiteral("100"), QStringLiteral("0"));
    QFile::remove(m_folder.filePath(QStringLiteral("data/Quintara/history.sqlite3")));
}

void tst_FeatureModule::opensAfterAPaintAndRecordsFromTheStart()
{
    cTable table;
    cFeatureLoader features(kModule);
    cFeatureLoader windows(kWindows);
    windows.openAfter(features);
    cHistoryLauncher launcher(table.window().tableInterface(), features, windows);
    // The Bankroll button is the game's own, without Qt Charts.
    cBankrollFeature bankroll(table.window().tableInterface(), moduleOpener(windows, cBankrollFeature::kOpenEntry));
    features.loadAfterFirstPaint(&table.window());
    QVERIFY(bankroll.bankrollButton()->isVisible());
    // The control is there before the module; nothing is opened without a paint.
    QVERIFY(launcher.control().button()->isVisible());
    QCOMPARE(launcher.control().button()->text(), QStringLiteral("Statistics"));
    QVERIFY(!features.isLoaded());
    QVERIFY(!launcher.history());
    // The build's record of the module, as the loader checks it.
    const QByteArray module = fileBytes(kModule);
    QCOMPARE(fileBytes(kModule + QStringLiteral(".check")), recordOf(module));

    table.window().update();
    QTRY_VERIFY(features.isLoaded());
    QCOMPARE(features.failure(), cFeatureLoader::Failure::None);
    QVERIFY(!shownNote(table.window()));
    QVERIFY2(launcher.history(), qPrintable(features.errorString()));
    // The start-up's balance is the history's first event.
    QTRY_COMPARE(countRows(QStringLiteral("SELECT count(*) FROM events WHERE kind = 'start' AND balance = 100")), 1);

    // The first hand is kept.
    table.click(table.button("cmdMaxBet"));
    QVERIFY(table.state().dealt());
    table.click(table.button("cmdDeal"));
    QVERIFY(!table.state().dealt());
    QTRY_COMPARE(countRows(QStringLiteral("SELECT count(*) FROM hands WHERE bet = 5")), 1);

    // The start-up and the first hand took the recorder's module and Qt SQL,
    // and nothing of the windows: no Qt Charts, no Qt PrintSupport.
    QVERIFY(mapped("quintara-recorder.so"));
    QVERIFY(mapped("libQt6Sql"));
    QVERIFY(!windows.isLoaded());
    for (const char* library : kWindowsLibraries)
        QVERIFY2(!mapped(library), library);

    // The key opens the window the windows' module holds, and maps its libraries.
    QTest::keyClick(&table.window(), Qt::Key_S);
    QTRY_VERIFY(shownWindow(QStringLiteral("Quintara Statistics")));
    QVERIFY(windows.isLoaded());
    QCOMPARE(fileBytes(kWindows + QStringLiteral(".check")), recordOf(fileBytes(kWindows)));
    for (const char* library : kWindowsLibraries)
        QVERIFY2(mapped(library), library);
    shownWindow(QStringLiteral("Quintara Statistics"))->close();
}

void tst_FeatureModule::strategyWindowComesFromTheWindowsModule()
{
    cTable table;
    cFeatureLoader features(kModule);
    cFeatureLoader windows(kWindows);
    windows.openAfter(features);
    cStrategyFeature strategy(table.window().tableInterface(), [&windows](cTableInterface& t, QWidget* parent) -> QWidget* {
        using Open = QWidget*(cTableInterface&, QWidget*);
        Open* open = windows.function<Open>(cStrategyFeature::kOpenEntry);
        return open ? open(t, parent) : nullptr;
    });
    strategy.showStrategy();
    // The windows' module opened, after the recorder's it takes symbols from.
    QVERIFY2(windows.isLoaded(), qPrintable(windows.errorString()));
    QVERIFY(features.isLoaded());
    QTRY_VERIFY(strategy.strategyWindow() && strategy.strategyWindow()->isVisible());
    QVERIFY(mapped("libQt6PrintSupport"));
    strategy.strategyWindow()->close();
}

void tst_FeatureModule::bankrollWindowComesFromTheWindowsModule()
{
    cTable table;
    cFeatureLoader features(kModule);
    cFeatureLoader windows(kWindows);
    windows.openAfter(features);
    cBankrollFeature bankroll(table.window().tableInterface(), moduleOpener(windows, cBankrollFeature::kOpenEntry));
    table.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&table.window()));
    QTest::keyClick(&table.window(), Qt::Key_K);
    QVERIFY2(windows.isLoaded(), qPrintable(windows.errorString()));
    QVERIFY(features.isLoaded());
    QTRY_VERIFY(bankroll.bankrollWindow() && bankroll.bankrollWindow()->isVisible());
    QCOMPARE(bankroll.bankrollWindow()->metaObject()->className(), "frmBankroll");
    QVERIFY(mapped("libQt6Charts"));
    bankroll.bankrollWindow()->close();
}

void tst_FeatureModule::windowsWithoutTheRecorderDoNotOpen()
{
    // The windows' module takes the recorder's symbols: when the recorder's
    // module cannot open, neither does it, for the recorder's reason.
    const QString missing = m_folder.filePath(QStringLiteral("no-such-module.so"));
    cFeatureLoader features(missing);
    cFeatureLoader windows(kWindows);
    windows.openAfter(features);
    QSignalSpy failed(&windows, &cFeatureLoader::failed);
    QVERIFY(!windows.load());
    QVERIFY(!windows.isLoaded());
    QCOMPARE(windows.failure(), cFeatureLoader::Failure::Missing);
    QCOMPARE(windows.errorString(), QStringLiteral("the file %1 is missing").arg(missing));
    QCOMPARE(failed.size(), 1);
    QVERIFY(!windows.function<void()>(cHistoryLauncher::kShowStatistics));
}

void tst_FeatureModule::statisticsBeforeThePaintOpensTheModuleAtOnce()
{
    cTable table;
    cFeatureLoader features(kModule);
    cFeatureLoader windows(kWindows);
    windows.openAfter(features);
    cHistoryLauncher launcher(table.window().tableInterface(), features, windows);
    QVERIFY(!features.isLoaded());
    table.click(launcher.control().button());
    QVERIFY(features.isLoaded());
    QVERIFY(launcher.history());
    QTRY_VERIFY(shownWindow(QStringLiteral("Quintara Statistics")));
    shownWindow(QStringLiteral("Quintara Statistics"))->close();
}

void tst_FeatureModule::missingModuleLeavesPlayWorking()
{
    cTable table;
    cFeatureLoader features(m_folder.filePath(QStringLiteral("no-such-module.so")));
    cFeatureLoader windows(kWindows);
    windows.openAfter(features);
    cHistoryLauncher launcher(table.window().tableInterface(), features, windows);
    features.loadAfterFirstPaint(&table.window());
    table.window().update();
    QTRY_VERIFY(!features.errorString().isEmpty());
    QVERIFY(!features.isLoaded());
    QVERIFY(!launcher.history());

    cModalAnswerer answers;
    answers.expectMessage();
    table.click(launcher.control().button());
    QTRY_VERIFY(answers.allAnswered());
    QVERIFY(answers.problems().isEmpty());
    QVERIFY2(answers.messages().value(0).startsWith(QStringLiteral("The Statistics window is not available: ")),
             qPrintable(answers.messages().value(0)));

    table.click(table.button("cmdMaxBet"));
    QVERIFY(table.state().dealt());
    table.click(table.button("cmdDeal"));
    QVERIFY(!table.state().dealt());

    // The felt says why nothing is kept.
    QLabel* note = shownNote(table.window());
    QVERIFY(note);
    const QString module = m_folder.filePath(QStringLiteral("no-such-module.so"));
    QCOMPARE(note->accessibleName(), QStringLiteral("History is off: the file %1 is missing.").arg(module));
}

QString tst_FeatureModule::copyModule()
{
    const QString folder = m_folder.filePath(QStringLiteral("game"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString copy = QDir(folder).filePath(QStringLiteral("quintara-recorder.so"));
    if (!QFile::copy(kModule, copy))
        return {};
    QFile::copy(kModule + QStringLiteral(".check"), copy + QStringLiteral(".check"));
    return copy;
}

void tst_FeatureModule::damagedModuleIsNotOpened_data()
{
    // How the copy is damaged: cut to that many bytes, or one byte changed
    // at that place (negative), or as many zero bytes added.
    QTest::addColumn<qint64>("cutTo");
    QTest::addColumn<qint64>("changedAt");
    QTest::addColumn<qint64>("added");
    QTest::newRow("cut short at 4,096 bytes") << qint64(4096) << qint64(-1) << qint64(0);
    QTest::newRow("cut short at 300,000 bytes") << qint64(300000) << qint64(-1) << qint64(0);
    QTest::newRow("one byte short") << qint64(-1) << qint64(-1) << qint64(0);
    QTest::newRow("one byte changed") << qint64(0) << qint64(100000) << qint64(0);
    QTest::newRow("bytes added") << qint64(0) << qint64(-1) << qint64(4096);
}

void tst_FeatureModule::damagedModuleIsNotOpened()
{
    QFETCH(qint64, cutTo);
    QFETCH(qint64, changedAt);
    QFETCH(qint64, added);
    const QString module = copyModule();
    QVERIFY(!module.isEmpty());
    QByteArray bytes = fileBytes(module);
    QVERIFY(bytes.size() > 300000);
    if (cutTo > 0)
        bytes.truncate(cutTo);
    else if (cutTo < 0)
        bytes.chop(1);
    if (changedAt >= 0)
        bytes[changedAt] = static_cast<char>(bytes[changedAt] ^ 0x40);
    bytes.append(QByteArray(added, '\0'));
    QVERIFY(writeFile(module, bytes));

    cTable table;
    cFeatureLoader features(module);
    cFeatureLoader windows(kWindows);
    windows.openAfter(features);
    cHistoryLauncher launcher(table.window().tableInterface(), features, windows);
    const QString message = QStringLiteral("The Statistics window is not available: the file %1 is damaged");
    checkPlayWithoutHistory(table, features, launcher,
                            QStringLiteral("History is off: the file %1 is damaged.").arg(module), message.arg(module));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(features.errorString(), QStringLiteral("the file %1 is damaged").arg(module));
}

void tst_FeatureModule::modulesRecordMissingOrDamaged_data()
{
    QTest::addColumn<QByteArray>("record");  // empty: none
    QTest::addColumn<bool>("recordBlamed");   // the record is named, not the module
    QTest::addColumn<QString>("state");
    const QByteArray module = fileBytes(kModule);
    const QByteArray sound = recordOf(module);
    const qsizetype digits = sound.indexOf("sha256 ") + 7;
    QTest::newRow("no record") << QByteArray() << true << "missing";
    QTest::newRow("another module's record") << recordOf(module + "x") << false << "damaged";
    QTest::newRow("another size") << QByteArray(sound).replace("size ", "size 1") << false << "damaged";
    QTest::newRow("record cut short") << sound.left(sound.size() - 5) << true << "damaged";
    QTest::newRow("no size") << sound.mid(sound.indexOf('\n') + 1) << true << "damaged";
    QTest::newRow("upper-case digits") << sound.left(digits) + sound.mid(digits).toUpper() << true << "damaged";
    QTest::newRow("a line more") << sound + "sha256 " + QByteArray(64, '0') + "\n" << true << "damaged";
}

void tst_FeatureModule::modulesRecordMissingOrDamaged()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, recordBlamed);
    QFETCH(QString, state);
    const QString module = copyModule();
    QVERIFY(!module.isEmpty());
    const QString recordPath = module + QStringLiteral(".check");
    if (record.isEmpty())
        QVERIFY(QFile::remove(recordPath));
    else
        QVERIFY(writeFile(recordPath, record));

    cTable table;
    cFeatureLoader features(module);
    cFeatureLoader windows(kWindows);
    windows.openAfter(features);
    cHistoryLauncher launcher(table.window().tableInterface(), features, windows);
    const QString named = recordBlamed ? recordPath : module;
    checkPlayWithoutHistory(table, features, launcher,
                            QStringLiteral("History is off: the file %1 is %2.").arg(named, state),
                            QStringLiteral("The Statistics window is not available: the file %1 is %2")
                                .arg(named, state));
}

void tst_FeatureModule::moduleThatMatchesButCannotOpenKeepsTheSystemsWords()
{
    // Sound by its record, but no library: the system says why it does not
    // open, as it always has.
    const QString module = copyModule();
    QVERIFY(!module.isEmpty());
    const QByteArray bytes = "this is not a library\n";
    QVERIFY(writeFile(module, bytes));
    QVERIFY(writeFile(module + QStringLiteral(".check"), recordOf(bytes)));

    cTable table;
    cFeatureLoader features(module);
    cFeatureLoader windows(kWindows);
    windows.openAfter(features);
    cHistoryLauncher launcher(table.window().tableInterface(), features, windows);
    QSignalSpy failed(&features, &cFeatureLoader::failed);
    QVERIFY(!features.load());
    QCOMPARE(failed.size(), 1);
    QCOMPARE(features.failure(), cFeatureLoader::Failure::CannotLoad);
    const QString why = features.errorString();
    QVERIFY2(!why.startsWith(QStringLiteral("the file ")) && why.contains(module), qPrintable(why));
    QCOMPARE(failed.first().first().toString(), why);
    checkPlayWithoutHistory(table, features, launcher,
                            QStringLiteral("History is off: the file %1 cannot be opened.").arg(module),
                            QStringLiteral("The Statistics window is not available: %1").arg(why));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(shownNote(table.window())->toolTip().endsWith(why));
}

void tst_FeatureModule::aLongReasonIsCutShortOnTheFelt()
{
    // A module deep in folders: the note keeps to its line, its start and
    // end in sight, the whole text in its tool tip.
    QString folder = m_folder.filePath(QStringLiteral("long"));
    for (int i = 0; i < 12; ++i)
        folder += QStringLiteral("/a-folder-with-a-long-name");
    const QString module = folder + QStringLiteral("/quintara-recorder.so");
    cTable table;
    cFeatureLoader features(module);
    cFeatureLoader windows(kWindows);
    windows.openAfter(features);
    cHistoryLauncher launcher(table.window().tableInterface(), features, windows);
    const QString whole = QStringLiteral("History is off: the file %1 is missing.").arg(module);
    checkPlayWithoutHistory(table, features, launcher, whole,
                            QStringLiteral("The Statistics window is not available: the file %1 is missing")
                                .arg(module));
    if (QTest::currentTestFailed())
        return;
    const QString shown = shownNote(table.window())->text();
    QVERIFY2(shown != whole && shown.startsWith(QStringLiteral("History is off: the file "))
                 && shown.endsWith(QStringLiteral("is missing.")),
             qPrintable(shown));
}

QTEST_MAIN(tst_FeatureModule)
#include "tst_featuremodule.moc"
