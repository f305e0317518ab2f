// The card-picture cache reads its files side by side, yet loads like a
// file-by-file load: the first file that cannot be read (in deck order), or
// that is not whole, is the failure reported, with every picture before it in
// place and none after. A face is decoded only when first asked for, from
// what init read: nothing can fail then, even with the files gone.
#include "assets/cCardManager.h"
#include "assets/cPictureLoadError.h"
#include "cards/Deck.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

class tst_CardPictures : public QObject {
    Q_OBJECT
private slots:
    void initStopsAtTheFirstMissingFileInDeckOrder_data();
    void initStopsAtTheFirstMissingFileInDeckOrder();
};

void tst_CardPictures::initStopsAtTheFirstMissingFileInDeckOrder_data()
{
    QTest::addColumn<QList<int>>("missing");
    QTest::addColumn<bool>("cutShort");  // the file is there, but stops half way
    QTest::newRow("none") << QList<int>{} << false;
    QTest::newRow("first") << QList<int>{0} << false;
    QTest::newRow("two, the earlier wins") << QList<int>{30, 10} << false;
    QTest::newRow("last") << QList<int>{53} << false;
    QTest::newRow("cut short") << QList<int>{20} << true;
    QTest::newRow("two cut short, the earlier wins") << QList<int>{52, 7} << true;
}

void tst_CardPictures::initStopsAtTheFirstMissingFileInDeckOrder()
{
    QFETCH(QList<int>, missing);
    QFETCH(bool, cutShort);
    constants::buildDeck();
    const QDir game(QStringLiteral(QUINTARA_GAME_DIR));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Cards")));
    for (std::int16_t p = 0; p <= constants::kLastDeckIndex; ++p) {
        const QString file = cCardManager::pictureFile(constants::deck, p);
        if (!missing.contains(p)) {
            QVERIFY2(QFile::copy(game.filePath(file), folder.filePath(file)), qPrintable(file));
        } else if (cutShort) {
            QFile whole(game.filePath(file));
            QFile half(folder.filePath(file));
            QVERIFY(whole.open(QIODevice::ReadOnly) && half.open(QIODevice::WriteOnly));
            half.write(whole.readAll().chopped(whole.size() / 2));
        }
    }
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));

    cCardManager cards;
    int firstMissing = constants::kLastDeckIndex + 1;
    for (int p : missing)
        firstMissing = std::min(firstMissing, p);
    try {
        cards.init(constants::deck);
        QVERIFY2(missing.isEmpty(), "a missing card picture was not reported");
    } catch (const cPictureLoadError& failure) {
        QVERIFY(!missing.isEmpty());
        QCOMPARE(failure.path(), cCardManager::pictureFile(constants::deck, static_cast<std::int16_t>(firstMissing)));
    }
    // The faces are asked for with their files gone.
    QVERIFY(QDir(folder.filePath(QStringLiteral("Cards"))).removeRecursively());
    for (std::int16_t p = 0; p <= constants::kLastDeckIndex; ++p)
        QVERIFY2(cards.getImage(p).isNull() == (p >= firstMissing), qPrintable(QString::number(p)));
    QDir::setCurrent(before);
    // Each picture is the file of its own position.
    if (missing.isEmpty()) {
        for (std::int16_t p : {std::int16_t{0}, std::int16_t{44}, std::int16_t{53}}) {
            const QImage file(game.filePath(cCardManager::pictureFile(constants::deck, p)));
            QVERIFY(cards.getImage(p).convertToFormat(QImage::Format_RGB32) == file.convertToFormat(QImage::Format_RGB32));
        }
    }
}

QTEST_MAIN(tst_CardPictures)
#include "tst_cardpictures.moc"
