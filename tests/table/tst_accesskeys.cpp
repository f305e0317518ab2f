// Access keys act like clicks: the button takes the focus before its command
// runs, so a level picked in the sound list is taken before Cash Out stores
// it, or before a deal decides whether sounds play.
#include "cModalAnswerer.h"
#include "cTable.h"

#include "sound/frmSoundManager.h"
#include "windows/frmAbout.h"
#include "windows/frmResetBalance.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What happens on the table before the list is changed.
enum class Before { Nothing, BetOne, MaxBet };
// The modal window the command opens, answered by the test.
enum class Modal { None, AboutBox, ResetCancelled };

}  // namespace

class tst_AccessKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void accessKeyAfterAChangeOfTheList_data();
    void accessKeyAfterAChangeOfTheList();
    void speedHasNoAccessKeyAfterStartUp();
    void helpPageNamesTheAccessKeysThereAre();

private:
    QTemporaryDir m_settings;
};

void tst_AccessKeys::initTestCase()
{
    QVERIFY(m_settings.isValid());
    useSettingsFolder(m_settings.path());
    QVERIFY2(QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)), QUINTARA_GAME_DIR);
    QVERIFY2(QFileInfo::exists(QStringLiteral("Cards/back.gif")), "the artwork is not built");
}

void tst_AccessKeys::accessKeyAfterAChangeOfTheList_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("storedLevel");
    QTest::addColumn<Before>("before");
    QTest::addColumn<int>("pickedLevel");
    QTest::addColumn<Modal>("modal");
    QTest::addColumn<int>("levelAfter");
    QTest::addColumn<int>("betAfter");
    QTest::addColumn<bool>("dealtAfter");
    QTest::addColumn<bool>("cashedOut");

    QTest::newRow("Alt+C stores the level just picked")
        << int{Qt::Key_C} << 1 << Before::Nothing << 3 << Modal::None << 3 << 0 << false << true;
    QTest::newRow("Alt+C stores a mute picked from level 4")
        << int{Qt::Key_C} << 4 << Before::Nothing << 0 << Modal::None << 0 << 0 << false << true;
    QTest::newRow("Alt+C with a stake placed")
        << int{Qt::Key_C} << 0 << Before::BetOne << 5 << Modal::None << 5 << 1 << false << true;
    QTest::newRow("Alt+M after picking mute plays silently")
        << int{Qt::Key_M} << 3 << Before::Nothing << 0 << Modal::None << 0 << 5 << true << false;
    QTest::newRow("Alt+M after turning the sound on")
        << int{Qt::Key_M} << 0 << Before::Nothing << 2 << Modal::None << 2 << 5 << true << false;
    QTest::newRow("Alt+B after turning the sound on")
        << int{Qt::Key_B} << 0 << Before::Nothing << 4 << Modal::None << 4 << 1 << false << false;
    QTest::newRow("Alt+D deals after picking mute")
        << int{Qt::Key_D} << 5 << Before::BetOne << 0 << Modal::None << 0 << 1 << true << false;
    QTest::newRow("Alt+D draws after turning the sound on")
        << int{Qt::Key_D} << 0 << Before::MaxBet << 5 << Modal::None << 5 << 0 << false << false;
    QTest::newRow("Alt+R, cancelled")
        << int{Qt::Key_R} << 2 << Before::Nothing << 1 << Modal::ResetCancelled << 1 << 0 << false << false;
    QTest::newRow("Alt+A during a hand")
        << int{Qt::Key_A} << 0 << Before::MaxBet << 3 << Modal::AboutBox << 3 << 5 << true << false;
}

void tst_AccessKeys::accessKeyAfterAChangeOfTheList()
{
    QFETCH(int, key);
    QFETCH(int, storedLevel);
    QFETCH(Before, before);
    QFETCH(int, pickedLevel);
    QFETCH(Modal, modal);
    QFETCH(int, levelAfter);
    QFETCH(int, betAfter);
    QFETCH(bool, dealtAfter);
    QFETCH(bool, cashedOut);

    storeEntries(QStringLiteral("100"), QString::number(storedLevel));
    cTable table;
    table.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&table.window()));
    frmSoundManager* sound = table.window().soundManager();
    QCOMPARE(int{table.window().soundLevel()}, storedLevel);

    if (before == Before::BetOne)
        table.click(table.button("cmdBetOne"));
    else if (before == Before::MaxBet)
        table.click(table.button("cmdMaxBet"));

    // The player picks a level with the arrow keys, as from the keyboard;
    // the level is not taken while the list keeps the focus.
    QComboBox* list = table.soundList();
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    const Qt::Key arrow = pickedLevel > storedLevel ? Qt::Key_Down : Qt::Key_Up;
    for (int k = 0; k < std::abs(pickedLevel - storedLevel); ++k)
        QTest::keyClick(list, arrow);
    QCOMPARE(list->currentIndex(), pickedLevel);
    QCOMPARE(int{table.window().soundLevel()}, storedLevel);

    cModalAnswerer answers;
    if (modal == Modal::AboutBox)
        answers.expectEnterIn(QStringLiteral("frmAbout"));
    else if (modal == Modal::ResetCancelled)
        answers.expectResetCancel();

    QTest::keyClick(list, static_cast<Qt::Key>(key), Qt::AltModifier);

    // The command ran at once, within the key press, with the new level.
    QVERIFY(answers.allAnswered());
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
    QVERIFY(!list->hasFocus());
    QCOMPARE(int{table.window().soundLevel()}, levelAfter);
    QCOMPARE(sound->playStatus(), levelAfter > 0);
    QCOMPARE(int{table.state().bet()}, betAfter);
    QCOMPARE(table.state().dealt(), dealtAfter);
    QCOMPARE(table.endOfProgramAsked(), cashedOut);
    if (cashedOut) {
        QCOMPARE(storedEntry(QStringLiteral("Fsound")), std::optional<QString>(QString::number(levelAfter)));
        // A stake that was not dealt comes back with the balance.
        QCOMPARE(storedEntry(QStringLiteral("QTR")), std::optional<QString>(QStringLiteral("100")));
    }
}

void tst_AccessKeys::speedHasNoAccessKeyAfterStartUp()
{
    // After start-up the Speed captions carry no access key: Alt+S neither
    // changes the pace nor takes the focus from the list, whose new level
    // therefore waits for the focus to leave it.
    storeEntries(QStringLiteral("100"), QStringLiteral("2"));
    cTable table;
    table.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&table.window()));
    QComboBox* list = table.soundList();
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(int{table.window().speed()}, 100);
    QVERIFY(list->hasFocus());
    QCOMPARE(int{table.window().soundLevel()}, 2);

}

namespace {

// The access keys of a window's visible buttons, as "Alt+X", with the
// button's caption without its ampersand.
QMap<QString, QString> accessKeys(const QWidget& window)
{
    QMap<QString, QString> keys;
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        if (!key.isEmpty() && !button->isHidden())
            keys.insert(key.toString(), QString(button->text()).remove(u'&'));
    }
    return keys;
}

}  // namespace

void tst_AccessKeys::helpPageNamesTheAccessKeysThereAre()
{
    storeEntries(QStringLiteral("100"), QStringLiteral("1"));
    cTable table;
    const QMap<QString, QString> tableKeys = accessKeys(table.window());
    QVERIFY(tableKeys.contains(QStringLiteral("Alt+B")));
    QVERIFY(!tableKeys.contains(QStringLiteral("Alt+S")));  // Speed's captions after start-up
    QSet<QString> dialogKeys;
    for (const QString& key : accessKeys(frmResetBalance()).keys())
        dialogKeys << key;
    for (const QString& key : accessKeys(frmAbout()).keys())
        dialogKeys << key;

    QFile file(frmAbout::helpPagePath());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QString page = QString::fromUtf8(file.readAll());

    // The page's table of keys lists exactly the table's access keys, each
    // beside the caption of its button.
    const QRegularExpression row(QStringLiteral(
        R"(<tr><td><kbd>Alt</kbd>\+<kbd>([A-Z])</kbd></td><td>([^<]*)</td></tr>)"));
    QMap<QString, QString> listed;
    for (const QRegularExpressionMatch& m : row.globalMatch(page))
        listed.insert(QStringLiteral("Alt+") + m.captured(1), m.captured(2));
    QCOMPARE(listed.keys(), tableKeys.keys());
    for (auto it = listed.cbegin(); it != listed.cend(); ++it)
        QVERIFY2(it.value().startsWith(tableKeys.value(it.key())), qPrintable(it.key() + u' ' + it.value()));

    // Every Alt key the page mentions anywhere is one the table or one of
    // its dialogs has.
    const QRegularExpression mention(QStringLiteral(R"(<kbd>Alt</kbd>\s*\+\s*<kbd>([^<]*)</kbd>)"));
    int mentions = 0;
    for (const QRegularExpressionMatch& m : mention.globalMatch(page)) {
        const QString key = QStringLiteral("Alt+") + m.captured(1);
        QVERIFY2(tableKeys.contains(key) || dialogKeys.contains(key), qPrintable(key));
        ++mentions;
    }
    QVERIFY(mentions >= tableKeys.size());
}

QTEST_MAIN(tst_AccessKeys)
#include "tst_accesskeys.moc"
