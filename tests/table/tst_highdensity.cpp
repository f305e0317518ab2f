// The play table on a screen of twice the pixel density (run with
// QT_SCALE_FACTOR=2): every picture it shows is the twice-as-large drawing,
// with a device pixel ratio of 2, in a box of the 1x picture's size; and the
// picture loader's choice between the two files.
#include "cScriptedDraws.h"
#include "cTable.h"

#include "assets/LoadPicture.h"
#include "assets/cPictureLoadError.h"
#include "cards/Deck.h"
#include "drawing/PayTablePicture.h"
#include "drawing/ResultBanner.h"
#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"
#include "table/cDrawnPayTables.h"
#include "table/cTableInterface.h"
#include "windows/cPictureBox.h"
#include "windows/frmAbout.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentMap>

namespace {

QString cardFile(std::int16_t deckPosition)
{
    return QStringLiteral("Cards/") + QString::fromStdString(constants::cardAt(deckPosition).toString())
           + QStringLiteral(".gif");
}

// A selector's picture: pressed for the game being played.
QString selectorFile(const constants::GameInfo& game, bool pressed)
{
    return QStringLiteral("buttons/") + QString::fromStdString(constants::selectorPictureFile(game, pressed));
}

QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class tst_HighDensity : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void tableShowsTwiceAsLargePictures();
    void windowPaintsTheLargePicturesPixelForPixel();
    void picturesOfAHandAndAGameSwitch();
    void aFamilysHandAndTableAreDrawnTwiceAsLarge();
    void aboutBoxLogo();
    void loaderChoosesTheFileByDensity();
    void loaderDecodesEveryPictureAsQtDoes();
    void readAheadGivesWhatTheLoaderReads();

private:
    // The box shows file's twice-as-large drawing at the 1x picture's size.
    static void checkShows(const cPictureBox* box, const QString& file);
    // No box of the window shows a picture of another density.
    static void checkEveryPictureIsDense(const QWidget& window);

    QTemporaryDir m_settings;
};

void tst_HighDensity::initTestCase()
{
    QVERIFY(m_settings.isValid());
    useSettingsFolder(m_settings.path());
    QVERIFY2(QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)), QUINTARA_GAME_DIR);
    QVERIFY2(QFileInfo::exists(QStringLiteral("Cards/back@2x.gif")), "the artwork is not built");
}

void tst_HighDensity::init()
{
    storeEntries(QStringLiteral("100"), QStringLiteral("0"));
}

void tst_HighDensity::checkShows(const cPictureBox* box, const QString& file)
{
    QVERIFY(box);
    const QByteArray where = box->objectName().toUtf8() + " showing " + file.toUtf8();
    const QImage& shown = box->picture();
    QVERIFY2(!shown.isNull(), where);
    QVERIFY2(shown.devicePixelRatio() == 2.0, where + " at ratio " + QByteArray::number(shown.devicePixelRatio()));
    const QSize layoutSize = QImageReader(file).size();
    QVERIFY2(layoutSize.isValid(), where);
    QVERIFY2(shown.size() == layoutSize * 2, where);
    QVERIFY2(rgb(shown) == rgb(QImage(constants::doubleDensityName(file))), where + ": not the @2x file");
    // A box that fits its picture takes the 1x size in the layout.
    if (box->fitsPicture() && box->objectName() != QLatin1String("picPayTable"))
        QVERIFY2(box->size() == layoutSize, where);
}

void tst_HighDensity::checkEveryPictureIsDense(const QWidget& window)
{
    for (const cPictureBox* box : window.findChildren<cPictureBox*>()) {
        if (!box->picture().isNull())
            QVERIFY2(box->picture().devicePixelRatio() == 2.0, qPrintable(box->objectName()));
    }
}

void tst_HighDensity::tableShowsTwiceAsLargePictures()
{
    cTable table;
    QCOMPARE(table.window().devicePixelRatioF(), 2.0);
    QVERIFY2(table.window().startupFailure().isEmpty(), qPrintable(table.window().startupFailure()));
    // The layout itself keeps its 1x sizes.
    QCOMPARE(table.window().size(), QSize(833, 467));

    for (int i = 0; i < 5; ++i) {
        checkShows(table.card(i), QStringLiteral("Cards/back.gif"));
        QCOMPARE(table.card(i)->size(), QSize(93, 136));
        checkShows(table.holdButton(i), QStringLiteral("buttons/holdbutton-disabled.gif"));
        checkShows(table.holdMark(i), QStringLiteral("images/hold.gif"));
    }
    for (const constants::GameInfo& game : constants::kGames)
        checkShows(table.selector(game.code), selectorFile(game, game.code == constants::kJacksOrBetter));
    cPictureBox* payTable = table.box(QStringLiteral("picPayTable"));
    checkShows(payTable, QStringLiteral("PayTables/JacksOrBetterPays/1pay.gif"));
    QCOMPARE(payTable->width(), 201);
    QCOMPARE(payTable->height(), QImageReader(QStringLiteral("PayTables/JacksOrBetterPays/1pay.gif")).size().height());
    checkEveryPictureIsDense(table.window());

    // Pressed pictures are the dense ones too.
    QTest::mousePress(table.selector(constants::kBonusPoker), Qt::LeftButton);
    checkShows(table.selector(constants::kBonusPoker), QStringLiteral("buttons/BonusPoker-down.gif"));
    QTest::mouseRelease(table.selector(constants::kBonusPoker), Qt::LeftButton);
    checkShows(table.selector(constants::kBonusPoker), QStringLiteral("buttons/BonusPoker-down.gif"));
    checkShows(table.selector(constants::kJacksOrBetter), QStringLiteral("buttons/JacksOrBetter.gif"));
}

void tst_HighDensity::windowPaintsTheLargePicturesPixelForPixel()
{
    cTable table;
    const QImage shot = table.window().grab().toImage();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    QCOMPARE(shot.size(), QSize(1666, 934));

    // The title of the table, where only the background lies, and the first
    // card: both exactly as drawn at twice the size, not enlarged.
    const QImage background = rgb(QImage(QStringLiteral("images/background@2x.gif")));
    const QRect title(20, 20, 1160, 160);
    QVERIFY(rgb(shot.copy(title)) == background.copy(title));
    const QImage back = rgb(QImage(QStringLiteral("Cards/back@2x.gif")));
    QVERIFY(rgb(shot.copy(QRect(QPoint(64, 368), back.size()))) == back);
    // The 1x background enlarged would not match.
    const QImage enlarged = rgb(QImage(QStringLiteral("images/background.gif")).scaled(1666, 932));
    QVERIFY(enlarged.copy(title) != background.copy(title));
}

void tst_HighDensity::picturesOfAHandAndAGameSwitch()
{
    cTable table;
    cScriptedDraws draws;
    const std::int16_t js = deckIndex(11, 1), jh = deckIndex(11, 2), c3 = deckIndex(3, 4), d7 = deckIndex(7, 3),
                       s9 = deckIndex(9, 1), jd = deckIndex(11, 3), h5 = deckIndex(5, 2);
    draws.cards({js, jh, c3, d7, s9});
    table.click(table.button("cmdMaxBet"));
    const std::int16_t dealt[5] = {js, jh, c3, d7, s9};
    for (int i = 0; i < 5; ++i) {
        checkShows(table.card(i), cardFile(dealt[i]));
        checkShows(table.holdButton(i), QStringLiteral("buttons/holdbutton-up.gif"));
    }
    checkShows(table.box(QStringLiteral("picPayTable")), QStringLiteral("PayTables/JacksOrBetterPays/5pay.gif"));
    QTest::mousePress(table.holdButton(0), Qt::LeftButton);
    checkShows(table.holdButton(0), QStringLiteral("buttons/holdbutton-down.gif"));
    QTest::mouseRelease(table.holdButton(0), Qt::LeftButton);
    table.click(table.card(1));
    QVERIFY(table.holdMark(0)->isVisible());
    QVERIFY(table.holdMark(1)->isVisible());

    draws.cards({jd, h5, deckIndex(4, 4)});
    table.click(table.button("cmdDeal"));
    QCOMPARE(table.text("lblLastWin"), QStringLiteral("15"));
    cPictureBox* result = table.box(QStringLiteral("hand1Results"));
    QVERIFY(result->isVisible());
    checkShows(result, QStringLiteral("Cards/Three of a Kind.gif"));
    QCOMPARE(result->size(), QSize(329, 57));
    checkEveryPictureIsDense(table.window());

    // A move to Deuces Wild: its pay table and the wild deuces' pictures.
    table.click(table.selector(constants::kDeucesWild));
    checkShows(table.box(QStringLiteral("picPayTable")), QStringLiteral("PayTables/DeucesWildPays/5pay.gif"));
    const std::int16_t s2 = deckIndex(2, 1);
    draws.cards({s2, jh, c3, d7, s9});
    table.click(table.button("cmdMaxBet"));
    checkShows(table.card(0), QStringLiteral("Cards/16s.gif"));
    checkEveryPictureIsDense(table.window());
}

void tst_HighDensity::aFamilysHandAndTableAreDrawnTwiceAsLarge()
{
    // Double Double Bonus Poker at the Double Bonus selector: its hands and
    // table have no generated pictures; they are drawn at run time, twice as
    // large, as the artwork draws the others.
    cTable table;
    cTableInterface& face = table.window().tableInterface();
    table.click(table.selector(constants::kDoubleBonusPoker));
    const cGame ddb = paytables::gameOf(*paytables::findVariant(constants::kDoubleDoubleBonusPoker, "10/6"));
    QVERIFY(face.choosePayTable(constants::kDoubleBonusPoker, ddb, QStringLiteral("10/6")));

    cScriptedDraws draws;
    draws.cards({deckIndex(2, 1), deckIndex(2, 2), deckIndex(2, 3), deckIndex(2, 4), deckIndex(1, 1)});
    table.click(table.button("cmdMaxBet"));
    for (int i = 0; i < 5; ++i)
        face.holdCard(i);
    table.click(table.button("cmdDeal"));
    const char* const name = "Four 2s, 3s or 4s with A, 2, 3 or 4";
    QCOMPARE(table.state().resultShown(), std::string(name));
    const QImage& banner = table.box(QStringLiteral("hand1Results"))->picture();
    QCOMPARE(banner.devicePixelRatio(), 2.0);
    QCOMPARE(banner.size(), QImageReader(QStringLiteral("Cards/Four Aces.gif")).size() * 2);
    QCOMPARE(banner, drawing::resultBanner(name, 2.0));

    table.window().drawnPayTables().waitUntilDrawn();
    QTRY_VERIFY(!table.box(QStringLiteral("picPayTable"))->picture().isNull());
    const QImage& payTable = table.box(QStringLiteral("picPayTable"))->picture();
    QCOMPARE(payTable.devicePixelRatio(), 2.0);
    QCOMPARE(payTable, drawing::payTablePicture("Double Double Bonus Poker 10/6", ddb.payTable, 5, 2.0));
    checkEveryPictureIsDense(table.window());
}

void tst_HighDensity::aboutBoxLogo()
{
    frmAbout about;
    const auto* logo = about.findChild<cPictureBox*>(QStringLiteral("Picture1"));
    QVERIFY(logo);
    QCOMPARE(logo->picture().devicePixelRatio(), 2.0);
    QVERIFY(rgb(logo->picture()) == rgb(QImage(QStringLiteral("images/about-logo@2x.gif"))));
    QCOMPARE(logo->size(), QSize(177, 193));
}

void tst_HighDensity::loaderChoosesTheFileByDensity()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString dir = folder.path() + QLatin1Char('/');
    for (const char* name : {"both.gif", "both@2x.gif", "single.gif", "damaged.gif"})
        QVERIFY(QFile::copy(QStringLiteral("buttons/") + QLatin1String(std::string_view(name).starts_with("both@")
                                                                            ? "holdbutton-up@2x.gif"
                                                                            : "holdbutton-up.gif"),
                            dir + QLatin1String(name)));
    {
        // A large file that cannot be decoded: cut short after its header.
        QFile damaged(dir + QStringLiteral("damaged@2x.gif"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray("GIF87a\x70\x00\x40\x00", 10));
    }
    {
        // One that stops halfway through its picture data: Qt alone would
        // show the half it has.
        QFile whole(QStringLiteral("buttons/holdbutton-up@2x.gif"));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QFile half(dir + QStringLiteral("half@2x.gif"));
        QVERIFY(half.open(QIODevice::WriteOnly));
        half.write(bytes.left(bytes.size() / 2));
        QVERIFY(QFile::copy(QStringLiteral("buttons/holdbutton-up.gif"), dir + QStringLiteral("half.gif")));
    }
    const QSize layout(56, 32);
    const qreal saved = constants::pictureDensity();

    struct Case {
        qreal density;
        const char* file;
        qreal ratio;  // of the loaded picture
    };
    for (const Case& c : {Case{1.0, "both.gif", 1.0}, Case{2.0, "both.gif", 2.0}, Case{1.5, "both.gif", 2.0},
                          Case{2.0, "single.gif", 1.0}, Case{2.0, "damaged.gif", 1.0},
                          Case{2.0, "half.gif", 1.0}}) {
        constants::setPictureDensity(c.density);
        const QByteArray where = QByteArray(c.file) + " at density " + QByteArray::number(c.density);
        const QImage picture = constants::loadPicture(dir + QLatin1String(c.file));
        QVERIFY2(picture.devicePixelRatio() == c.ratio, where);
        QVERIFY2(picture.deviceIndependentSize().toSize() == layout, where);
        QVERIFY2(picture.size() == layout * c.ratio, where);
    }
    // With neither file the failure names the 1x file.
    constants::setPictureDensity(2.0);
    try {
        constants::loadPicture(dir + QStringLiteral("none.gif"));
        QFAIL("a missing picture loaded");
    } catch (const cPictureLoadError& failure) {
        QCOMPARE(failure.path(), dir + QStringLiteral("none.gif"));
    }
    constants::setPictureDensity(saved);

    QCOMPARE(constants::doubleDensityName(QStringLiteral("Cards/Full House.gif")),
             QStringLiteral("Cards/Full House@2x.gif"));
    QCOMPARE(constants::doubleDensityName(QStringLiteral("PayTables/JacksOrBetterPays/1pay.gif")),
             QStringLiteral("PayTables/JacksOrBetterPays/1pay@2x.gif"));
}

void tst_HighDensity::loaderDecodesEveryPictureAsQtDoes()
{
    // The loader decodes GIFs itself (it must see the whole file anyway); every
    // picture of the game, in both sizes, comes out pixel for pixel as Qt's
    // own reader draws it.
    const qreal saved = constants::pictureDensity();
    constants::setPictureDensity(1.0);
    int compared = 0;
    qsizetype indexedBytes = 0;
    qsizetype decodedBytes = 0;
    for (const char* folder : {"Cards", "buttons", "PayTables", "images"}) {
        QDirIterator it(QLatin1String(folder), {QStringLiteral("*.gif")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QImage loaded = constants::loadPicture(file);
            const QImage byQt = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(!byQt.isNull(), qPrintable(file));
            QVERIFY2(loaded.format() == QImage::Format_ARGB32_Premultiplied, qPrintable(file));
            QVERIFY2(loaded.size() == byQt.size(), qPrintable(file));
            QVERIFY2(loaded == byQt, qPrintable(file + QStringLiteral(": pixels differ")));
            // Held indexed, the same pixels.
            const QImage indexed = constants::loadPicture(file, 1.0, constants::PictureForm::Indexed);
            QVERIFY2(indexed.convertToFormat(QImage::Format_ARGB32_Premultiplied) == byQt, qPrintable(file));
            indexedBytes += indexed.sizeInBytes();
            decodedBytes += loaded.sizeInBytes();
            ++compared;
        }
    }
    constants::setPictureDensity(saved);
    QVERIFY(compared > 250);
    // Every picture of the game fills its GIF's whole canvas: indexed, it
    // takes a byte a pixel (and its colour table) instead of four.
    QVERIFY2(indexedBytes * 3 < decodedBytes, qPrintable(QStringLiteral("%1 of %2").arg(indexedBytes).arg(decodedBytes)));
}

void tst_HighDensity::readAheadGivesWhatTheLoaderReads()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString dir = folder.path() + QLatin1Char('/');
    const QString up = QStringLiteral("buttons/holdbutton-up.gif");
    const QString down = QStringLiteral("buttons/holdbutton-down.gif");
    QStringList files;
    for (int i = 0; i < 40; ++i) {
        files.append(dir + QStringLiteral("card%1.gif").arg(i));
        QVERIFY(QFile::copy(i % 2 ? up : down, files.back()));
    }
    QVERIFY(QFile::copy(up, dir + QStringLiteral("both.gif")));
    QVERIFY(QFile::copy(QStringLiteral("buttons/holdbutton-up@2x.gif"), dir + QStringLiteral("both@2x.gif")));
    {
        QFile damaged(dir + QStringLiteral("damaged.gif"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray("GIF87a\x38\x00\x20\x00", 10));
    }
    const QStringList failing{dir + QStringLiteral("missing.gif"), dir + QStringLiteral("damaged.gif")};
    const qreal saved = constants::pictureDensity();
    constants::setPictureDensity(1.0);

    // Loaded from several threads while the read-ahead runs, every picture is
    // the one its file holds, and a file that cannot be read fails as it
    // would without the read-ahead. Every other file is read ahead for the
    // card cache: checked whole, decoded only when shown.
    QStringList checkOnly;
    for (qsizetype i = 1; i < files.size(); i += 2)
        checkOnly.append(files[i]);
    checkOnly.append(failing[1]);
    QHash<QString, constants::PictureForm> forms;
    for (const QString& file : checkOnly)
        forms.insert(file, constants::PictureForm::Checked);
    constants::readAhead(files + failing + QStringList{dir + QStringLiteral("both.gif")}, forms);
    QVERIFY(constants::isReadingAhead());
    const QList<QImage> loaded = QtConcurrent::blockingMapped<QList<QImage>>(files, [&checkOnly](const QString& file) {
        return checkOnly.contains(file) ? constants::loadPictureFile(file, 1.0).picture() : constants::loadPicture(file);
    });
    for (qsizetype i = 0; i < files.size(); ++i)
        QVERIFY2(loaded[i] == constants::loadPicture(files[i]), qPrintable(files[i]));
    for (const QString& file : failing) {
        try {
            if (checkOnly.contains(file))
                constants::loadPictureFile(file, 1.0);
            else
                constants::loadPicture(file);
            QFAIL(qPrintable(file + QStringLiteral(" loaded")));
        } catch (const cPictureLoadError& failure) {
            QCOMPARE(failure.path(), file);
        }
    }

    // A picture read ahead serves one load: a second load reads the file.
    QVERIFY(QFile::remove(files[0]));
    QVERIFY(QFile::copy(up, files[0]));
    QVERIFY(constants::loadPicture(files[0]) == constants::loadPicture(up));

    // At another density the read-ahead is passed over.
    constants::setPictureDensity(2.0);
    QVERIFY(!constants::isReadingAhead());
    QCOMPARE(constants::loadPicture(dir + QStringLiteral("both.gif")).devicePixelRatio(), 2.0);
    // A file kept for later keeps its larger drawing too, decoded when shown
    // (no file is read then); one that does not decode leaves the checked 1x
    // picture in its place.
    const cPictureFile both = constants::loadPictureFile(dir + QStringLiteral("both.gif"), 2.0);
    QVERIFY(QFile::remove(dir + QStringLiteral("both@2x.gif")));
    QCOMPARE(both.picture().devicePixelRatio(), 2.0);
    QVERIFY(both.picture() == constants::loadPicture(up));
    QVERIFY(QFile::copy(dir + QStringLiteral("damaged.gif"), dir + QStringLiteral("cut@2x.gif")));
    QVERIFY(QFile::copy(up, dir + QStringLiteral("cut.gif")));
    const QImage standIn = constants::loadPictureFile(dir + QStringLiteral("cut.gif"), 2.0).picture();
    QCOMPARE(standIn.devicePixelRatio(), 1.0);
    constants::setPictureDensity(1.0);
    QVERIFY(standIn == constants::loadPicture(up));

    // Once ended, nothing read ahead is handed out: a changed file is read anew.
    constants::setPictureDensity(1.0);
    constants::readAhead({files[1]});
    constants::endReadAhead();
    QVERIFY(!constants::isReadingAhead());
    QVERIFY(QFile::remove(files[1]));
    QVERIFY(QFile::copy(down, files[1]));
    QVERIFY(constants::loadPicture(files[1]) == constants::loadPicture(down));
    constants::setPictureDensity(saved);
}

QTEST_MAIN(tst_HighDensity)
#include "tst_highdensity.moc"
