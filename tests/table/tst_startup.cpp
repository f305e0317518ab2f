// Failures of the play table: a damaged install (pictures and sounds missing,
// empty, cut short or not what they claim to be), damaged entries and files
// of the settings store, and a store that cannot be written. Each case must
// end in the designed behaviour, never in a crash, and never cost the player
// a credit without a word.
#include "cDamage.h"
#include "cModalAnswerer.h"
#include "cScriptedDraws.h"
#include "cTable.h"

#include "assets/LoadPicture.h"
#include "assets/cCardManager.h"
#include "assets/cPictureLoadError.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "settings/GameSettings.h"
#include "settings/cSettingsFileCheck.h"
#include "sound/frmSoundManager.h"
#include "windows/cPictureBox.h"
#include "windows/cPlayerStore.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <vector>

Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QString kGameFolder = QStringLiteral(QUINTARA_GAME_DIR);

void addDamageRows(const QString& file, const QString& kind)
{
    for (Damage damage : {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::NotAPicture})
        QTest::addRow("%s %s", qPrintable(kind), qPrintable(damageName(damage))) << file << damage;
}

// Writes the settings file byte for byte.
bool writeSettingsFile(const QByteArray& bytes)
{
    const QString file = cPlayerStore::fileName();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// The store read afresh from its file, as the next start of the game would
// (through a copy, so that no parse of the file cached in this process
// answers instead).
std::unique_ptr<QSettings> readStoreFromDisk(QTemporaryDir& scratch)
{
    const QString copy = scratch.filePath(QStringLiteral("copy-%1.ini").arg(QRandomGenerator::global()->generate()));
    if (!QFile::copy(cPlayerStore::fileName(), copy))
        return nullptr;
    auto settings = std::make_unique<QSettings>(copy, QSettings::IniFormat);
    settings->beginGroup(QLatin1String(gamesettings::kSection));
    return settings;
}

}  // namespace

class tst_Startup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void truncatedGifIsRefusedAtEveryLength();
    void damagedPictureStopsTheStartup_data();
    void damagedPictureStopsTheStartup();
    void damagedPayTableForABetKeepsTheStake_data();
    void damagedPayTableForABetKeepsTheStake();
    void damagedPictureLeavesTheGameWhole_data();
    void damagedPictureLeavesTheGameWhole();
    void damagedResultBannerStillPaysTheWin_data();
    void damagedResultBannerStillPaysTheWin();
    void damagedWaveFilePlaysTheDefaultSound_data();
    void damagedWaveFilePlaysTheDefaultSound();

    void damagedStoreEntry_data();
    void damagedStoreEntry();
    void damagedSettingsFile_data();
    void damagedSettingsFile();
    void settingsFileThatDoesNotParseKeepsTheBalance_data();
    void settingsFileThatDoesNotParseKeepsTheBalance();
    void cashOutAfterAFailedStartupKeepsAGoodStoredBalance_data();
    void cashOutAfterAFailedStartupKeepsAGoodStoredBalance();
    void resetWithAStoreThatCannotBeWritten_data();
    void resetWithAStoreThatCannotBeWritten();

private:
    // Makes a copy of the game's folder with one damaged file the working
    // folder.
    void useDamagedGame(const QString& file, Damage damage);
    // The store in a folder that a later step may spoil.
    void useFreshStoreFolder();

    QTemporaryDir m_settings;
    QTemporaryDir m_scratch;
    std::unique_ptr<QTemporaryDir> m_storeFolder;
    std::unique_ptr<cDamagedGameFolder> m_game;
};

void tst_Startup::initTestCase()
{
    QVERIFY(m_settings.isValid());
    QVERIFY(m_scratch.isValid());
    useSettingsFolder(m_settings.path());
}

void tst_Startup::init()
{
    storeEntries(QStringLiteral("100"), QStringLiteral("0"));
}

void tst_Startup::cleanup()
{
    // A settings file refused after the table came up (by a reset, say) is
    // told in the failure of that write; its notice is not the next
    // table's to show.
    takeSettingsRepairNotice();
    QDir::setCurrent(kGameFolder);
    m_game.reset();
    useSettingsFolder(m_settings.path());
    m_storeFolder.reset();
}

void tst_Startup::useDamagedGame(const QString& file, Damage damage)
{
    m_game = std::make_unique<cDamagedGameFolder>(kGameFolder, file, damage);
    QVERIFY2(m_game->isValid(), qPrintable(file));
    QVERIFY(QDir::setCurrent(m_game->path()));
}

void tst_Startup::useFreshStoreFolder()
{
    m_storeFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_storeFolder->isValid());
    useSettingsFolder(m_storeFolder->path());
}

// ---------------------------------------------------------------- install

void tst_Startup::truncatedGifIsRefusedAtEveryLength()
{
    // Qt's own GIF reader draws what it finds in a file that ends early;
    // the game must refuse every such file, wherever it ends.
    for (const QString& file : {QStringLiteral("Cards/7h.gif"), QStringLiteral("buttons/holdbutton-down.gif")}) {
        QFile original(file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        QVERIFY(!constants::loadPicture(file).isNull());
        const QString cut = m_scratch.filePath(QStringLiteral("cut.gif"));
        for (qsizetype length = 0; length < bytes.size(); ++length) {
            QFile out(cut);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bytes.left(length));
            out.close();
            bool refused = false;
            try {
                constants::loadPicture(cut);
            } catch (const cPictureLoadError& e) {
                refused = e.path() == cut;
            }
            QVERIFY2(refused, qPrintable(QStringLiteral("%1 cut to %2 of %3 bytes was accepted")
                                             .arg(file).arg(length).arg(bytes.size())));
        }
    }
}

void tst_Startup::damagedPictureStopsTheStartup_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Damage>("damage");
    addDamageRows(QStringLiteral("buttons/JacksOrBetter.gif"), QStringLiteral("selector picture"));
    addDamageRows(QStringLiteral("buttons/holdbutton-down.gif"), QStringLiteral("hold-button picture"));
    addDamageRows(QStringLiteral("Cards/back.gif"), QStringLiteral("card back"));
    addDamageRows(QStringLiteral("Cards/7h.gif"), QStringLiteral("card picture"));
    addDamageRows(QStringLiteral("PayTables/JacksOrBetterPays/1pay.gif"), QStringLiteral("first pay table"));
}

void tst_Startup::damagedPictureStopsTheStartup()
{
    QFETCH(QString, file);
    QFETCH(Damage, damage);
    useDamagedGame(file, damage);
    if (QTest::currentTestFailed())
        return;

    // The first pay table is loaded after the stored balance has been read:
    // the balance read stays. Every other picture comes before it: 1000.
    const bool afterTheBalance = file.startsWith(QLatin1String("PayTables/"));
    const bool cardBacksShown = file == QLatin1String("Cards/7h.gif") || afterTheBalance;
    cTable table;
    QVERIFY2(table.window().startupFailure().contains(file), qPrintable(table.window().startupFailure()));
    const std::int16_t credits = afterTheBalance ? 100 : 1000;
    QCOMPARE(table.state().credits(), credits);
    QCOMPARE(table.text("lblCredits"), QString::number(credits));
    // The later steps did not run: no sound levels, the laid-out pace.
    QCOMPARE(table.soundList()->count(), 0);
    QCOMPARE(int{table.window().speed()}, 0);
    QCOMPARE(table.button("cmdSpeed")->text(), QStringLiteral("&Speed >>>"));
    QVERIFY(table.window().soundManager()->soundPath().isEmpty());
    QCOMPARE(!table.card(0)->picture().isNull(), cardBacksShown);
    QVERIFY(table.box(QStringLiteral("picPayTable"))->picture().isNull());

    // A bet cannot be played with parts missing: the player is told which
    // file, and no credit leaves the balance. A damaged pay table is the
    // exception: everything needed to play was set up before it, so the bet
    // is taken and only its picture is reported.
    cModalAnswerer answers;
    answers.expectMessage();
    table.click(table.button("cmdBetOne"));
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
    QVERIFY(answers.allAnswered());
    QVERIFY2(answers.messages().front().contains(file), qPrintable(answers.messages().front()));
    QCOMPARE(table.state().credits(), std::int16_t(afterTheBalance ? credits - 1 : credits));
    QCOMPARE(table.state().bet(), std::int16_t(afterTheBalance ? 1 : 0));
}

void tst_Startup::damagedPayTableForABetKeepsTheStake_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Damage>("damage");
    addDamageRows(QStringLiteral("PayTables/DeucesWildPays/2pay.gif"), QStringLiteral("pay table for two credits"));
}

void tst_Startup::damagedPayTableForABetKeepsTheStake()
{
    QFETCH(QString, file);
    QFETCH(Damage, damage);
    useDamagedGame(file, damage);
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
    QVERIFY2(answers.messages().front().contains(file), qPrintable(answers.messages().front()));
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

void tst_Startup::damagedPictureLeavesTheGameWhole_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Damage>("damage");
    addDamageRows(QStringLiteral("Cards/16h.gif"), QStringLiteral("wild-deuce picture"));
    addDamageRows(QStringLiteral("PayTables/DeucesWildPays/3pay.gif"), QStringLiteral("pay table of the new game"));
}

void tst_Startup::damagedPictureLeavesTheGameWhole()
{
    QFETCH(QString, file);
    QFETCH(Damage, damage);
    useDamagedGame(file, damage);
    if (QTest::currentTestFailed())
        return;
    cTable table;
    QVERIFY(table.window().startupFailure().isEmpty());  // start-up reads neither file
    for (int i = 0; i < 3; ++i)
        table.click(table.button("cmdBetOne"));
    const QImage payTable = table.box(QStringLiteral("picPayTable"))->picture();
    QVERIFY(payTable == pictureFile(QStringLiteral("PayTables/JacksOrBetterPays/3pay.gif")));

    cModalAnswerer answers;
    answers.expectMessage();
    table.click(table.selector(constants::kDeucesWild));
    QVERIFY(answers.allAnswered());
    QVERIFY2(answers.messages().front().contains(file), qPrintable(answers.messages().front()));

    // The switch did not happen: Jacks or Better with natural deuces and
    // their pictures, its pay table, the stake where it was.
    QCOMPARE(constants::gameType, constants::kJacksOrBetter);
    QCOMPARE(int{constants::lastCardIndex}, 51);
    QCOMPARE(table.window().payTablePath(), QStringLiteral("PayTables/JacksOrBetterPays/"));
    QVERIFY(table.box(QStringLiteral("picPayTable"))->picture() == payTable);
    const char* natural[] = {"Cards/2s.gif", "Cards/2h.gif", "Cards/2d.gif", "Cards/2c.gif"};
    for (int p = 48; p < 52; ++p) {
        QCOMPARE(int{constants::deck[p]->getValue()}, 2);
        QVERIFY(table.window().cardManager()->getImage(static_cast<std::int16_t>(p))
                == pictureFile(QLatin1String(natural[p - 48])));
    }
    QCOMPARE(table.text("lblBet"), QStringLiteral("3"));
    QCOMPARE(table.state().credits(), std::int16_t{97});
    for (std::int32_t code : {constants::kJacksOrBetter, constants::kDeucesWild, constants::kBonusPoker})
        QVERIFY(table.selector(code)->isEnabled());

    // Another game still switches, and the hand plays on to its end.
    table.click(table.selector(constants::kBonusPoker));
    QCOMPARE(constants::gameType, constants::kBonusPoker);
    QVERIFY(table.box(QStringLiteral("picPayTable"))->picture()
            == pictureFile(QStringLiteral("PayTables/BonusPays/3pay.gif")));
    table.click(table.button("cmdMaxBet"));
    QVERIFY(table.state().dealt());
    QCOMPARE(table.state().credits(), std::int16_t{95});
    table.click(table.button("cmdDeal"));
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
    QCOMPARE(table.state().phase(), cPlayState::Phase::Ready);
    QCOMPARE(table.state().credits(), std::int16_t(95 + table.text("lblLastWin").toInt()));
}

void tst_Startup::damagedResultBannerStillPaysTheWin_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Damage>("damage");
    addDamageRows(QStringLiteral("Cards/Flush.gif"), QStringLiteral("result banner"));
}

void tst_Startup::damagedResultBannerStillPaysTheWin()
{
    QFETCH(QString, file);
    QFETCH(Damage, damage);
    useDamagedGame(file, damage);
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
    QVERIFY2(answers.messages().front().contains(file), qPrintable(answers.messages().front()));
    QCOMPARE(table.text("lblLastWin"), QStringLiteral("30"));
    QCOMPARE(table.text("lblCredits"), QStringLiteral("125"));
    QVERIFY(!table.box(QStringLiteral("hand1Results"))->isVisible());
    QCOMPARE(table.state().phase(), cPlayState::Phase::Ready);
    QVERIFY(table.button("cmdBetOne")->isEnabled());
}

void tst_Startup::damagedWaveFilePlaysTheDefaultSound_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Damage>("damage");
    addDamageRows(QStringLiteral("Sounds/quitting/1.wav"), QStringLiteral("wave file"));
}

void tst_Startup::damagedWaveFilePlaysTheDefaultSound()
{
    QFETCH(QString, file);
    QFETCH(Damage, damage);
    useDamagedGame(file, damage);
    if (QTest::currentTestFailed())
        return;
    storeEntries(QStringLiteral("321"), QStringLiteral("4"));
    cTable table;
    QVERIFY(table.window().startupFailure().isEmpty());

    // The quitting sound plays on the table's own thread before Cash Out
    // stores the balance.
    QMutex lock;
    std::vector<cWavePlayer::Playback> played;
    table.window().soundManager()->wavePlayer().setObserver([&](const cWavePlayer::Playback& playback) {
        QMutexLocker locker(&lock);
        played.push_back(playback);
    });
    table.click(table.button("cmdCashOut"));
    QVERIFY(table.endOfProgramAsked());
    QCOMPARE(storedEntry(QStringLiteral("QTR")), std::optional<QString>(QStringLiteral("321")));
    QCOMPARE(storedEntry(QStringLiteral("quitting\\")), std::optional<QString>(QStringLiteral("2")));
    QMutexLocker locker(&lock);
    const auto quitting = std::find_if(played.begin(), played.end(), [](const cWavePlayer::Playback& p) {
        return QString::fromStdString(p.path).endsWith(QLatin1String("Sounds/quitting/1.wav"));
    });
    QVERIFY(quitting != played.end());
    QVERIFY(quitting->fallback);
    QVERIFY(quitting->bytes > 0);
}

// ---------------------------------------------------------------- settings store

void tst_Startup::damagedStoreEntry_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("stored");          // as the INI file holds it
    QTest::addColumn<std::optional<int>>("number");  // what it reads as, if anything

    struct Value {
        const char* name;
        QByteArray ini;
        std::optional<int> number;
    };
    const std::vector<Value> values{
        {"empty", "", std::nullopt},
        {"blank before", "\" 12\"", 12},
        {"letters after", "12abc", std::nullopt},
        {"exponent", "1e3", 1000},
        {"hexadecimal", "0x10", std::nullopt},
        {"eleven digits", "99999999999", std::nullopt},
        {"below 16 bits", "-32769", std::nullopt},
        {"10,000 characters", QByteArray(10000, '7'), std::nullopt},
        {"not UTF-8", "\xff\xfe\xc3(12", std::nullopt},
    };
    // The INI file writes the backslash that ends a sound key as %5C.
    for (const char* key : {"QTR", "Fsound", "startup%5C", "quitting%5C"}) {
        const QString name = QString::fromLatin1(key).replace(QLatin1String("%5C"), QLatin1String("\\"));
        for (const Value& v : values)
            QTest::addRow("%s %s", qPrintable(name), v.name) << name << (QByteArray(key) + '=' + v.ini) << v.number;
    }
}

void tst_Startup::damagedStoreEntry()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, stored);
    QFETCH(std::optional<int>, number);

    // A balance of 250 and sound level 2 (so that the start-up sound reads
    // its number), with one entry replaced by the damaged one.
    QByteArray ini = "[REGQTR]\n";
    if (key != QLatin1String("QTR"))
        ini += "QTR=250\n";
    if (key != QLatin1String("Fsound"))
        ini += "Fsound=2\n";
    ini += stored + '\n';
    useFreshStoreFolder();
    QVERIFY(writeSettingsFile(ini));

    // What the design gives: the stored value where it reads as a number
    // that fits, and otherwise the start-up failure path. A balance already
    // read stays through a failure after it; without one, 1000.
    std::int16_t credits = 250;
    bool startupFails = false;
    bool cashOutMessage = false;
    QString storedLevel = QStringLiteral("2");
    if (key == QLatin1String("QTR")) {
        startupFails = !number;
        credits = number ? static_cast<std::int16_t>(*number) : std::int16_t{1000};
    } else if (key == QLatin1String("Fsound")) {
        startupFails = true;  // none of the values is a level 0..5
        storedLevel = QStringLiteral("0");
    } else if (key == QLatin1String("startup\\")) {
        startupFails = !number;
    } else {
        cashOutMessage = !number;
    }

    cTable table;
    QCOMPARE(table.window().startupFailure().isEmpty(), !startupFails);
    QCOMPARE(table.state().credits(), credits);
    QCOMPARE(table.text("lblCredits"), QString::number(credits));
    if (key == QLatin1String("startup\\") && number) {
        // A number is used once, then moves on; past 35 it starts again at 1.
        QCOMPARE(table.window().soundManager()->soundPath(), QStringLiteral("startup/%1.wav").arg(*number));
        QCOMPARE(storedEntry(key), std::optional<QString>(QString::number(*number >= 35 ? 1 : *number + 1)));
    }

    cModalAnswerer answers;
    if (cashOutMessage)
        answers.expectMessage();
    table.click(table.button("cmdCashOut"));
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
    QVERIFY(answers.allAnswered());
    QVERIFY(table.endOfProgramAsked());
    if (cashOutMessage)
        QVERIFY2(answers.messages().front().contains(QLatin1String("quitting")), qPrintable(answers.messages().front()));
    // Cash Out stored the balance, and the level unless a good one was there.
    const std::unique_ptr<QSettings> after = readStoreFromDisk(m_scratch);
    QVERIFY(after);
    QCOMPARE(after->value(QStringLiteral("QTR")).toString(), QString::number(credits));
    QCOMPARE(after->value(QStringLiteral("Fsound")).toString(), storedLevel);
}

void tst_Startup::damagedSettingsFile_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("credits");
    QTest::addColumn<bool>("startupFails");
    QTest::addColumn<bool>("cashOutStores");
    QTest::addColumn<bool>("told");  // the player is told of the file as the table comes up

    // Entries that are gone read as missing: 100 credits, level 1.
    QTest::newRow("truncated in a value") << "truncated in a value" << 25 << false << true << false;
    QTest::newRow("truncated in the section name") << "truncated in the section name" << 100 << false << true << true;
    QTest::newRow("empty") << "empty" << 100 << false << true << false;
    QTest::newRow("binary garbage") << "binary garbage" << 100 << false << true << true;
    // Not readable, or not the game's file: the start-up stops at the
    // balance, and the player hears why.
    QTest::newRow("a folder in its place") << "a folder in its place" << 1000 << true << false << true;
    QTest::newRow("a named pipe in its place") << "a named pipe in its place" << 1000 << true << false << true;
    QTest::newRow("a link to a device") << "a link to a device" << 1000 << true << false << true;
    QTest::newRow("a link to another program's file") << "a link to another program's file" << 1000 << true << false
                                                      << true;
    // Read, but the start-up sound cannot store its next number: the balance
    // read stays.
    QTest::newRow("read but not written") << "read but not written" << 250 << true << false << false;
    QTest::newRow("its folder cannot be made") << "its folder cannot be made" << 100 << true << false << false;
}

void tst_Startup::damagedSettingsFile()
{
    QFETCH(QString, damage);
    QFETCH(int, credits);
    QFETCH(bool, startupFails);
    QFETCH(bool, cashOutStores);
    QFETCH(bool, told);

    useFreshStoreFolder();
    std::unique_ptr<cUnwritableStore> unwritable;
    // What a link leads to, and its bytes: never written.
    const QString target = m_storeFolder->filePath(QStringLiteral("profile"));
    const QByteArray targetBytes = "export PATH=\"$HOME/bin:$PATH\"\n";
    if (damage == QLatin1String("truncated in a value")) {
        QVERIFY(writeSettingsFile("[REGQTR]\nFsound=1\nQTR=25"));  // was QTR=250
    } else if (damage == QLatin1String("truncated in the section name")) {
        QVERIFY(writeSettingsFile("[REGQ"));
    } else if (damage == QLatin1String("empty")) {
        QVERIFY(writeSettingsFile(""));
    } else if (damage == QLatin1String("binary garbage")) {
        QByteArray garbage(4096, '\0');
        QRandomGenerator bytes(20240229);
        for (char& c : garbage)
            c = static_cast<char>(bytes.bounded(256));
        QVERIFY(writeSettingsFile(garbage));
    } else if (damage == QLatin1String("a folder in its place")) {
        QVERIFY(QDir().mkpath(cPlayerStore::fileName()));
    } else if (damage == QLatin1String("a named pipe in its place")) {
        QVERIFY(QDir().mkpath(QFileInfo(cPlayerStore::fileName()).absolutePath()));
        QCOMPARE(::mkfifo(QFile::encodeName(cPlayerStore::fileName()).constData(), 0600), 0);
    } else if (damage == QLatin1String("a link to a device")) {
        QVERIFY(QDir().mkpath(QFileInfo(cPlayerStore::fileName()).absolutePath()));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), cPlayerStore::fileName()));
    } else if (damage == QLatin1String("a link to another program's file")) {
        QFile profile(target);
        QVERIFY(profile.open(QIODevice::WriteOnly) && profile.write(targetBytes) == targetBytes.size());
        profile.close();
        QVERIFY(QDir().mkpath(QFileInfo(cPlayerStore::fileName()).absolutePath()));
        QVERIFY(QFile::link(target, cPlayerStore::fileName()));
    } else if (damage == QLatin1String("read but not written")) {
        QVERIFY(writeSettingsFile("[REGQTR]\nQTR=250\nFsound=1\n"));
        unwritable = std::make_unique<cUnwritableStore>(cPlayerStore::fileName());
        QVERIFY(unwritable->isValid());
    } else if (damage == QLatin1String("its folder cannot be made")) {
        // A plain file stands where a folder on the way should be.
        const QString blocker = m_storeFolder->filePath(QStringLiteral("blocker"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        useSettingsFolder(blocker + QStringLiteral("/config"));
    }
    const QString storeFile = cPlayerStore::fileName();

    // A file that does not read cleanly is named to the player as the table
    // comes up.
    cModalAnswerer answers;
    if (told)
        answers.expectMessage();
    cTable table;
    QTRY_VERIFY(answers.allAnswered());
    QCOMPARE(table.state().credits(), std::int16_t(credits));
    QCOMPARE(table.text("lblCredits"), QString::number(credits));
    QCOMPARE(!table.window().startupFailure().isEmpty(), startupFails);
    if (told) {
        const QString notice = answers.messages().front();
        QVERIFY2(notice.contains(storeFile), qPrintable(notice));
        if (damage.endsWith(QLatin1String("in its place")) || damage.startsWith(QLatin1String("a link")))
            QVERIFY2(notice.contains(QLatin1String("Quintara leaves it as it is and plays without it")), qPrintable(notice));
    }
    if (startupFails)
        QVERIFY2(table.window().startupFailure().contains(storeFile), qPrintable(table.window().startupFailure()));

    // Cash Out stores the balance, or says that it could not and names the
    // file; the program ends either way.
    if (!cashOutStores)
        answers.expectMessage();
    table.click(table.button("cmdCashOut"));
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
    QVERIFY(answers.allAnswered());
    QVERIFY(table.endOfProgramAsked());
    unwritable.reset();
    if (cashOutStores) {
        const std::unique_ptr<QSettings> after = readStoreFromDisk(m_scratch);
        QVERIFY(after);
        QCOMPARE(after->status(), QSettings::NoError);
        QCOMPARE(after->value(QStringLiteral("QTR")).toString(), QString::number(credits));
    } else {
        const QString message = answers.messages().back();
        QVERIFY2(message.contains(storeFile) && message.contains(QString::number(credits)), qPrintable(message));
    }
    // Whatever stood at the path stands there still.
    const QFileInfo after(storeFile);
    if (damage == QLatin1String("a folder in its place"))
        QVERIFY(after.isDir());
    if (damage == QLatin1String("a named pipe in its place")) {
        struct stat info {};
        QCOMPARE(::lstat(QFile::encodeName(storeFile).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
    }
    if (damage.startsWith(QLatin1String("a link"))) {
        QVERIFY(after.isSymLink());
        QFile profile(target);
        if (damage == QLatin1String("a link to another program's file")) {
            QVERIFY(profile.open(QIODevice::ReadOnly));
            QCOMPARE(profile.readAll(), targetBytes);
        }
    }
}

void tst_Startup::settingsFileThatDoesNotParseKeepsTheBalance_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("credits");  // the balance the table starts with
    QTest::addColumn<int>("level");    // the sound level it selects
    QTest::addColumn<bool>("repaired");  // read line by line, the player told, a copy kept

    const QByteArray section = "[REGQTR]\nQTR=777\nFsound=0\n";
    QByteArray noise(4096, '\0');
    QRandomGenerator random(8128);
    for (char& c : noise)
        c = static_cast<char>(random.bounded(256));
    noise.replace('[', '(');
    // QSettings reads each of these as a file without a balance (or, with
    // the NUL byte, as a balance of 7): the table would start at 100.
    QTest::newRow("an open quote") << ("note=\"hello\n" + section) << 777 << 0 << true;
    QTest::newRow("a backslash ending a line") << ("path=C:\\games\\\n" + section) << 777 << 0 << true;
    QTest::newRow("kilobytes of random bytes") << (noise + '\n' + section) << 777 << 0 << true;
    QTest::newRow("a byte-order mark") << ("\xEF\xBB\xBF" + section) << 777 << 0 << true;
    QTest::newRow("a NUL byte before the section") << (QByteArray("old=1\0x\n", 8) + section) << 777 << 0 << true;
    QTest::newRow("the section repeated") << QByteArray("[REGQTR]\nQTR=5\nFsound=2\n[REGQTR]\nQTR=777\n") << 777 << 2
                                          << true;
    QTest::newRow("the key repeated") << QByteArray("[REGQTR]\nQTR=5\nFsound=0\nQTR=777\n") << 777 << 0 << true;
    // A balance that cannot be read as a number is a damaged entry, as in a
    // clean file: the start-up stops there with 1000.
    QTest::newRow("a NUL byte in the balance") << QByteArray("[REGQTR]\nQTR=7\0" "77\nFsound=0\n", 26) << 1000 << 1
                                               << true;
    // QSettings reads these as they look.
    QTest::newRow("CR LF line ends") << QByteArray("[REGQTR]\r\nQTR=777\r\nFsound=0\r\n") << 777 << 0 << false;
    QTest::newRow("as the game writes it") << section << 777 << 0 << false;
}

void tst_Startup::settingsFileThatDoesNotParseKeepsTheBalance()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, credits);
    QFETCH(int, level);
    QFETCH(bool, repaired);
    useFreshStoreFolder();
    QVERIFY(writeSettingsFile(bytes));
    const QString storeFile = cPlayerStore::fileName();
    const QDir folder = QFileInfo(storeFile).absoluteDir();

    cModalAnswerer answers;
    if (repaired)
        answers.expectMessage();
    cTable table;
    QTRY_VERIFY(answers.allAnswered());
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
    QCOMPARE(table.state().credits(), std::int16_t(credits));
    QCOMPARE(table.text("lblCredits"), QString::number(credits));
    QCOMPARE(table.soundList()->currentIndex(), credits == 1000 ? -1 : level);
    const QStringList copies = folder.entryList({QFileInfo(storeFile).fileName() + QStringLiteral(".damaged-*")});
    if (repaired) {
        // Once, in a message box of the game's kind, with the copy named.
        QCOMPARE(answers.messages().size(), 1);
        QCOMPARE(answers.m_captions, QStringList{QStringLiteral("Quintara")});
        const QString message = answers.messages().front();
        QVERIFY2(message.startsWith(QStringLiteral("The settings file was damaged and has been repaired.")),
                 qPrintable(message));
        QVERIFY2(message.contains(credits == 1000 ? QStringLiteral("No stored balance could be read")
                                                  : QStringLiteral("balance of %1 credits").arg(credits)),
                 qPrintable(message));
        QCOMPARE(copies.size(), 1);
        QVERIFY2(message.contains(folder.filePath(copies.front())), qPrintable(message));
        QFile copy(folder.filePath(copies.front()));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), bytes);
    } else {
        QVERIFY(answers.messages().isEmpty());
        QVERIFY(copies.isEmpty());
    }

    // The next Cash Out stores a clean file with the balance read (a bet
    // placed but not dealt comes back to it).
    const std::int16_t stored = table.state().credits();
    if (table.window().startupFailure().isEmpty()) {
        table.click(table.button("cmdBetOne"));
        QCOMPARE(table.state().credits(), std::int16_t(credits - 1));
    }
    table.click(table.button("cmdCashOut"));
    QVERIFY(table.endOfProgramAsked());
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
    QFile written(storeFile);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const cSettingsFileCheck check(written.readAll());
    QVERIFY2(check.clean(), qPrintable(check.problem()));
    QCOMPARE(check.entry(QStringLiteral("QTR")), std::optional<QString>(QString::number(stored)));
    const std::unique_ptr<QSettings> after = readStoreFromDisk(m_scratch);
    QVERIFY(after);
    QCOMPARE(after->status(), QSettings::NoError);
    QCOMPARE(after->value(QStringLiteral("QTR")).toString(), QString::number(stored));
    QCOMPARE(after->value(QStringLiteral("Fsound")).toString(), QString::number(credits == 1000 ? 0 : level));
}

void tst_Startup::cashOutAfterAFailedStartupKeepsAGoodStoredBalance_data()
{
    QTest::addColumn<std::optional<QString>>("balance");
    QTest::addColumn<std::optional<QString>>("level");
    QTest::addColumn<QString>("balanceAfter");
    QTest::addColumn<QString>("levelAfter");
    QTest::newRow("good entries stay") << std::optional<QString>("5000") << std::optional<QString>("3") << "5000"
                                       << "3";
    QTest::newRow("damaged entries take the table's") << std::optional<QString>("abc") << std::optional<QString>("9")
                                                      << "1000"
                                                      << "0";
    QTest::newRow("missing entries take the table's") << std::optional<QString>() << std::optional<QString>() << "1000"
                                                      << "0";
}

void tst_Startup::cashOutAfterAFailedStartupKeepsAGoodStoredBalance()
{
    QFETCH(std::optional<QString>, balance);
    QFETCH(std::optional<QString>, level);
    QFETCH(QString, balanceAfter);
    QFETCH(QString, levelAfter);
    useDamagedGame(QStringLiteral("Cards/back.gif"), Damage::Missing);
    if (QTest::currentTestFailed())
        return;
    storeEntries(balance, level);

    cTable table;
    QVERIFY(!table.window().startupFailure().isEmpty());
    QCOMPARE(table.text("lblCredits"), QStringLiteral("1000"));  // the start-up stopped before the balance
    table.click(table.button("cmdCashOut"));
    QVERIFY(table.endOfProgramAsked());
    QCOMPARE(storedEntry(QStringLiteral("QTR")), std::optional<QString>(balanceAfter));
    QCOMPARE(storedEntry(QStringLiteral("Fsound")), std::optional<QString>(levelAfter));
}

void tst_Startup::resetWithAStoreThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("a folder in its place") << "a folder in its place";
    QTest::newRow("read but not written") << "read but not written";
}

void tst_Startup::resetWithAStoreThatCannotBeWritten()
{
    QFETCH(QString, damage);
    useFreshStoreFolder();
    storeEntries(QStringLiteral("70"), QStringLiteral("0"));
    cTable table;
    QCOMPARE(table.text("lblCredits"), QStringLiteral("70"));

    std::unique_ptr<cUnwritableStore> unwritable;
    const QString storeFile = cPlayerStore::fileName();
    if (damage == QLatin1String("a folder in its place")) {
        QVERIFY(QFile::remove(storeFile));
        QVERIFY(QDir().mkpath(storeFile));
    } else {
        unwritable = std::make_unique<cUnwritableStore>(storeFile);
        QVERIFY(unwritable->isValid());
    }

    // The player confirmed 500: the table shows 500 and says that the store
    // failed, naming the file.
    cModalAnswerer answers;
    answers.expectReset(QStringLiteral("500"));
    answers.expectMessage();
    table.click(table.button("cmdReset"));
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
    QVERIFY(answers.allAnswered());
    QCOMPARE(table.state().credits(), std::int16_t{500});
    QCOMPARE(table.text("lblCredits"), QStringLiteral("500"));
    QVERIFY2(answers.messages().front().contains(storeFile), qPrintable(answers.messages().front()));

    // The balance plays on from 500.
    table.click(table.button("cmdBetOne"));
    QCOMPARE(table.text("lblCredits"), QStringLiteral("499"));
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
