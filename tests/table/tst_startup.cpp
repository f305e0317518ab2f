// Failures of the play table: a start-up that stops at a missing picture or
// a stored entry it cannot use, and pictures that go missing after the
// start-up. Each case runs in a copy of the game's folder with one file
// taken away.
#include "cModalAnswerer.h"
#include "cScriptedDraws.h"
#include "cTable.h"

#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "sound/frmSoundManager.h"
#include "windows/cPictureBox.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class tst_Startup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void missingPictureStopsTheStartup_data();
    void missingPictureStopsTheStartup();
    void unusableStoredBalance_data();
    void unusableStoredBalance();
    void soundLevelOutOfRange_data();
    void soundLevelOutOfRange();
    void missingPayTableAfterStartupKeepsTheStake();
    void missingWildDeucePictureStillSwitchesTheGame();
    void missingResultBannerStillPaysTheWin();

private:
    // A copy of the game's folder without the given file, made the working
    // folder.
    void useArtworkWithout(const QString& missing);

    QTemporaryDir m_settings;
    std::unique_ptr<QTemporaryDir> m_artwork;
};

void tst_Startup::initTestCase()
{
    QVERIFY(m_settings.isValid());
    useSettingsFolder(m_settings.path());
}

void tst_Startup::init()
{
    storeEntries(QStringLiteral("100"), QStringLiteral("0"));
}

void tst_Startup::cleanup()
{
    QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR));
    m_artwork.reset();
}

void tst_Startup::useArtworkWithout(const QString& missing)
{
    m_artwork = std::make_unique<QTemporaryDir>();
    QVERIFY(m_artwork->isValid());
    const QDir source(QStringLiteral(QUINTARA_GAME_DIR));
    QVERIFY(source.exists(missing));
    const QDir target(m_artwork->path());
    for (const QString& folder : {QStringLiteral("Cards"), QStringLiteral("buttons"), QStringLiteral("PayTables"),
                                  QStringLiteral("images")}) {
        QDirIterator it(source.filePath(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString relative = source.relativeFilePath(file);
            if (relative == missing)
                continue;
            QVERIFY(target.mkpath(QFileInfo(relative).path()));
            QVERIFY(QFile::copy(file, target.filePath(relative)));
        }
    }
    QVERIFY(QDir::setCurrent(m_artwork->path()));
}

void tst_Startup::missingPictureStopsTheStartup_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("cardBacksShown");
    QTest::newRow("a hold-button picture") << "buttons/holdbutton-down.gif" << false;
    QTest::newRow("the card back") << "Cards/back.gif" << false;
    QTest::newRow("a card face") << "Cards/7h.gif" << true;
    QTest::newRow("the first pay table") << "PayTables/JacksOrBetterPays/1pay.gif" << true;
}

void tst_Startup::missingPictureStopsTheStartup()
{
    QFETCH(QString, missing);
    QFETCH(bool, cardBacksShown);
    useArtworkWithout(missing);
    if (QTest::currentTestFailed())
        return;

    cTable table;
    QVERIFY2(table.window().startupFailure().contains(missing), qPrintable(table.window().startupFailure()));
    QCOMPARE(table.state().credits(), std::int16_t{1000});
    QCOMPARE(table.text("lblCredits"), QStringLiteral("1000"));
    // The later steps did not run: no sound levels, the laid-out pace.
    QCOMPARE(table.soundList()->count(), 0);
    QCOMPARE(int{table.window().speed()}, 0);
    QCOMPARE(table.button("cmdSpeed")->text(), QStringLiteral("&Speed >>>"));
    QVERIFY(table.window().soundManager()->soundPath().isEmpty());
    QCOMPARE(!table.card(0)->picture().isNull(), cardBacksShown);
    QVERIFY(table.box(QStringLiteral("picPayTable"))->picture().isNull());

    // A bet cannot be played with parts missing: the player is told which
    // file, and no credit leaves the balance. A missing pay table is the
    // exception: everything needed to play was set up before it, so the bet
    // is taken and only its picture is reported.
    const bool playable = missing == QLatin1String("PayTables/JacksOrBetterPays/1pay.gif");
    cModalAnswerer answers;
    answers.expectMessage();
    table.click(table.button("cmdBetOne"));
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
    QVERIFY(answers.allAnswered());
    QVERIFY2(answers.messages().front().contains(missing), qPrintable(answers.messages().front()));
    QCOMPARE(table.state().credits(), std::int16_t(playable ? 999 : 1000));
    QCOMPARE(table.state().bet(), std::int16_t(playable ? 1 : 0));
}

void tst_Startup::unusableStoredBalance_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("abc") << "abc";
    QTest::newRow("40000") << "40000";
    QTest::newRow("-32769") << "-32769";
}

void tst_Startup::unusableStoredBalance()
{
    QFETCH(QString, stored);
    QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR));
    storeEntries(stored, QStringLiteral("2"));
    cTable table;
    QVERIFY2(table.window().startupFailure().contains(stored), qPrintable(table.window().startupFailure()));
    QCOMPARE(table.text("lblCredits"), QStringLiteral("1000"));
    // Stopped at the balance: no pay table, no sound levels, no start-up sound.
    QVERIFY(table.box(QStringLiteral("picPayTable"))->picture().isNull());
    QCOMPARE(table.soundList()->count(), 0);
    QVERIFY(!table.window().soundManager()->playStatus());
    QCOMPARE(int{table.window().speed()}, 0);
    // What was set up plays: the stake leaves the 1000.
    table.click(table.button("cmdBetOne"));
    QCOMPARE(table.text("lblCredits"), QStringLiteral("999"));
    QVERIFY(table.box(QStringLiteral("picPayTable"))->picture()
            == pictureFile(QStringLiteral("PayTables/JacksOrBetterPays/1pay.gif")));
}

void tst_Startup::soundLevelOutOfRange_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("6") << "6";
    QTest::newRow("-1") << "-1";
    QTest::newRow("x") << "x";
}

void tst_Startup::soundLevelOutOfRange()
{
    QFETCH(QString, stored);
    QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR));
    storeEntries(QStringLiteral("250"), stored);
    cTable table;
    QVERIFY(!table.window().startupFailure().isEmpty());
    QCOMPARE(table.text("lblCredits"), QStringLiteral("1000"));
    QCOMPARE(table.state().credits(), std::int16_t{1000});
    // The pay table was shown before the failure; the sound never started.
    QVERIFY(table.box(QStringLiteral("picPayTable"))->picture()
            == pictureFile(QStringLiteral("PayTables/JacksOrBetterPays/1pay.gif")));
    QCOMPARE(table.soundList()->count(), 6);
    QCOMPARE(int{table.window().soundLevel()}, 0);
    QVERIFY(!table.window().soundManager()->playStatus());
    QVERIFY(table.window().soundManager()->soundPath().isEmpty());
    QVERIFY(!storedEntry(QStringLiteral("startup\\")).has_value());
    QCOMPARE(int{table.window().speed()}, 0);
}

void tst_Startup::missingPayTableAfterStartupKeepsTheStake()
{
    useArtworkWithout(QStringLiteral("PayTables/DeucesWildPays/2pay.gif"));
    if (QTest::currentTestFailed())
        return;
    cTable table;
    QVERIFY(table.window().startupFailure().isEmpty());
    table.click(table.selector(constants::kDeucesWild));
    table.click(table.button("cmdBetOne"));

    cModalAnswerer answers;
    answers.expectMessage();
    table.click(table.button("cmdBetOne"));
    QVERIFY(answers.allAnswered());
    QCOMPARE(answers.messages().size(), 1);
    QVERIFY2(answers.messages().front().contains(QLatin1String("PayTables/DeucesWildPays/2pay.gif")),
             qPrintable(answers.messages().front()));
    QCOMPARE(table.text("lblBet"), QStringLiteral("2"));
    QCOMPARE(table.text("lblCredits"), QStringLiteral("98"));
    QVERIFY(table.box(QStringLiteral("picPayTable"))->picture().isNull());  // no stale table

    // The hand goes on: three more credits deal it.
    for (int i = 0; i < 3; ++i)
        table.click(table.button("cmdBetOne"));
    QVERIFY(answers.problems().isEmpty());
    QVERIFY(table.state().dealt());
    QCOMPARE(table.state().credits(), std::int16_t{95});
    QVERIFY(table.box(QStringLiteral("picPayTable"))->picture()
            == pictureFile(QStringLiteral("PayTables/DeucesWildPays/5pay.gif")));
}

void tst_Startup::missingWildDeucePictureStillSwitchesTheGame()
{
    useArtworkWithout(QStringLiteral("Cards/16h.gif"));
    if (QTest::currentTestFailed())
        return;
    cTable table;
    QVERIFY(table.window().startupFailure().isEmpty());  // start-up reads no wild deuce
    cModalAnswerer answers;
    answers.expectMessage();
    table.click(table.selector(constants::kDeucesWild));
    QVERIFY(answers.allAnswered());
    QVERIFY2(answers.messages().front().contains(QLatin1String("Cards/16h.gif")),
             qPrintable(answers.messages().front()));
    QCOMPARE(constants::gameType, constants::kDeucesWild);
    for (int p = 48; p < 52; ++p)
        QCOMPARE(int{constants::deck[p]->getValue()}, 16);
    QVERIFY(table.box(QStringLiteral("picPayTable"))->picture()
            == pictureFile(QStringLiteral("PayTables/DeucesWildPays/1pay.gif")));
}

void tst_Startup::missingResultBannerStillPaysTheWin()
{
    useArtworkWithout(QStringLiteral("Cards/Flush.gif"));
    if (QTest::currentTestFailed())
        return;
    cTable table;
    cScriptedDraws draws;
    draws.cards({deckIndex(2, 2), deckIndex(5, 2), deckIndex(9, 2), deckIndex(11, 2), deckIndex(13, 2)});
    table.click(table.button("cmdMaxBet"));
    for (int i = 0; i < 5; ++i)
        table.click(table.card(i));
    cModalAnswerer answers;
    answers.expectMessage();
    table.click(table.button("cmdDeal"));
    QVERIFY(answers.allAnswered());
    QVERIFY2(answers.messages().front().contains(QLatin1String("Cards/Flush.gif")),
             qPrintable(answers.messages().front()));
    QCOMPARE(table.text("lblLastWin"), QStringLiteral("30"));
    QCOMPARE(table.text("lblCredits"), QStringLiteral("125"));
    QVERIFY(!table.box(QStringLiteral("hand1Results"))->isVisible());
    QCOMPARE(table.state().phase(), cPlayState::Phase::Ready);
    QVERIFY(table.button("cmdBetOne")->isEnabled());
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
