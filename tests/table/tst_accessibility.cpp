// What the play table tells assistive technology, read through Qt's
// accessibility interfaces in the test process: names, roles, states and
// actions of the cards, hold buttons, selectors, numbers, result and pay
// table; a hand played through accessible actions alone; the debug buttons
// kept out of reach; and a visible keyboard focus on every control that
// takes it. (The announcements reach a screen reader only through the
// desktop's accessibility bus; the end-to-end screen-reader test checks
// them.)
#include "cScriptedDraws.h"
#include "cTable.h"

#include "access/CardNames.h"
#include "cards/cCard.h"
#include "evaluation/GameCatalogue.h"
#include "payouts/PayTables.h"
#include "windows/cPictureBox.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QAccessibleInterface* face(QWidget* widget)
{
    // Null when Qt has no accessible interface for the widget.
    return QAccessible::queryAccessibleInterface(widget);
}

QString nameOf(QWidget* widget)
{
    QAccessibleInterface* iface = face(widget);
    // An empty string when there is no interface.
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Presses a control the way a screen reader does, through its action
// interface.
void pressAction(QWidget* widget)
{
    QAccessibleInterface* iface = face(widget);
    // A failed QVERIFY returns from this helper only; the failure is recorded and the caller
    // carries on.
    QVERIFY(iface);
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY2(actions, qPrintable(widget->objectName()));
    // Disabled controls offer no press action, so its absence is reported with the control's name.
    QVERIFY2(actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
             qPrintable(widget->objectName() + QStringLiteral(" has no press action")));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

// Every accessible object below root, depth first.
QList<QAccessibleInterface*> tree(QAccessibleInterface* root)
{
    // Root first, then each child's subtree in order; null children are skipped.
    QList<QAccessibleInterface*> all{root};
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface* child = root->child(i))
            all += tree(child);
    }
    return all;
}

QString payRows(std::int32_t gameCode, int bet)
{
    QStringList rows;
    // The pay table must exist for gameCode. Each row pays perCredit times the bet: a row of 3 per
    // credit at bet 5 reads "<hand> pays 15".
    for (const constants::PayRow& row : constants::findPayTable(gameCode)->rows)
        rows << QString::fromLatin1(row.handName.data(), static_cast<int>(row.handName.size()))
                    + QStringLiteral(" pays ") + QString::number(row.perCredit * bet);
    return rows.join(QStringLiteral("; "));
}

}  // namespace

// Every test function builds its own table; the settings folder and working folder are set once
// for the run.
class tst_Accessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void cardNames_data();
    void cardNames();
    void tableBeforePlay();
    void debugButtonsAreOutOfReach();
    void handPlayedThroughAccessibleActions();
    void selectorsAndPayTableFollowTheGame();
    void keyboardFocusIsVisibleOnEveryControl();
    void focusFrameIsNotTheChosenGamesMark();

private:
    // Holds the settings store for the whole run and is removed with the test object.
    QTemporaryDir m_settings;
};

void tst_Accessibility::initTestCase()
{
    QVERIFY(m_settings.isValid());
    useSettingsFolder(m_settings.path());
    // Relative artwork paths such as Cards/back.gif resolve against the game folder made current
    // here.
    QVERIFY2(QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)), QUINTARA_GAME_DIR);
    QVERIFY2(QFileInfo::exists(QStringLiteral("Cards/back.gif")), "the artwork is not built");
}

void tst_Accessibility::init()
{
    // Each test starts from a balance of 100 and sound level 0, which the balance checks below
    // rely on.
    storeEntries(QStringLiteral("100"), QStringLiteral("0"));
}

void tst_Accessibility::cardNames_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("suit");
    QTest::addColumn<QString>("name");
    QTest::newRow("ace") << 1 << 1 << "ace of spades";
    QTest::newRow("deuce") << 2 << 2 << "two of hearts";
    QTest::newRow("ten") << 10 << 3 << "ten of diamonds";
    QTest::newRow("jack") << 11 << 4 << "jack of clubs";
    QTest::newRow("queen") << 12 << 2 << "queen of hearts";
    QTest::newRow("king") << 13 << 1 << "king of spades";
    // By these rows, value 16 with a suit names a wild deuce, and suit 14 with value 15 or 16
    // names a joker.
    QTest::newRow("wild deuce") << 16 << 3 << "two of diamonds, wild";
    QTest::newRow("first joker") << 15 << 14 << "red joker";
    QTest::newRow("second joker") << 16 << 14 << "black joker";
}

void tst_Accessibility::cardNames()
{
    QFETCH(int, value);
    QFETCH(int, suit);
    QFETCH(QString, name);
    // The card is built directly, without a table.
    QCOMPARE(accessibility::cardName(cCard(static_cast<std::int16_t>(value), static_cast<std::int16_t>(suit))), name);
}

void tst_Accessibility::tableBeforePlay()
{
    cTable table;
    for (int i = 0; i < 5; ++i) {
        QAccessibleInterface* card = face(table.card(i));
        QCOMPARE(card->text(QAccessible::Name), QStringLiteral("Card %1, face down").arg(i + 1));
        QCOMPARE(card->role(), QAccessible::Button);
        // Cards are checkable buttons; checked means held, as the hand test shows.
        QVERIFY(card->state().checkable);
        QVERIFY(!card->state().checked);
        QVERIFY(card->state().focusable);

        QAccessibleInterface* hold = face(table.holdButton(i));
        QCOMPARE(hold->text(QAccessible::Name), QStringLiteral("Hold card %1").arg(i + 1));
        QCOMPARE(hold->role(), QAccessible::Button);
        // Hold buttons stay disabled until a hand is dealt.
        QVERIFY(hold->state().disabled);
        // A disabled hold button offers nothing to press.
        QVERIFY(!hold->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    for (const constants::GameInfo& game : constants::kGames) {
        const QString name = QString::fromLatin1(game.name.data(), static_cast<int>(game.name.size()));
        QAccessibleInterface* selector = face(table.selector(game.code));
        QCOMPARE(selector->role(), QAccessible::Button);
        // Only the chosen game, Jacks or Better at start, carries ", selected".
        QCOMPARE(selector->text(QAccessible::Name),
                 game.code == constants::kJacksOrBetter ? name + QStringLiteral(", selected") : name);
    }

    QCOMPARE(nameOf(table.label("lblCredits")), QStringLiteral("Balance 100 credits"));
    QCOMPARE(nameOf(table.label("lblBet")), QStringLiteral("Bet 0 credits"));
    QCOMPARE(nameOf(table.label("lblLastWin")), QStringLiteral("Last win none"));
    QAccessibleValueInterface* balance = face(table.label("lblCredits"))->valueInterface();
    QVERIFY(balance);
    // The balance is given as a number as well as in the name.
    QCOMPARE(balance->currentValue().toInt(), 100);

    QAccessibleInterface* result = face(table.box(QStringLiteral("hand1Results")));
    // No result is on show before the first hand.
    QVERIFY(result->state().invisible);

    // The pay table's text alternative: the rows of the cashier's table for
    // the picture on show (one credit before the first bet).
    QAccessibleInterface* payTable = face(table.box(QStringLiteral("picPayTable")));
    QCOMPARE(payTable->text(QAccessible::Name), QStringLiteral("Pay table, Jacks or Better, bet 1 credit"));
    QCOMPARE(payTable->text(QAccessible::Description), payRows(constants::kJacksOrBetter, 1));

    // No control the player can use is left without a name.
    for (QAccessibleInterface* iface : tree(face(&table.window()))) {
        // Invisible buttons are skipped; a failure reports the object's name.
        if (iface->role() == QAccessible::Button && !iface->state().invisible)
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(), iface->object()->objectName().toUtf8());
    }
}

void tst_Accessibility::debugButtonsAreOutOfReach()
{
    cTable table;
    for (QAccessibleInterface* iface : tree(face(&table.window()))) {
        const QString name = iface->text(QAccessible::Name);
        // Neither debug button may show up in the accessible tree, by name or as an object.
        QVERIFY2(name != QLatin1String("test") && name != QLatin1String("Test EvalHands"), qPrintable(name));
        QVERIFY(iface->object() != table.button("cmdTest") && iface->object() != table.button("cmdTest3"));
    }
    // Nor are they reached by the keyboard.
    for (const char* name : {"cmdTest", "cmdTest3"})
        QCOMPARE(table.button(name)->focusPolicy(), Qt::NoFocus);
    QWidget* start = table.card(0);
    start->setFocus(Qt::TabFocusReason);
    QWidget* widget = start;
    // The focus chain is circular, so walking from card 0 ends back at it; a debug button met on
    // the way must not take Tab focus.
    do {
        widget = widget->nextInFocusChain();
        QVERIFY((widget != table.button("cmdTest") && widget != table.button("cmdTest3"))
                || !(widget->focusPolicy() & Qt::TabFocus));
    } while (widget != start);
    // The table's other controls are still there.
    QAccessibleInterface* window = face(&table.window());
    QVERIFY(window->indexOfChild(face(table.button("cmdDeal"))) >= 0);
    // -1 means the debug button is not among the window's accessible children.
    QCOMPARE(window->indexOfChild(face(table.button("cmdTest3"))), -1);
}

void tst_Accessibility::handPlayedThroughAccessibleActions()
{
    cTable table;
    cScriptedDraws draws;
    const std::int16_t js = deckIndex(11, 1), jh = deckIndex(11, 2), c3 = deckIndex(3, 4), d7 = deckIndex(7, 3),
                       s9 = deckIndex(9, 1), jd = deckIndex(11, 3), h5 = deckIndex(5, 2), c4 = deckIndex(4, 4);
    // The five queued cards are dealt to positions 0 to 4 in order.
    draws.cards({js, jh, c3, d7, s9});
    // Max bet of 5 both bets and deals, taking the balance from 100 to 95.
    pressAction(table.button("cmdMaxBet"));
    // QTRY_VERIFY keeps the event loop running until the deal has happened or the timeout passes.
    QTRY_VERIFY(table.state().dealt());

    const char* dealt[5] = {"jack of spades", "jack of hearts", "three of clubs", "seven of diamonds", "nine of spades"};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(nameOf(table.card(i)), QStringLiteral("Card %1, %2").arg(i + 1).arg(QLatin1String(dealt[i])));
    QCOMPARE(nameOf(table.label("lblCredits")), QStringLiteral("Balance 95 credits"));
    QCOMPARE(nameOf(table.label("lblBet")), QStringLiteral("Bet 5 credits"));
    QAccessibleInterface* payTable = face(table.box(QStringLiteral("picPayTable")));
    QCOMPARE(payTable->text(QAccessible::Name), QStringLiteral("Pay table, Jacks or Better, bet 5 credits"));
    QCOMPARE(payTable->text(QAccessible::Description), payRows(constants::kJacksOrBetter, 5));

    // Held by its hold button, by the card itself, and released again.
    pressAction(table.holdButton(0));
    // Pressing a card toggles its hold as the hold button does; card 3 is toggled twice, by card
    // and then hold button.
    pressAction(table.card(1));
    pressAction(table.card(2));
    pressAction(table.holdButton(2));
    QCOMPARE(nameOf(table.card(0)), QStringLiteral("Card 1, jack of spades, held"));
    QCOMPARE(nameOf(table.card(1)), QStringLiteral("Card 2, jack of hearts, held"));
    QCOMPARE(nameOf(table.card(2)), QStringLiteral("Card 3, three of clubs"));
    QVERIFY(face(table.card(0))->state().checked);
    QVERIFY(!face(table.card(2))->state().checked);
    // discard is true only for the released card.
    QVERIFY(!table.state().discard(0) && !table.state().discard(1) && table.state().discard(2));

    // The draw fills positions 2, 3 and 4 in order, giving three jacks with a five and a four.
    draws.cards({jd, h5, c4});
    pressAction(table.button("cmdDeal"));
    QTRY_VERIFY(!table.state().dealt());
    QCOMPARE(nameOf(table.card(2)), QStringLiteral("Card 3, jack of diamonds"));
    QAccessibleInterface* result = face(table.box(QStringLiteral("hand1Results")));
    QVERIFY(!result->state().invisible);
    // Three of a Kind at bet 5 pays 15, so the balance goes from 95 to 110.
    QCOMPARE(result->text(QAccessible::Name), QStringLiteral("Three of a Kind, 15 credits"));
    QCOMPARE(result->valueInterface()->currentValue().toInt(), 15);
    QCOMPARE(nameOf(table.label("lblLastWin")), QStringLiteral("Last win 15 credits"));
    QCOMPARE(nameOf(table.label("lblCredits")), QStringLiteral("Balance 110 credits"));

    // The next bet turns the cards face down and clears the result.
    pressAction(table.button("cmdBetOne"));
    QTRY_COMPARE(table.state().bet(), std::int16_t{1});
    for (int i = 0; i < 5; ++i)
        QCOMPARE(nameOf(table.card(i)), QStringLiteral("Card %1, face down").arg(i + 1));
    QVERIFY(result->state().invisible);
    // A bet of one reads "credit", not "credits".
    QCOMPARE(nameOf(table.label("lblBet")), QStringLiteral("Bet 1 credit"));
}

void tst_Accessibility::selectorsAndPayTableFollowTheGame()
{
    cTable table;
    pressAction(table.selector(constants::kDeucesWild));
    // Pressing the selector changes the global game type at once, without waiting.
    QCOMPARE(constants::gameType, constants::kDeucesWild);
    QCOMPARE(nameOf(table.selector(constants::kDeucesWild)), QStringLiteral("Deuces Wild, selected"));
    QCOMPARE(nameOf(table.selector(constants::kJacksOrBetter)), QStringLiteral("Jacks or Better"));
    QAccessibleInterface* payTable = face(table.box(QStringLiteral("picPayTable")));
    QCOMPARE(payTable->text(QAccessible::Name), QStringLiteral("Pay table, Deuces Wild, bet 1 credit"));
    QCOMPARE(payTable->text(QAccessible::Description), payRows(constants::kDeucesWild, 1));

    cScriptedDraws draws;
    // The deuce of spades is dealt first and named wild in Deuces Wild.
    draws.cards({deckIndex(2, 1), deckIndex(13, 2), deckIndex(5, 3), deckIndex(8, 4), deckIndex(1, 1)});
    pressAction(table.button("cmdMaxBet"));
    QTRY_VERIFY(table.state().dealt());
    QCOMPARE(nameOf(table.card(0)), QStringLiteral("Card 1, two of spades, wild"));
    QCOMPARE(nameOf(table.card(4)), QStringLiteral("Card 5, ace of spades"));
    // Disabled between deal and draw: nothing to press.
    QVERIFY(!face(table.selector(constants::kBonusPoker))
                 ->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The card queue is empty by now, so any card drawn here comes from the seeded fallback.
    pressAction(table.button("cmdDeal"));
    QTRY_VERIFY(!table.state().dealt());
    // After the draw the selectors take presses again.
    pressAction(table.selector(constants::kJacksOrBetter));
    QCOMPARE(nameOf(table.selector(constants::kJacksOrBetter)), QStringLiteral("Jacks or Better, selected"));
    QCOMPARE(nameOf(table.selector(constants::kDeucesWild)), QStringLiteral("Deuces Wild"));
}

namespace {

// Whether a picture box's picture carries the focus frame along its top
// and left edges: only black and white, some of each.
bool isFocusFrame(const QImage& picture)
{
    int black = 0;
    int white = 0;
    // Counts a black or white pixel and rejects any other colour.
    const auto count = [&](int x, int y) {
        const QColor c = picture.pixelColor(x, y);
        if (c == QColor(Qt::black))
            ++black;
        else if (c == QColor(Qt::white))
            ++white;
        else
            return false;
        return true;
    };
    // Row 1 and column 1 are scanned with kFocusWidth pixels left out at each end.
    for (int x = cPictureBox::kFocusWidth; x < picture.width() - cPictureBox::kFocusWidth; ++x) {
        if (!count(x, 1))
            return false;
    }
    for (int y = cPictureBox::kFocusWidth; y < picture.height() - cPictureBox::kFocusWidth; ++y) {
        if (!count(1, y))
            return false;
    }
    // Both colours are needed, so a solid black edge fails.
    return black > 0 && white > 0;
}

}  // namespace

void tst_Accessibility::keyboardFocusIsVisibleOnEveryControl()
{
    cTable table;
    QWidget& window = table.window();
    // An active window with WA_KeyboardFocusChange set makes widgets draw focus as after keyboard
    // navigation.
    QApplication::setActiveWindow(&window);
    window.setAttribute(Qt::WA_KeyboardFocusChange);

    // Every control in the window that the Tab key can reach looks different
    // with the focus than without.
    auto checkAll = [&window]() {
        int checked = 0;
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            // Skips controls Tab cannot reach, hidden or disabled ones, and any not wholly inside
            // the window.
            if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(&window) || !widget->isEnabled()
                || !QRect(QPoint(0, 0), window.size()).contains(widget->geometry()))
                continue;
            // Focus is parked on the window first, so the first grab shows the control unfocused.
            window.setFocus(Qt::OtherFocusReason);
            const QImage without = widget->grab().toImage();
            widget->setFocus(Qt::TabFocusReason);
            // -1 makes the caller's count check fail when a control refuses focus or looks the
            // same.
            if (!widget->hasFocus())
                return -1;
            const QImage with = widget->grab().toImage();
            if (with == without) {
                qWarning("%s shows no focus", qPrintable(widget->objectName()));
                return -1;
            }
            ++checked;
        }
        return checked;
    };
    // Ready: cards, selectors, buttons, the sound list.
    QVERIFY(checkAll() >= 5 + 8 + 6);
    // Dealt: the hold buttons as well.
    cScriptedDraws draws;
    // The hold buttons are checked right after the click, without waiting for the deal.
    draws.cards({deckIndex(11, 1), deckIndex(11, 2), deckIndex(3, 4), deckIndex(7, 3), deckIndex(9, 1)});
    table.click(table.button("cmdMaxBet"));
    QVERIFY(table.holdButton(0)->isEnabled());
    // A lower floor than the 19 before the deal: 5 cards, 5 hold buttons and one more control.
    QVERIFY(checkAll() >= 5 + 5 + 1);

    // On the picture boxes the focus is a frame of black and white dashes.
    table.card(3)->setFocus(Qt::TabFocusReason);
    // Checked on card 4, one of the picture boxes.
    QVERIFY(isFocusFrame(table.card(3)->grab().toImage()));
}

void tst_Accessibility::focusFrameIsNotTheChosenGamesMark()
{
    // The chosen game's selector is framed in gold; the focus on a selector,
    // the chosen one's too, looks different: black and white dashes.
    cTable table;
    QWidget& window = table.window();
    QApplication::setActiveWindow(&window);
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    cPictureBox* chosen = table.selector(constants::kJacksOrBetter);
    cPictureBox* other = table.selector(constants::kDeucesWild);
    window.setFocus(Qt::OtherFocusReason);
    // The chosen selector's gold mark, grabbed without focus, is the reference for the focused
    // images.
    const QImage mark = chosen->grab().toImage();
    QVERIFY(!isFocusFrame(mark));
    QVERIFY(!isFocusFrame(other->grab().toImage()));
    // The unchosen selector first, then the chosen one, whose frame must show over its mark.
    for (cPictureBox* selector : {other, chosen}) {
        selector->setFocus(Qt::TabFocusReason);
        QVERIFY(selector->hasFocus());
        const QImage focused = selector->grab().toImage();
        QVERIFY2(isFocusFrame(focused), qPrintable(selector->objectName()));
        QVERIFY(focused != mark);
    }
}

// Supplies main: initTestCase runs once, then init before each test slot.
QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
