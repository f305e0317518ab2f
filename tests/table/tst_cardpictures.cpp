// The card-picture cache decodes its files side by side, yet loads like a
// file-by-file load: the first file that cannot be read (in deck order) is
// the failure reported, with every picture before it in place and none after.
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
    QTest::newRow("none") << QList<int>{};
    QTest::newRow("first") << QList<int>{0};
    QTest::newRow("two, the earlier wins") << QList<int>{30, 10};
    QTest::newRow("last") << QList<int>{53};
}

void tst_CardPictures::initStopsAtTheFirstMissingFileInDeckOrder()
{
    QFETCH(QList<int>, missing);
    constants::buildDeck();
    const QDir game(QStringLiteral(QUINTARA_GAME_DIR));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Cards")));
    for (std::int16_t p = 0; p <= constants::kLastDeckIndex; ++p) {
        if (missing.contains(p))
            continue;
        const QString file = cCardManager::pictureFile(constants::deck, p);
        QVERIFY2(QFile::copy(game.filePath(file), folder.filePath(file)), qPrintable(file));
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
    QDir::setCurrent(before);
    for (std::int16_t p = 0; p <= constants::kLastDeckIndex; ++p)
        QVERIFY2(cards.getImage(p).isNull() == (p >= firstMissing), qPrintable(QString::number(p)));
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
