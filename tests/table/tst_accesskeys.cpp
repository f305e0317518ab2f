// Access keys act like clicks: the button takes the focus before its command
// runs, so a level picked in the sound list is taken before Cash Out stores
// it, or before a deal decides whether sounds play. The help page names
// exactly the keys the table has, those of its features (hint, trainer,
// statistics, keyboard play) included.
#include "cModalAnswerer.h"
#include "cTable.h"

#include "bankrollwindow/BankrollWindow.h"
#include "bankrollwindow/cBankrollFeature.h"
#include "history/cHistoryFeature.h"
#include "history/cStatisticsControl.h"
#include "paytablewindow/cPayTablesFeature.h"
#include "practiceview/cPracticeFeature.h"
#include "multihandview/cDoubleUpFeature.h"
#include "multihandview/cHandsFeature.h"
#include "history/frmStatistics.h"
#include "sound/frmSoundManager.h"
#include "strategywindow/StrategyWindow.h"
#include "strategywindow/cStrategyFeature.h"
#include "strategywindow/frmStrategy.h"
#include "trainer/cTrainer.h"
#include "windows/frmAbout.h"
#include "windows/frmResetBalance.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QTabWidget>
#include <QRegularExpression>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <tuple>

namespace {

// What happens on the table before the list is changed.
enum class Before { Nothing, BetOne, MaxBet };
// The modal window the command opens, answered by the test.
enum class Modal { None, AboutBox, ResetCancelled };
// What a key typed in the Strategy window does at the table.
enum class Effect { Holds, Draws, Hint, Statistics, PayTables, Hands, StrategyStays, BetOne };

}  // namespace

class tst_AccessKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void accessKeyAfterAChangeOfTheList_data();
    void accessKeyAfterAChangeOfTheList();
    void speedHasNoAccessKeyAfterStartUp();
    void helpPageNamesTheAccessKeysThereAre();
    void helpPageNamesTheKeysThatPlayTheTable();
    void helpPageContentsNameEachSectionOnce();
    void strategyWindowKeysAreNoneOfTheTables();
    void tableKeysPlayFromTheStrategyWindow_data();
    void tableKeysPlayFromTheStrategyWindow();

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

// The access keys of a window's visible buttons and switches, as "Alt+X",
// with the control's caption without its ampersand.
QMap<QString, QString> accessKeys(const QWidget& window)
{
    QMap<QString, QString> keys;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        // Not those of the windows it owns (the Strategy window is a tool window of the table).
        if (!key.isEmpty() && !button->isHidden() && button->window() == &window)
            keys.insert(key.toString(), QString(button->text()).remove(u'&'));
    }
    return keys;
}

// The access keys of a window's tabs and of the labels that lead to a
// control, besides its buttons'.
QSet<QString> allAccessKeys(const QWidget& window)
{
    QSet<QString> keys;
    for (const QString& key : accessKeys(window).keys())
        keys << key;
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        for (int t = 0; t < tabs->count(); ++t)
            keys << QKeySequence::mnemonic(tabs->tabText(t)).toString();
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy())
            keys << QKeySequence::mnemonic(label->text()).toString();
    }
    keys.remove(QString());
    return keys;
}

QString helpPage()
{
    QFile file(frmAbout::helpPagePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The table as the game builds it: with the hand history, the trainer and
// the strategy chart.
struct cFullTable {
    QTemporaryDir folder;
    cTable table;
    cHistoryFeature history{table.window().tableInterface(), folder.filePath(QStringLiteral("history.sqlite3")), nullptr};
    cStatisticsControl* statistics = [this] {
        auto* control = new cStatisticsControl(table.window().tableInterface());
        QObject::connect(control, &cStatisticsControl::requested, &history, &cHistoryFeature::showStatistics);
        return control;
    }();
    cTrainer* trainer = new cTrainer(table.window().tableInterface());
    cStrategyFeature* strategy = new cStrategyFeature(table.window().tableInterface(), &openStrategyWindow);
    cPayTablesFeature* payTables = new cPayTablesFeature(table.window().tableInterface());
    cBankrollFeature* bankroll = new cBankrollFeature(table.window().tableInterface(), &openBankrollWindow);
    cPracticeFeature* practice = new cPracticeFeature(table.window().tableInterface(), {});
    // The pay-table choice and practice's choice opened by a key are
    // counted and closed at once.
    std::shared_ptr<int> choicesOpened = std::make_shared<int>(0);

    cFullTable()
    {
        QObject::connect(payTables, &cPayTablesFeature::choiceOpening, payTables,
                         [opened = choicesOpened](QWidget* dialog) {
                             ++*opened;
                             QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->reject(); });
                         });
        QObject::connect(practice, &cPracticeFeature::choiceOpening, practice,
                         [opened = choicesOpened](QWidget* menu) {
                             ++*opened;
                             QTimer::singleShot(0, menu, [menu] { menu->close(); });
                         });
    }
    cHandsFeature hands{table.window().tableInterface()};
    cDoubleUpFeature doubleUp{table.window().tableInterface()};
};

}  // namespace

void tst_AccessKeys::helpPageNamesTheAccessKeysThereAre()
{
    storeEntries(QStringLiteral("100"), QStringLiteral("1"));
    cFullTable full;
    cTable& table = full.table;
    const QMap<QString, QString> tableKeys = accessKeys(table.window());
    QVERIFY(tableKeys.contains(QStringLiteral("Alt+B")));
    QVERIFY(tableKeys.contains(QStringLiteral("Alt+H")));  // Hint
    QVERIFY(tableKeys.contains(QStringLiteral("Alt+T")));  // Trainer mode
    QVERIFY(!tableKeys.contains(QStringLiteral("Alt+S")));  // Speed's captions after start-up
    // The windows opened from the table; the desktop's own key to close one.
    QSet<QString> dialogKeys{QStringLiteral("Alt+F4")};
    dialogKeys += allAccessKeys(frmResetBalance());
    dialogKeys += allAccessKeys(frmAbout());
    full.history.showStatistics();
    QVERIFY(full.history.statisticsWindow());
    dialogKeys += allAccessKeys(*full.history.statisticsWindow());
    QVERIFY(dialogKeys.contains(QStringLiteral("Alt+E")));  // Export CSV
    full.strategy->showStrategy();
    QVERIFY(full.strategy->strategyWindow());
    dialogKeys += allAccessKeys(*full.strategy->strategyWindow());
    full.bankroll->showBankroll();
    QVERIFY(full.bankroll->bankrollWindow());
    dialogKeys += allAccessKeys(*full.bankroll->bankrollWindow());
    QVERIFY(dialogKeys.contains(QStringLiteral("Alt+I")));  // Print

    const QString page = helpPage();
    QVERIFY2(!page.isEmpty(), qPrintable(frmAbout::helpPagePath()));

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

void tst_AccessKeys::helpPageNamesTheKeysThatPlayTheTable()
{
    // The plain keys in the page's table of keys, leaving out the keys that
    // move through controls and step through the sound list.
    const QString page = helpPage();
    QVERIFY(!page.isEmpty());
    const QString keysTable = page.section(QStringLiteral("<table class=\"keys\">"), 1).section(QStringLiteral("</table>"), 0, 0);
    QVERIFY(!keysTable.isEmpty());
    const QSet<QString> moving{QStringLiteral("Tab"), QStringLiteral("Shift"), QStringLiteral("Space"),
                               QStringLiteral("\u2191"), QStringLiteral("\u2193"), QStringLiteral("&uarr;"),
                               QStringLiteral("&darr;"), QStringLiteral("Page Up"), QStringLiteral("Page Down")};
    QSet<QString> listed;
    const QRegularExpression firstCell(QStringLiteral(R"(<tr><td>(.*?)</td>)"));
    const QRegularExpression kbd(QStringLiteral(R"(<kbd>([^<]*)</kbd>)"));
    for (const QRegularExpressionMatch& row : firstCell.globalMatch(keysTable)) {
        QStringList keys;
        for (const QRegularExpressionMatch& k : kbd.globalMatch(row.captured(1)))
            keys << k.captured(1);
        if (keys.isEmpty() || keys.contains(QStringLiteral("Alt")))
            continue;
        if (row.captured(1).contains(QLatin1String(" to ")) && keys.size() == 2) {
            for (int n = keys[0].toInt(); n <= keys[1].toInt(); ++n)
                listed << QString::number(n);
            continue;
        }
        for (const QString& key : keys) {
            if (!moving.contains(key))
                listed << key;
        }
    }

    // The keys that do something on the table as the game builds it: each
    // digit, letter and Enter, pressed after a settled hand and with a hand
    // out, on a fresh table each.
    storeEntries(QStringLiteral("100"), QStringLiteral("0"));
    std::vector<std::pair<int, QString>> candidates{{Qt::Key_Return, QStringLiteral("Enter")}};
    for (int k = Qt::Key_0; k <= Qt::Key_9; ++k)
        candidates.emplace_back(k, QString(QChar(k)));
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        candidates.emplace_back(k, QString(QChar(k)));
    QSet<QString> acting;
    for (const auto& [key, name] : candidates) {
        cFullTable full;
        cTable& t = full.table;
        t.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.window()));
        const auto seen = [&] {
            const frmStatistics* statistics = full.history.statisticsWindow();
            const QWidget* strategy = full.strategy->strategyWindow();
            const QWidget* bankroll = full.bankroll->bankrollWindow();
            return std::make_tuple(t.state().phase(), t.state().bet(), t.state().credits(), t.state().held(),
                                   full.trainer->hintShown(), statistics && statistics->isVisible(),
                                   strategy && strategy->isVisible(), bankroll && bankroll->isVisible(),
                                   *full.choicesOpened,
                                   int{t.window().soundLevel()}, t.soundList()->currentIndex(),
                                   full.hands.hands());
        };
        t.click(t.button("cmdMaxBet"));
        t.click(t.button("cmdDeal"));
        for (int round = 0; round < 2 && !acting.contains(name); ++round) {
            if (round == 1 && !t.state().dealt())
                t.click(t.button("cmdMaxBet"));
            t.window().setFocus(Qt::OtherFocusReason);
            const auto before = seen();
            QTest::keyClick(&t.window(), static_cast<Qt::Key>(key));
            if (seen() != before)
                acting << name;
        }
    }
    QCOMPARE(acting, listed);
}

void tst_AccessKeys::helpPageContentsNameEachSectionOnce()
{
    const QString page = helpPage();
    QVERIFY(!page.isEmpty());
    // Every id once, so that each link leads to one place.
    QStringList ids;
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral(R"re( id="([^"]+)")re")).globalMatch(page))
        ids << m.captured(1);
    QVERIFY(!ids.isEmpty());
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());

    QStringList sections;  // "id title", in the page's order
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral(R"re(<h2 id="([^"]+)">([^<]+)</h2>)re")).globalMatch(page))
        sections << m.captured(1) + u' ' + m.captured(2);
    const QString nav = page.section(QStringLiteral("<nav>"), 1).section(QStringLiteral("</nav>"), 0, 0);
    QStringList contents;
    QStringList titles;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral(R"re(<li><a href="#([^"]+)">([^<]+)</a></li>)re")).globalMatch(nav)) {
        contents << m.captured(1) + u' ' + m.captured(2);
        titles << m.captured(2);
    }
    // The contents list every section once, by its own heading, in order.
    QCOMPARE(contents, sections);
    QCOMPARE(QSet<QString>(titles.begin(), titles.end()).size(), titles.size());
}

void tst_AccessKeys::strategyWindowKeysAreNoneOfTheTables()
{
    // The table's access keys work from the Strategy window, a tool window
    // of it: a key of the window's own that the table also had would do
    // neither, each press only moving the focus between the two.
    cFullTable full;
    full.strategy->showStrategy();
    QWidget* strategy = full.strategy->strategyWindow();
    QVERIFY(strategy);
    const QMap<QString, QString> tableKeys = accessKeys(full.table.window());
    const QMap<QString, QString> windowKeys = accessKeys(*strategy);
    QVERIFY(windowKeys.size() >= 5);  // the two charts, print and two exports
    for (auto it = windowKeys.cbegin(); it != windowKeys.cend(); ++it)
        QVERIFY2(!tableKeys.contains(it.key()), qPrintable(it.key() + u' ' + it.value() + u'/' + tableKeys.value(it.key())));
}

void tst_AccessKeys::tableKeysPlayFromTheStrategyWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("handOut");
    QTest::addColumn<Effect>("effect");
    for (int k = 0; k < 5; ++k)
        QTest::addRow("%d holds card %d", k + 1, k + 1) << int{Qt::Key_1} + k << 0 << true << Effect::Holds;
    QTest::newRow("Enter draws") << int{Qt::Key_Return} << 0 << true << Effect::Draws;
    QTest::newRow("keypad Enter draws") << int{Qt::Key_Enter} << int{Qt::KeypadModifier} << true << Effect::Draws;
    QTest::newRow("H shows the hint") << int{Qt::Key_H} << 0 << true << Effect::Hint;
    QTest::newRow("S opens the statistics") << int{Qt::Key_S} << 0 << false << Effect::Statistics;
    QTest::newRow("P opens the pay tables") << int{Qt::Key_P} << 0 << false << Effect::PayTables;
    QTest::newRow("N steps the hands") << int{Qt::Key_N} << 0 << false << Effect::Hands;
    QTest::newRow("Y keeps the one Strategy window") << int{Qt::Key_Y} << 0 << false << Effect::StrategyStays;
    QTest::newRow("Alt+B bets one") << int{Qt::Key_B} << int{Qt::AltModifier} << false << Effect::BetOne;
    QTest::newRow("Alt+D draws") << int{Qt::Key_D} << int{Qt::AltModifier} << true << Effect::Draws;
}

void tst_AccessKeys::tableKeysPlayFromTheStrategyWindow()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, handOut);
    QFETCH(Effect, effect);

    storeEntries(QStringLiteral("100"), QStringLiteral("0"));
    cFullTable full;
    cTable& t = full.table;
    t.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.window()));
    if (handOut) {
        t.click(t.button("cmdMaxBet"));
        QVERIFY(t.state().dealt());
    }
    // Opened by its key, the Strategy window stays above the table as a
    // tool window of it, and has the focus.
    QTest::keyClick(&t.window(), Qt::Key_Y);
    QPointer<QWidget> strategy = full.strategy->strategyWindow();
    QVERIFY(strategy);
    QCOMPARE(strategy->windowType(), Qt::Tool);
    QCOMPARE(strategy->parentWidget(), &t.window());
    // A tool window counts as active with its table: wait for its own turn.
    QTRY_COMPARE(QApplication::activeWindow(), strategy.data());
    QWidget* typedIn = strategy->focusWidget() ? strategy->focusWidget() : strategy.data();

    const auto held = t.state().held();
    const int credits = t.state().credits();
    const int hands = full.hands.hands();
    QTest::keyClick(typedIn, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));

    switch (effect) {
    case Effect::Holds: {
        auto expected = held;
        expected[static_cast<std::size_t>(key - Qt::Key_1)] = true;
        QCOMPARE(t.state().held(), expected);
        break;
    }
    case Effect::Draws:  // an access key clicks its button a moment later
        QTRY_VERIFY(!t.state().dealt());
        QVERIFY(t.state().lastWin().has_value());
        break;
    case Effect::Hint: QVERIFY(full.trainer->hintShown()); break;
    case Effect::Statistics:
        QTRY_VERIFY(full.history.statisticsWindow() && full.history.statisticsWindow()->isVisible());
        break;
    case Effect::PayTables: QCOMPARE(*full.choicesOpened, 1); break;
    case Effect::Hands: QCOMPARE(full.hands.hands(), hands == 1 ? 3 : hands == 3 ? 5 : hands == 5 ? 10 : 1); break;
    case Effect::StrategyStays:
        QCOMPARE(full.strategy->strategyWindow(), strategy.data());
        QCOMPARE(t.window().findChildren<frmStrategy*>().size(), 1);
        break;
    case Effect::BetOne:
        QTRY_COMPARE(int{t.state().bet()}, 1);
        QCOMPARE(int{t.state().credits()}, credits - hands);  // a credit on each hand
        break;
    }
    // The window is still there for the next look at the chart; keys that
    // open no window of their own leave it the focus.
    QVERIFY(strategy && strategy->isVisible());
    if (effect != Effect::Statistics && effect != Effect::PayTables)
        QCOMPARE(QApplication::activeWindow(), strategy.data());
    strategy->close();
}

QTEST_MAIN(tst_AccessKeys)
#include "tst_accesskeys.moc"
