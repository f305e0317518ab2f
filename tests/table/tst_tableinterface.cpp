// What features get of the play table through cTableInterface: areas for
// their controls that lie in the window clear of every designed control and
// of each other, and the player's commands, which act as their buttons do and
// only while those are enabled.
#include "cModalAnswerer.h"
#include "cScriptedDraws.h"
#include "cTable.h"

#include "table/cTableInterface.h"
#include "table/cTableLayout.h"
#include "windows/cPictureBox.h"
#include "windows/cSoundLevelList.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <utility>
#include <vector>

class tst_TableInterface : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    // Each private slot is one Qt Test case, run by QTEST_MAIN. initTestCase runs once before all
    // of them and init runs before each one, so every case starts from the same stored entries.
    void areasAreFreePlacesOfTheTable();
    void placedControlsTakeTheirArea();
    void commandsActOnlyWhileTheirButtonsAre();
    void restoreBalanceOnlyBetweenHands();

private:
    // This temporary folder lives as long as the fixture. Settings are redirected into it, so no
    // test reads or writes a real stored balance.
    QTemporaryDir m_settings;
};

void tst_TableInterface::initTestCase()
{
    // Checked before its path is handed on, so settings are never pointed at a folder that could
    // not be created.
    QVERIFY(m_settings.isValid());
    useSettingsFolder(m_settings.path());
}

void tst_TableInterface::init()
{
    // Resets the stored entries before every case. The first value is the balance the table starts
    // with: restoreBalanceOnlyBetweenHands reads "100" back from QTR, and its credits of 95 after
    // a five-credit stake start from it.
    storeEntries(QStringLiteral("100"), QStringLiteral("0"));
}

void tst_TableInterface::areasAreFreePlacesOfTheTable()
{
    cTable table;
    const cTableControls& c = table.window().controls();
    // Every control placed by design, which no feature area may overlap.
    std::vector<QWidget*> designed{c.hand1Results, c.picPayTable, c.cmdCashOut, c.cmdAbout, c.cmdSpeed,
                                   c.cmdBetOne,    c.cmdMaxBet,   c.cmdDeal,    c.cmdReset, c.lblBet,
                                   c.lblLastWin,   c.lblCredits,  c.cboPlaySounds};
    // Each of the five card places adds its card, its hold mark and its hold button.
    for (std::size_t i = 0; i < 5; ++i)
        designed.insert(designed.end(), {c.hand1[i], c.picHold[i], c.cmdHold[i]});
    // The game selectors are added whatever their number.
    designed.insert(designed.end(), c.selectors.begin(), c.selectors.end());

    // The name only labels failure messages, so a failing check says which area went wrong.
    struct Area {
        QString name;
        QRect rect;
    };
    std::vector<Area> areas{{QStringLiteral("title line"), cTableLayout::area(cTableArea::TitleLine)},
                            {QStringLiteral("beside title"), cTableLayout::area(cTableArea::BesideTitle)},
                            {QStringLiteral("command gap"), cTableLayout::area(cTableArea::CommandGap)},
                            {QStringLiteral("switch line"), cTableLayout::area(cTableArea::SwitchLine)},
                            {QStringLiteral("note line"), cTableLayout::area(cTableArea::NoteLine)},
                            {QStringLiteral("under beside title"), cTableLayout::area(cTableArea::UnderBesideTitle)},
                            {QStringLiteral("under pay table"), cTableLayout::area(cTableArea::UnderPayTable)},
                            {QStringLiteral("hands choice"), cTableLayout::area(cTableArea::HandsChoice)},
                            {QStringLiteral("double-up switch"), cTableLayout::area(cTableArea::DoubleUpSwitch)},
                            {QStringLiteral("beside bet"), cTableLayout::area(cTableArea::BesideBet)},
                            {QStringLiteral("under speed"), cTableLayout::area(cTableArea::UnderSpeed)},
                            {QStringLiteral("under hint"), cTableLayout::area(cTableArea::UnderHint)}};
    // Card places are indexed 0 to 4 but named 1 to 5 in messages.
    for (int i = 0; i < 5; ++i)
        areas.push_back({QStringLiteral("above card %1").arg(i + 1), cTableLayout::aboveCard(i)});

    // The window rectangle sits at the origin because child geometry is relative to its parent.
    const QRect window(QPoint(0, 0), table.window().size());
    for (std::size_t a = 0; a < areas.size(); ++a) {
        const Area& area = areas[a];
        // An empty area, or one that reaches past the window's edge, fails here before any overlap
        // is checked.
        QVERIFY2(!area.rect.isEmpty() && window.contains(area.rect), qPrintable(area.name));
        for (QWidget* control : designed)
            QVERIFY2(!area.rect.intersects(control->geometry()),
                     qPrintable(area.name + QStringLiteral(" covers ") + control->objectName()));
        // b starts after a, so each pair is checked once: 17 areas give 136 pairs.
        for (std::size_t b = a + 1; b < areas.size(); ++b)
            QVERIFY2(!area.rect.intersects(areas[b].rect), qPrintable(area.name + QStringLiteral(" and ") + areas[b].name));
    }
}

void tst_TableInterface::placedControlsTakeTheirArea()
{
    cTable table;
    cTableInterface& features = table.window().tableInterface();
    // The interface hands out the very window it belongs to.
    QCOMPARE(features.controls().window, &table.window());
    auto* note = new QLabel(QStringLiteral("a note"));  // no parent yet
    // place() gives a parentless widget the window as parent and the area's rectangle as its
    // geometry.
    features.place(note, cTableArea::NoteLine);
    QCOMPARE(note->parentWidget(), &table.window());
    QCOMPARE(note->geometry(), cTableLayout::area(cTableArea::NoteLine));
    auto* tag = new QLabel(QStringLiteral("tag"), &table.window());
    // The tag already has the window as parent, so only its geometry is set.
    features.placeAboveCard(tag, 4);
    QCOMPARE(tag->geometry(), cTableLayout::aboveCard(4));
    // Above its card and as wide as its hold button.
    const QRect card = table.card(4)->geometry();
    // QRect::bottom() is the last row inside the rectangle, so the tag and the card share no row.
    QCOMPARE(tag->geometry().bottom() < card.top(), true);
    QCOMPARE(tag->geometry().left(), table.holdButton(4)->geometry().left());
    QCOMPARE(tag->width(), table.holdButton(4)->width());
}

void tst_TableInterface::commandsActOnlyWhileTheirButtonsAre()
{
    cTable table;
    cTableInterface& features = table.window().tableInterface();
    std::vector<cHandSnapshot> dealt, settled;
    // Records every snapshot announced, so the counts below show whether a command really dealt or
    // settled.
    connect(&features, &cTableInterface::handDealt, this, [&dealt](const cHandSnapshot& h) { dealt.push_back(h); });
    connect(&features, &cTableInterface::handSettled, this,
            [&settled](const cHandSnapshot& h) { settled.push_back(h); });

    // Ready: nothing to deal or draw.
    QVERIFY(!features.canDealOrDraw());
    QVERIFY(!features.dealOrDraw());
    QCOMPARE(table.state().phase(), cPlayState::Phase::Ready);

    cScriptedDraws draws;
    // The two rank-11 cards are dealt first, at places 0 and 1. Holding them gives the paying hand
    // checked after the draw.
    const std::int16_t js = deckIndex(11, 1), jh = deckIndex(11, 2), c3 = deckIndex(3, 4), d7 = deckIndex(7, 3),
                       s9 = deckIndex(9, 1);
    draws.cards({js, jh, c3, d7, s9});
    QVERIFY(features.canBet());
    // Each betOne succeeds on its own, so the bet label reads 2.
    QVERIFY(features.betOne() && features.betOne());
    QCOMPARE(table.text("lblBet"), QStringLiteral("2"));
    QVERIFY(features.dealOrDraw());
    QVERIFY(table.state().dealt());
    QCOMPARE(dealt.size(), std::size_t{1});
    // Dealt: no bets, holds by place.
    QVERIFY(!features.canBet());
    // Once the hand is dealt, neither kind of bet is taken.
    QVERIFY(!features.betOne() && !features.maxBet());
    features.holdCard(0);
    features.holdCard(1);
    features.holdCard(7);  // no such place: nothing
    QVERIFY(table.holdMark(0)->isVisible() && table.holdMark(1)->isVisible());

    // A guard that says no keeps the hand dealt.
    int asked = 0;
    // The guard sees the hand before the draw. It allows the draw only when places 0, 1 and 2 are
    // all held, and only 0 and 1 are held here.
    features.setDrawGuard([&asked](const cHandSnapshot& hand) {
        ++asked;
        return hand.held[0] && hand.held[1] && hand.held[2];
    });
    // The command is accepted even though the guard refuses. The guard is asked once and the hand
    // stays dealt.
    QVERIFY(features.dealOrDraw());
    QCOMPARE(asked, 1);
    QVERIFY(table.state().dealt());
    features.holdCard(2);
    // The two replacements go to the unheld places 3 and 4.
    draws.cards({deckIndex(4, 4), deckIndex(5, 2)});
    QVERIFY(features.dealOrDraw());
    QVERIFY(!table.state().dealt());
    QCOMPARE(settled.size(), std::size_t{1});
    QCOMPARE(settled.front().result, std::string("Jacks or Better"));
    // Jacks or Better at a bet of 2 pays 2.
    QCOMPARE(table.text("lblLastWin"), QStringLiteral("2"));
    // An empty guard removes the check, so later draws are not asked about.
    features.setDrawGuard({});

    // Max Bet bets five and deals.
    draws.cards({js, jh, c3, d7, s9});
    // One command both stakes kMaxBet and deals, which makes it the second deal recorded.
    QVERIFY(features.maxBet());
    QVERIFY(table.state().dealt());
    QCOMPARE(table.state().bet(), cPlayState::kMaxBet);
    QCOMPARE(dealt.size(), std::size_t{2});
}

void tst_TableInterface::restoreBalanceOnlyBetweenHands()
{
    cScriptedDraws draws;
    // Any dialog that appears is recorded as a problem and checked at the end.
    cModalAnswerer answers;  // no question may come up
    cTable table;
    cTableInterface& face = table.window().tableInterface();
    std::vector<std::pair<QString, std::int16_t>> heard;
    connect(&face, &cTableInterface::balanceEvent, &face,
            [&heard](const QString& kind, std::int16_t balance) { heard.emplace_back(kind, balance); });

    // A bet placed, then a hand out: refused, nothing changes.
    QVERIFY(face.betOne());
    QVERIFY(!face.restoreBalance(10052));
    // A one-credit bet followed by Max Bet leaves 95 of 100. Max Bet raises the stake to five in
    // total rather than adding five to the one credit already bet.
    QVERIFY(face.maxBet());
    QVERIFY(!face.restoreBalance(10052));
    QCOMPARE(table.state().credits(), 95);
    // Completes the hand, so the table is back between hands with nothing staked.
    QVERIFY(face.dealOrDraw());
    // Refused restores announce nothing and leave the stored balance as it was.
    QVERIFY(heard.empty());
    QCOMPARE(storedEntry(QStringLiteral("QTR")), std::optional<QString>(QStringLiteral("100")));

    // Between hands: on the table, in the store, announced.
    const std::int16_t before = table.state().credits();
    // Makes sure the restore really changes the balance, so the checks below could fail.
    QVERIFY(before != 10052);
    QVERIFY(face.restoreBalance(10052));
    QCOMPARE(table.state().credits(), 10052);
    QCOMPARE(table.text("lblCredits"), QStringLiteral("10052"));
    QCOMPARE(storedEntry(QStringLiteral("QTR")), std::optional<QString>(QStringLiteral("10052")));
    // Exactly one announcement, of kind "restore", carrying the new balance.
    QCOMPARE(heard, (std::vector<std::pair<QString, std::int16_t>>{{QStringLiteral("restore"), 10052}}));
    // The store holds it now: closing asks nothing and stores nothing more.
    table.window().close();
    QVERIFY(!table.window().isVisible());
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
}

QTEST_MAIN(tst_TableInterface)
#include "tst_tableinterface.moc"
