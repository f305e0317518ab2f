// The game's features' module as the game opens it: the history's control on
// the table from the start, the module opened after a paint or at once when
// the control is used first, and play untouched when the module is missing.

#include "cModalAnswerer.h"
#include "cTable.h"

#include "features/cFeatureLoader.h"
#include "history/cHistoryLauncher.h"
#include "history/cStatisticsControl.h"
#include "table/cTableInterface.h"

#include <QApplication>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kModule = QStringLiteral(QUINTARA_FEATURES_MODULE);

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

}  // namespace

class tst_FeatureModule : public QObject {
    Q_OBJECT
private slots:
    void init();
    void opensAfterAPaintAndRecordsFromTheStart();
    void statisticsBeforeThePaintOpensTheModuleAtOnce();
    void missingModuleLeavesPlayWorking();

private:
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
    cHistoryLauncher launcher(table.window().tableInterface(), features);
    features.loadAfterFirstPaint(&table.window());
    // The control is there before the module; nothing is opened without a paint.
    QVERIFY(launcher.control().button()->isVisible());
    QCOMPARE(launcher.control().button()->text(), QStringLiteral("Statistics"));
    QVERIFY(!features.isLoaded());
    QVERIFY(!launcher.history());

    table.window().update();
    QTRY_VERIFY(features.isLoaded());
    QVERIFY2(launcher.history(), qPrintable(features.errorString()));
    // The start-up's balance is the history's first event.
    QTRY_COMPARE(countRows(QStringLiteral("SELECT count(*) FROM events WHERE kind = 'start' AND balance = 100")), 1);

    // The first hand is kept.
    table.click(table.button("cmdMaxBet"));
    QVERIFY(table.state().dealt());
    table.click(table.button("cmdDeal"));
    QVERIFY(!table.state().dealt());
    QTRY_COMPARE(countRows(QStringLiteral("SELECT count(*) FROM hands WHERE bet = 5")), 1);

    // The key opens the window the module holds.
    QTest::keyClick(&table.window(), Qt::Key_S);
    QTRY_VERIFY(shownWindow(QStringLiteral("Quintara Statistics")));
    shownWindow(QStringLiteral("Quintara Statistics"))->close();
}

void tst_FeatureModule::statisticsBeforeThePaintOpensTheModuleAtOnce()
{
    cTable table;
    cFeatureLoader features(kModule);
    cHistoryLauncher launcher(table.window().tableInterface(), features);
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
    cHistoryLauncher launcher(table.window().tableInterface(), features);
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
}

QTEST_MAIN(tst_FeatureModule)
#include "tst_featuremodule.moc"
