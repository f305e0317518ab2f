// The play table moved between a screen of ordinary pixel density and one of
// twice the density (two offscreen screens, the second scaled by 2): every
// picture it shows is read again in the size for the screen it is on, in the
// middle of a hand as well as before it; a set that cannot be read whole
// leaves every picture as it was.
#include "cDamage.h"
#include "cScriptedDraws.h"
#include "cTable.h"

#include "assets/LoadPicture.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "windows/cPictureBox.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

QString cardFile(std::int16_t deckPosition)
{
    return QStringLiteral("Cards/") + QString::fromStdString(constants::cardAt(deckPosition).toString())
           + QStringLiteral(".gif");
}

QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class tst_ScreenChange : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void picturesFollowTheScreen();
    void aCardLeftFromTheLastGameKeepsItsFace();
    void aSetThatCannotBeReadLeavesThePictures();

private:
    // Moves the table's window to a screen and waits for its pictures.
    static void moveTo(cTable& table, QScreen* screen, qreal density);
    // The box shows file in the size for density, at the 1x size in the layout.
    static void checkShows(const cPictureBox* box, const QString& file, qreal density);
    // No box of the window shows a picture of another density.
    static void checkEveryPicture(const QWidget& window, qreal density);
};

void tst_ScreenChange::initTestCase()
{
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(QGuiApplication::screens()[0]->devicePixelRatio(), 1.0);
    QCOMPARE(QGuiApplication::screens()[1]->devicePixelRatio(), 2.0);
    storeEntries(QStringLiteral("100"), QStringLiteral("0"));
}

void tst_ScreenChange::moveTo(cTable& table, QScreen* screen, qreal density)
{
    table.window().windowHandle()->setScreen(screen);
    QTRY_COMPARE(table.window().devicePixelRatioF(), density);
    QTRY_COMPARE(table.card(0)->picture().devicePixelRatio(), density);
}

void tst_ScreenChange::checkShows(const cPictureBox* box, const QString& file, qreal density)
{
    const QByteArray where = box->objectName().toUtf8() + " showing " + file.toUtf8();
    const QImage& shown = box->picture();
    QVERIFY2(shown.devicePixelRatio() == density, where + " at ratio " + QByteArray::number(shown.devicePixelRatio()));
    const QString expected = density > 1.0 ? constants::doubleDensityName(file) : file;
    QVERIFY2(rgb(shown) == rgb(QImage(expected)), where + ": not the picture of " + expected.toUtf8());
    if (box->fitsPicture() && box->objectName() != QLatin1String("picPayTable")
        && box->objectName() != QLatin1String("hand1Results"))
        QVERIFY2(box->size() == QImageReader(file).size(), where);
}

void tst_ScreenChange::checkEveryPicture(const QWidget& window, qreal density)
{
    for (const cPictureBox* box : window.findChildren<cPictureBox*>()) {
        if (!box->picture().isNull())
            QVERIFY2(box->picture().devicePixelRatio() == density, qPrintable(box->objectName()));
    }
}

void tst_ScreenChange::picturesFollowTheScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    cTable table;
    QVERIFY2(table.window().startupFailure().isEmpty(), qPrintable(table.window().startupFailure()));
    if (table.window().devicePixelRatioF() != 1.0)
        moveTo(table, screens[0], 1.0);
    checkEveryPicture(table.window(), 1.0);

    // Before a hand: the backs, the selectors, the disabled hold buttons.
    moveTo(table, screens[1], 2.0);
    for (int i = 0; i < 5; ++i) {
        checkShows(table.card(i), QStringLiteral("Cards/back.gif"), 2.0);
        checkShows(table.holdButton(i), QStringLiteral("buttons/holdbutton-disabled.gif"), 2.0);
    }
    checkShows(table.selector(constants::kDeucesWild), QStringLiteral("buttons/DeucesWild.gif"), 2.0);
    checkShows(table.box(QStringLiteral("picPayTable")), QStringLiteral("PayTables/JacksOrBetterPays/1pay.gif"), 2.0);
    checkEveryPicture(table.window(), 2.0);

    // In a hand of Deuces Wild: the dealt faces (a wild deuce among them), a
    // hold mark, the hold buttons and the pay table of the bet.
    table.click(table.selector(constants::kDeucesWild));
    cScriptedDraws draws;
    const std::int16_t s2 = deckIndex(2, 1), jh = deckIndex(11, 2), c3 = deckIndex(3, 4), d7 = deckIndex(7, 3),
                       s9 = deckIndex(9, 1);
    draws.cards({s2, jh, c3, d7, s9});
    table.click(table.button("cmdMaxBet"));
    table.click(table.card(0));
    moveTo(table, screens[0], 1.0);
    const std::array<QString, 5> dealt{QStringLiteral("Cards/16s.gif"), cardFile(jh), cardFile(c3), cardFile(d7),
                                       cardFile(s9)};
    for (int i = 0; i < 5; ++i) {
        checkShows(table.card(i), dealt[static_cast<std::size_t>(i)], 1.0);
        checkShows(table.holdButton(i), QStringLiteral("buttons/holdbutton-up.gif"), 1.0);
    }
    QVERIFY(table.holdMark(0)->isVisible());
    // What a screen reader hears of a card still names it.
    QAccessibleInterface* card = QAccessible::queryAccessibleInterface(table.card(1));
    QVERIFY(card);
    QVERIFY2(card->text(QAccessible::Name).contains(QLatin1String("jack of hearts")),
             qPrintable(card->text(QAccessible::Name)));
    checkShows(table.holdMark(0), QStringLiteral("images/hold.gif"), 1.0);
    checkShows(table.box(QStringLiteral("picPayTable")), QStringLiteral("PayTables/DeucesWildPays/5pay.gif"), 1.0);
    checkEveryPicture(table.window(), 1.0);

    // After the draw: the faces drawn and the result banner.
    const std::int16_t jd = deckIndex(11, 3), js = deckIndex(11, 1), c4 = deckIndex(4, 4), h5 = deckIndex(5, 2);
    draws.cards({jd, js, c4, h5});
    table.click(table.button("cmdDeal"));
    QVERIFY(table.box(QStringLiteral("hand1Results"))->isVisible());
    moveTo(table, screens[1], 2.0);
    const std::array<QString, 5> final{QStringLiteral("Cards/16s.gif"), cardFile(jd), cardFile(js), cardFile(c4),
                                       cardFile(h5)};
    for (int i = 0; i < 5; ++i)
        checkShows(table.card(i), final[static_cast<std::size_t>(i)], 2.0);
    cPictureBox* banner = table.box(QStringLiteral("hand1Results"));
    checkShows(banner, QStringLiteral("Cards/Three of a Kind.gif"), 2.0);
    QCOMPARE(banner->size(), QSize(329, 57));
    checkEveryPicture(table.window(), 2.0);

    // The next hand deals its pictures in the new size.
    draws.cards({jh, c3, d7, s9, c4});
    table.click(table.button("cmdMaxBet"));
    checkShows(table.card(4), cardFile(c4), 2.0);
    checkEveryPicture(table.window(), 2.0);
}

void tst_ScreenChange::aCardLeftFromTheLastGameKeepsItsFace()
{
    // A natural deuce on show from a hand of Jacks or Better stays what it
    // was when the next game makes the deuces wild, on any screen.
    const QList<QScreen*> screens = QGuiApplication::screens();
    cTable table;
    if (table.window().devicePixelRatioF() != 1.0)
        moveTo(table, screens[0], 1.0);
    QCOMPARE(constants::gameType, constants::kJacksOrBetter);
    cScriptedDraws draws;
    const std::int16_t s2 = deckIndex(2, 1), jh = deckIndex(11, 2), c3 = deckIndex(3, 4), d7 = deckIndex(7, 3),
                       s9 = deckIndex(9, 1);
    draws.cards({s2, jh, c3, d7, s9});
    table.click(table.button("cmdMaxBet"));
    for (int i = 0; i < 5; ++i)
        table.click(table.card(i));
    table.click(table.button("cmdDeal"));
    QVERIFY(!table.state().dealt());
    table.click(table.selector(constants::kDeucesWild));
    QCOMPARE(constants::gameType, constants::kDeucesWild);
    checkShows(table.card(0), QStringLiteral("Cards/2s.gif"), 1.0);

    moveTo(table, screens[1], 2.0);
    checkShows(table.card(0), QStringLiteral("Cards/2s.gif"), 2.0);
    checkShows(table.card(1), cardFile(jh), 2.0);
    checkEveryPicture(table.window(), 2.0);
    QAccessibleInterface* card = QAccessible::queryAccessibleInterface(table.card(0));
    QVERIFY(card);
    QCOMPARE(card->text(QAccessible::Name), QStringLiteral("Card 1, two of spades, held"));

    // The next deal of Deuces Wild shows the deuce wild.
    draws.cards({s2, jh, c3, d7, s9});
    table.click(table.button("cmdMaxBet"));
    checkShows(table.card(0), QStringLiteral("Cards/16s.gif"), 2.0);
    QCOMPARE(card->text(QAccessible::Name), QStringLiteral("Card 1, two of spades, wild"));
}

void tst_ScreenChange::aSetThatCannotBeReadLeavesThePictures()
{
    // A copy of the game's folder (a file no test reads left out) whose card
    // back goes missing, in both sizes, once the table is up.
    const QString gameFolder = QDir::currentPath();
    cDamagedGameFolder copy(gameFolder, QStringLiteral("Cards/16c@2x.gif"), Damage::Missing);
    QVERIFY(copy.isValid());
    QVERIFY(QDir::setCurrent(copy.path()));
    const QList<QScreen*> screens = QGuiApplication::screens();
    {
        cTable table;
        QVERIFY2(table.window().startupFailure().isEmpty(), qPrintable(table.window().startupFailure()));
        moveTo(table, screens[0], 1.0);
        QTRY_COMPARE(table.holdButton(0)->picture().devicePixelRatio(), 1.0);
        const QStringList backs{QStringLiteral("Cards/back.gif"), QStringLiteral("Cards/back@2x.gif")};
        for (const QString& back : backs)
            QVERIFY(QFile::remove(back));

        table.window().windowHandle()->setScreen(screens[1]);
        QTRY_COMPARE(table.window().devicePixelRatioF(), 2.0);
        QTest::qWait(50);
        checkEveryPicture(table.window(), 1.0);
        const QImage back = rgb(QImage(QDir(gameFolder).filePath(backs[0])));
        for (int i = 0; i < 5; ++i)
            QVERIFY(rgb(table.card(i)->picture()) == back);
        QVERIFY(rgb(table.selector(constants::kJacksOrBetter)->picture())
                == rgb(QImage(QDir(gameFolder).filePath(QStringLiteral("buttons/JacksOrBetter-down.gif")))));

        // Once the files are back, the next move reads the whole set.
        for (const QString& file : backs)
            QVERIFY(QFile::link(QDir(gameFolder).filePath(file), file));
        moveTo(table, screens[0], 1.0);
        moveTo(table, screens[1], 2.0);
        QTRY_COMPARE(table.holdButton(0)->picture().devicePixelRatio(), 2.0);
        checkEveryPicture(table.window(), 2.0);
    }
    QVERIFY(QDir::setCurrent(gameFolder));
}

int main(int argc, char** argv)
{
    // Two screens side by side, the second of twice the pixel density.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUINTARA_SCREENS_FILE);
    qputenv("QT_SCREEN_SCALE_FACTORS", "1;2");
    QApplication app(argc, argv);
    tst_ScreenChange test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenchange.moc"
